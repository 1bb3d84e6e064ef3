// The module's application object. Its one task of substance is to find and load the driver's
// language resource module, whose string table every error report and message load uses.
#pragma once

#include <afxwin.h>

class CMfcdll1App : public CWinApp {
public:
    // FALSE when the resource module is found neither in the host language's folder nor beside
    // the driver; the module load then fails.
    BOOL InitInstance() override;
    // 1 when a resource module was loaded and is now freed, else 0.
    int ExitInstance() override;

    HMODULE resource_module() const { return m_resource_module; }

private:
    HMODULE m_resource_module = nullptr;
};

extern CMfcdll1App theApp;
