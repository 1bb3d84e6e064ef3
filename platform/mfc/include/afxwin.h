// The application framework the plug-in is written against: the application object, the
// per-module state that decides whose resources are used, and the window wrapper. Only what the
// plug-in uses.
#pragma once

#include <windows.h>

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

// Wraps a window handle; attaching does not take ownership of the window.
class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // FALSE for a null handle or when a window is already attached.
    BOOL Attach(HWND window);
    HWND Detach();
    HWND GetSafeHwnd() const { return m_hWnd; }

    HWND m_hWnd = nullptr;
};
