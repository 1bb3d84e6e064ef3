/*
 * Tracks which module's application object, instance and resources are in effect. A state set on
 * the current thread comes first, then the executable's, then an empty default.
 */
#include <afxwin.h>

#include "afx_module_startup.h"

namespace {

AFX_MODULE_STATE Default_State;
AFX_MODULE_STATE* Executable_State = &Default_State;
thread_local AFX_MODULE_STATE* Current_State = nullptr;

} // namespace

AFX_MODULE_STATE* AfxGetModuleState() {
    return Current_State ? Current_State : Executable_State;
}

// Returns the thread's own earlier setting, possibly null; passing that back restores the fallback
// to the executable's state.
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) {
    AFX_MODULE_STATE* previous = Current_State;
    Current_State = state;
    return previous;
}

void AfxSetExecutableModuleState(AFX_MODULE_STATE* state) {
    Executable_State = state ? state : &Default_State;
}

CWinApp* AfxGetApp() {
    return AfxGetModuleState()->m_pCurrentWinApp;
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE resource) {
    AfxGetModuleState()->m_hCurrentResourceHandle = resource;
}
