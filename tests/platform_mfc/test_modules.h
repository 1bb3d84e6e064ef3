// The modules the build makes for these tests, by their paths.
#pragma once

#include <afxwin.h>
#include <win/text_conversion.h>

#include <dlfcn.h>

#include <string>

inline const std::string Probe_App_Module_Path = PROBE_APP_MODULE_PATH;
inline const std::string Companion_Path = COMPANION_PATH;

inline std::u16string wide(const std::string& text) {
    return win_text::utf8_to_utf16(text);
}

inline bool is_mapped(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// The probe module's own state, as its copy of AfxGetStaticModuleState answers it.
inline AFX_MODULE_STATE* probe_module_state(HMODULE probe) {
    auto query =
        reinterpret_cast<AFX_MODULE_STATE* (*)()>(GetProcAddress(probe, "probe_module_state"));
    return query ? query() : nullptr;
}
