// What a module's statically linked start-up (mfc_module) asks of the framework library.
#pragma once

#include <afxwin.h>

// The application object constructed inside `module` and not yet claimed, or null. Each
// application object is claimed once, by the start-up of the module that holds it.
CWinApp* AfxClaimModuleApp(HINSTANCE module);
// The executable's state is the one in effect where no module made its own current; null
// restores the framework's empty default.
void AfxSetExecutableModuleState(AFX_MODULE_STATE* state);
