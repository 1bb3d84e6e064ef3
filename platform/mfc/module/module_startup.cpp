// The part of the framework that every module links statically: its own module state and the
// DLL entry that starts and stops its application object. Compiled with hidden visibility, so a
// module gains no exported symbol from it.
#include <afxwin.h>

#include "afx_module_startup.h"

namespace {

AFX_MODULE_STATE Module_State;

BOOL attach(HINSTANCE instance) {
    Module_State.m_hCurrentInstanceHandle = instance;
    Module_State.m_hCurrentResourceHandle = instance;
    if (instance == GetModuleHandleW(nullptr))
        AfxSetExecutableModuleState(&Module_State);
    CWinApp* app = AfxClaimModuleApp(instance);
    Module_State.m_pCurrentWinApp = app;
    if (!app)
        return TRUE;
    app->m_hInstance = instance;
    if (app->InitInstance())
        return TRUE;
    // No detach follows a refused load, so the application object is closed here, as the
    // framework does.
    app->ExitInstance();
    Module_State.m_pCurrentWinApp = nullptr;
    return FALSE;
}

void detach(HINSTANCE instance) {
    if (CWinApp* app = Module_State.m_pCurrentWinApp)
        app->ExitInstance();
    Module_State.m_pCurrentWinApp = nullptr;
    if (instance == GetModuleHandleW(nullptr))
        AfxSetExecutableModuleState(nullptr);
}

BOOL module_entry(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    // The application object starts and stops with its own module's resources current.
    AFX_MANAGE_STATE(&Module_State);
    if (reason == DLL_PROCESS_ATTACH)
        return attach(instance);
    if (reason == DLL_PROCESS_DETACH)
        detach(instance);
    return TRUE;
}

struct Entry_Registration {
    Entry_Registration() { Platform_Register_Dll_Entry(&Module_State, module_entry); }
};

const Entry_Registration Registered;

} // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() {
    return &Module_State;
}
