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

#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_SYSMENU 0x00080000u
#define DS_SETFONT 0x00000040u
#define DS_MODALFRAME 0x00000080u
#define DS_SETFOREGROUND 0x00000200u
#define SS_LEFT 0x00000000u
#define SS_BITMAP 0x0000000Eu
#define SS_CENTERIMAGE 0x00000200u

// The class of dialogs, and the static control's.
#define WC_DIALOG u"#32770"
#define WC_STATICW u"Static"

#define WM_DESTROY 0x0002
#define WM_SETTEXT 0x000C
#define WM_SHOWWINDOW 0x0018
#define WM_INITDIALOG 0x0110
#define WM_USER 0x0400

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
