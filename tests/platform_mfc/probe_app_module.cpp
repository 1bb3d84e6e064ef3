// A module built as the plug-in is (hidden visibility, the framework's start-up linked in) whose
// application object reports to the test executable that loads it. Its InitInstance loads a
// further module, as the plug-in loads its resource module, and answers what the test decides.
#include <afxwin.h>

extern "C" BOOL Probe_Init_Instance(HINSTANCE instance, HINSTANCE resource, BOOL app_is_current,
                                    HINSTANCE app_instance);
extern "C" void Probe_Exit_Instance();
extern "C" LPCWSTR Probe_Companion_Path();

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class CProbeApp : public CWinApp {
public:
    BOOL InitInstance() override {
        m_companion = LoadLibraryW(Probe_Companion_Path());
        return Probe_Init_Instance(AfxGetInstanceHandle(), AfxGetResourceHandle(),
                                   AfxGetApp() == this, m_hInstance);
    }
    int ExitInstance() override {
        if (m_companion)
            FreeLibrary(m_companion);
        m_companion = nullptr;
        Probe_Exit_Instance();
        return 0;
    }

private:
    HMODULE m_companion = nullptr;
};

CProbeApp The_App;

} // namespace

PROBE_EXPORT AFX_MODULE_STATE* probe_module_state() {
    return AfxGetStaticModuleState();
}
