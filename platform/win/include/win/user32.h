// User interface services: message boxes, string resources, and windows (dialogs made from
// templates, their static controls, progress bars). What the user would see goes through the
// platform's UI back end (win/ui_backend.h).
#pragma once

#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_YESNOCANCEL 0x00000003
#define MB_YESNO 0x00000004
#define MB_ICONERROR 0x00000010
#define MB_ICONHAND MB_ICONERROR
#define MB_ICONQUESTION 0x00000020
#define MB_ICONWARNING 0x00000030
#define MB_ICONEXCLAMATION MB_ICONWARNING
#define MB_ICONINFORMATION 0x00000040
#define MB_DEFBUTTON1 0x00000000
#define MB_DEFBUTTON2 0x00000100
#define MB_DEFBUTTON3 0x00000200
#define MB_TYPEMASK 0x0000000F
#define MB_DEFMASK 0x00000F00
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// Copies string resource `id` of the module (at most size - 1 characters and a terminator);
// returns the length copied, 0 (and an empty text) when the module has no such string. With
// size 0 the buffer receives a read-only pointer to the string itself (not terminated), valid
// while the module stays loaded. A null module names the executable.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);

// --- windows
// A window is a record in a handle table; a destroyed window's handle is never given out again
// and is refused (ERROR_INVALID_WINDOW_HANDLE). Windows belong to the one thread of the user
// interface. Dialog units become pixels with the base units of the template's font: width
// (2 x points + 1) / 3, height (4 x points + 2) / 3 + 1 (8 x 16 without a font).
typedef INT_PTR (*DLGPROC)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

#define MAKELPARAM(low, high) (static_cast<LPARAM>(MAKELONG(low, high)))

#define MAKEWPARAM(low, high) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high))))

#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_VSCROLL 0x00200000u
#define WS_SYSMENU 0x00080000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
#define DS_SETFONT 0x00000040u
#define DS_MODALFRAME 0x00000080u
#define DS_SETFOREGROUND 0x00000200u
#define SS_LEFT 0x00000000u
#define SS_BITMAP 0x0000000Eu
#define SS_CENTERIMAGE 0x00000200u
#define SS_SUNKEN 0x00001000u
#define BS_PUSHBUTTON 0x00000000u
#define BS_DEFPUSHBUTTON 0x00000001u
#define BS_AUTOCHECKBOX 0x00000003u
#define BS_GROUPBOX 0x00000007u
#define BS_TYPEMASK 0x0000000Fu
#define CBS_DROPDOWNLIST 0x00000003u
#define CBS_OWNERDRAWFIXED 0x00000010u
#define CBS_SORT 0x00000100u
#define CBS_HASSTRINGS 0x00000200u
#define ES_LEFT 0x00000000u
#define ES_AUTOHSCROLL 0x00000080u
#define ES_READONLY 0x00000800u

// The class of dialogs, and the controls' classes.
#define WC_DIALOG u"#32770"
#define WC_STATICW u"Static"
#define WC_BUTTONW u"Button"
#define WC_COMBOBOXW u"ComboBox"
#define WC_EDITW u"Edit"

#define WM_DESTROY 0x0002
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CLOSE 0x0010
#define WM_SHOWWINDOW 0x0018
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_USER 0x0400

// --- controls
// Buttons: the check state, and a click as the user makes it (an auto check box toggles itself,
// then the dialog hears BN_CLICKED).
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BN_CLICKED 0

// Combo boxes. Indices count from 0; CB_ERR (-1) answers an index that names no item, and a
// selection of -1 is none.
#define CB_ERR (-1)
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_SETCURSEL 0x014E
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_FINDSTRINGEXACT 0x0158
#define CBN_SELCHANGE 1
#define CBN_EDITCHANGE 5

// Edits. A change of the text, by the user or by WM_SETTEXT, tells the dialog EN_UPDATE and then
// EN_CHANGE. A typed character that would take the text past its limit is refused.
// WM_SETTEXT puts the caret before the first character.
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1    // wparam start, lparam end; start -1: none, end -1: the end of the text
#define EM_LIMITTEXT 0x00C5 // wparam the limit in characters, 0 for the largest
#define EM_GETLIMITTEXT 0x00D5
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400

// What WM_NOTIFY hands a control's dialog (lparam); the code is the control's own.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
typedef NMHDR* LPNMHDR;

// What WM_DRAWITEM hands an owner-drawn control's dialog. A combo box's selection field is drawn
// with ODS_COMBOBOXEDIT; itemID is -1 when nothing is selected.
#define ODT_COMBOBOX 3
#define ODA_DRAWENTIRE 0x0001
#define ODS_SELECTED 0x0001
#define ODS_DISABLED 0x0004
#define ODS_FOCUS 0x0010
#define ODS_COMBOBOXEDIT 0x1000

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

// WM_HELP's lparam: the F1 key pressed in a dialog names the control that has the focus.
#define HELPINFO_WINDOW 0x0001
struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};
typedef HELPINFO* LPHELPINFO;

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

// Creates a modeless dialog from the RT_DIALOG template of `instance`: the dialog and its
// controls, then WM_INITDIALOG to the procedure (wparam the first control, lparam `init`), then
// shows it when the template has WS_VISIBLE. Null when the template is missing or malformed
// (ERROR_INVALID_DATA) or the procedure destroyed the dialog while it initialised.
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM init);
// The classes "Static" and "msctls_progress32" (commctrl.h). A child's `menu` is its id.
HWND CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR text, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
// A dialog's procedure sees every message sent to it first; what it leaves (returns FALSE) gets
// the default handling. Controls answer their class's messages.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
BOOL SetWindowTextW(HWND window, LPCWSTR text);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
HWND GetDlgItem(HWND dialog, int id);
// Returns whether the window was visible before; the procedure sees WM_SHOWWINDOW on a change.
BOOL ShowWindow(HWND window, int command);
// The procedure sees WM_DESTROY, then the children are destroyed and every handle goes stale.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
// Returns whether the window was disabled before; the window hears WM_ENABLE on a change.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
int GetWindowTextW(HWND window, LPWSTR buffer, int size);
int GetWindowTextLengthW(HWND window);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
HWND GetParent(HWND window);
// The focus belongs to one window at a time; returns the window that had it.
HWND SetFocus(HWND window);
HWND GetFocus();

// --- modal dialogs
// Makes the dialog (shown, whatever the template says), disables the owner and lets the UI back
// end run it until EndDialog; then destroys it and enables the owner again. Returns the result
// given to EndDialog, or -1 when the dialog could not be made or the back end gave up on it.
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM init);
// Ends a modal dialog with `result` once the message being handled returns.
BOOL EndDialog(HWND dialog, INT_PTR result);

// --- system colours, as the classic Windows scheme has them
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_ACTIVECAPTION 2
#define COLOR_CAPTIONTEXT 9
DWORD GetSysColor(int index);

// A device context that draws nowhere a user would see (the screen is not simulated); a picture
// of a window draws its owner-drawn controls through a device context of its own.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
