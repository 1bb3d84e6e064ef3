#include <afxwin.h>

#include <algorithm>
#include <vector>

#include "afx_module_startup.h"

namespace {

// Application objects constructed and not yet claimed by their module's start-up. A module's
// objects are constructed while it is being mapped, before the loader knows its handle, so the
// owner is found from the object's address when the start-up asks.
std::vector<CWinApp*>& unclaimed_apps() {
    static std::vector<CWinApp*> apps;
    return apps;
}

bool lies_in(const CWinApp* app, HINSTANCE module) {
    HMODULE owner = nullptr;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(app), &owner) &&
           owner == module;
}

} // namespace

CWinApp::CWinApp() {
    unclaimed_apps().push_back(this);
}

CWinApp::~CWinApp() {
    std::erase(unclaimed_apps(), this);
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

CWinApp* AfxClaimModuleApp(HINSTANCE module) {
    auto& apps = unclaimed_apps();
    auto found = std::find_if(apps.begin(), apps.end(),
                              [&](const CWinApp* app) { return lies_in(app, module); });
    if (found == apps.end())
        return nullptr;
    CWinApp* app = *found;
    apps.erase(found);
    return app;
}
