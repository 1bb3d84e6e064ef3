// The application framework the plug-in is written against: the application object, the
// per-module state that decides whose resources are used, and the window wrapper. Only what the
// plug-in uses.
#pragma once

#include <windows.h>

#include <afxstr.h>

typedef INT* LPINT;

class CWinApp;

// One per module. The instance handle is the module itself; the resource handle is where the
// module's resources are looked up (itself unless set otherwise).
struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
};

// The state in effect on this thread: the one made current by AFX_MANAGE_STATE, else the
// executable's.
AFX_MODULE_STATE* AfxGetModuleState();
// The state of the module that calls it. Every module has its own copy of this function, linked
// in statically with the module's start-up (mfc_module), so the answer depends on the caller.
AFX_MODULE_STATE* AfxGetStaticModuleState();
// Makes `state` current on this thread and returns what was current before (null: none).
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resource);

// Makes a module state current for a scope; AFX_MANAGE_STATE(AfxGetStaticModuleState()) at the
// top of an operation the host calls makes the module's own resources current until it returns.
class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state)
        : m_pPrevModuleState(AfxSetModuleState(state)) {}
    ~AFX_MAINTAIN_STATE2() { AfxSetModuleState(m_pPrevModuleState); }
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevModuleState;
};

#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE2 _ctlState(state)

// A module's application object, one per module, constructed with the module's static objects.
// The module's start-up runs InitInstance once the module is loaded (FALSE refuses the load)
// and ExitInstance before it is unloaded.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    HINSTANCE m_hInstance = nullptr;
};

class CDC;
class CDataExchange;

// What a message map entry calls: a handler without arguments, or one of the message's own.
enum AfxSig : UINT_PTR { AfxSig_end = 0, AfxSig_vv, AfxSig_bHELPINFO, AfxSig_vNMHDRpl };

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
};

class CWnd;
typedef void (CCmdTarget::*AFX_PMSG)();
typedef BOOL (CWnd::*AFX_PMSG_HELPINFO)(HELPINFO*);
typedef void (CCmdTarget::*AFX_PMSG_NOTIFY)(NMHDR*, LRESULT*);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode; // a WM_COMMAND's or a WM_NOTIFY's notification code
    UINT nID;
    UINT nLastID;
    UINT_PTR nSig;
    AFX_PMSG pfn;               // AfxSig_vv
    AFX_PMSG_HELPINFO pfn_help; // AfxSig_bHELPINFO
    AFX_PMSG_NOTIFY pfn_notify; // AfxSig_vNMHDRpl
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// A class's message map: the handlers it adds to its base class's. A class that declares one
// defines it between BEGIN_MESSAGE_MAP(class, base) and END_MESSAGE_MAP().
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        typedef theClass ThisClass;                                                                \
        typedef baseClass TheBaseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr }                                          \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

#define ON_CONTROL(code, id, memberFxn)                                                            \
    {WM_COMMAND,                                                                                   \
     static_cast<UINT>(code),                                                                      \
     static_cast<WORD>(id),                                                                        \
     static_cast<WORD>(id),                                                                        \
     AfxSig_vv,                                                                                    \
     static_cast<AFX_PMSG>(&ThisClass::memberFxn),                                                 \
     nullptr,                                                                                      \
     nullptr},
#define ON_COMMAND(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// A control's WM_NOTIFY: the handler takes the notification's header and its result.
#define ON_NOTIFY(code, id, memberFxn)                                                             \
    {WM_NOTIFY,                                                                                    \
     static_cast<UINT>(code),                                                                      \
     static_cast<WORD>(id),                                                                        \
     static_cast<WORD>(id),                                                                        \
     AfxSig_vNMHDRpl,                                                                              \
     nullptr,                                                                                      \
     nullptr,                                                                                      \
     static_cast<AFX_PMSG_NOTIFY>(&ThisClass::memberFxn)},
#define ON_WM_HELPINFO()                                                                           \
    {WM_HELP,                                                                                      \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_bHELPINFO,                                                                             \
     nullptr,                                                                                      \
     static_cast<AFX_PMSG_HELPINFO>(&ThisClass::OnHelpInfo),                                       \
     nullptr},

#define afx_msg

struct CSize : SIZE {
    CSize() : SIZE{0, 0} {}
    CSize(LONG x, LONG y) : SIZE{x, y} {}
};

struct CRect : RECT {
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

// Wraps a window handle; attaching does not take ownership of the window. A window wrapped by
// SubclassWindow (the controls of a dialog, DDX_Control) or by a dialog of its own is found
// again from its handle with FromHandlePermanent, and hears the messages its window gets: those
// its message map names, and the owner draw its dialog reflects to it.
class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // FALSE for a null handle or when a window is already attached.
    BOOL Attach(HWND window);
    HWND Detach();
    HWND GetSafeHwnd() const { return m_hWnd; }
    // Attaches and makes the wrapper the window's permanent one.
    BOOL SubclassWindow(HWND window);
    static CWnd* FromHandlePermanent(HWND window);
    // The permanent wrapper, else a temporary one that lives until the current message is done.
    static CWnd* FromHandle(HWND window);

    CWnd* GetDlgItem(int id) const;
    CWnd* GetParent() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCWSTR text);
    int GetWindowText(LPWSTR buffer, int size) const;
    void SetDlgItemText(int id, LPCWSTR text);
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    int GetDlgCtrlID() const;
    LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
    CWnd* SetFocus();
    int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);
    // A device context for the window; give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // Moves the values between the members and the controls (TRUE: from the controls) through
    // DoDataExchange; FALSE when an exchange failed.
    BOOL UpdateData(BOOL save_and_validate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    // Dispatches a message through the message maps; returns whether it was handled.
    virtual BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wparam, LPARAM lparam);
    // The owner draw a dialog hands on to its control's wrapper.
    virtual void DrawItem(LPDRAWITEMSTRUCT draw);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measure);

    HWND m_hWnd = nullptr;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// A failed data exchange; UpdateData catches it.
class CUserException {};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL save_and_validate)
        : m_bSaveAndValidate(save_and_validate), m_pDlgWnd(dialog) {}
    // The control's window; a control the dialog lacks fails the exchange.
    HWND PrepareCtrl(int id);
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The control of the last exchange, which a validation that follows it checks.
    HWND m_hWndLastControl = nullptr;
};

// Makes the wrapper the control's permanent one, the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// A check box's state, BST_UNCHECKED or BST_CHECKED.
void DDX_Check(CDataExchange* dx, int id, int& value);
// A list's selected entry, -1 for none.
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// A control's text.
void DDX_Text(CDataExchange* dx, int id, CString& value);
// The framework's own texts, which a module's resources may carry in its language, as its
// localised resource modules do; the framework looks for them in the current resource module.
#define AFX_IDS_APP_TITLE 0xE000
#define AFX_IDP_PARSE_STRING_SIZE 0xF113

// Going to the controls: limits the last exchanged edit to `count` characters. Coming back: a
// longer text is told in a message box and fails the exchange. The text is the resource module's
// AFX_IDP_PARSE_STRING_SIZE with the count for "%1" (else "Please enter no more than <count>
// characters."), the caption its AFX_IDS_APP_TITLE (else none: "Error").
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);

// A modal dialog made from a template of the current resource module.
class CDialog : public CWnd {
public:
    CDialog(UINT template_id, CWnd* parent = nullptr);

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    // Transfers the members to the controls; TRUE leaves the focus to the system.
    virtual BOOL OnInitDialog();
    // Transfers the controls to the members and ends with IDOK, unless the transfer failed.
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);

    // IDOK and IDCANCEL that the message maps leave go to OnOK and OnCancel.
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

protected:
    UINT m_nIDHelp;
    LPCWSTR m_lpszTemplateName;
    CWnd* m_pParentWnd;
};

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
};

class CEdit : public CWnd {
public:
    // From `start` to `end` (-1: the end of the text); start -1 takes the selection away.
    void SetSel(int start, int end, BOOL no_scroll = FALSE);
};

class CComboBox : public CWnd {
public:
    int AddString(LPCWSTR text);
    int InsertString(int index, LPCWSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    // The entry's text into a buffer of at least GetLBTextLen + 1 characters.
    int GetLBText(int index, LPWSTR text) const;
    int GetLBTextLen(int index) const;
    int FindStringExact(int start, LPCWSTR text) const;
    int GetItemHeight(int index) const;

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
};

// A GDI object the wrapper owns (deleted with it) unless it was only wrapped (FromHandle) or
// is a stock object.
class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    HGDIOBJ m_hObject = nullptr;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour);
    BOOL CreateSolidBrush(COLORREF colour);
    operator HBRUSH() const { return m_hObject; }
};

class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* palette);
    // A temporary wrapper that lives until the current message is done.
    static CPalette* FromHandle(HPALETTE palette);
    operator HPALETTE() const { return m_hObject; }
};

// A device context; the wrapper deletes what CreateCompatibleDC made, never an attached one.
class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A temporary wrapper that lives until the current message is done.
    static CDC* FromHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    int GetDeviceCaps(int index) const;
    CPalette* SelectPalette(CPalette* palette, BOOL force_background);
    UINT RealizePalette();
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    void FillRect(LPCRECT rect, CBrush* brush);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void DrawFocusRect(LPCRECT rect);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT count,
                    LPINT widths = nullptr);
    CSize GetTextExtent(LPCWSTR text, int count) const;
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const;

    HDC m_hDC = nullptr;

private:
    bool m_owned = false;
};
