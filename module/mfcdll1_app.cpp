/*
 * Finds the resource module from the driver's own path at load, keeps its handle for the message
 * lookups and frees it at exit.
 */
#include "mfcdll1_app.h"

#include <heidi/hcreg.h>

#include "build_identity.h"

namespace {

struct Module_Path_Parts {
    WCHAR drive[_MAX_DRIVE];
    WCHAR dir[_MAX_DIR];
    WCHAR fname[_MAX_FNAME];
    WCHAR ext[_MAX_EXT];
};

HMODULE load_resource_candidate(const WCHAR* drive, const std::u16string& dir,
                                const std::u16string& name) {
    WCHAR path[MAX_PATH];
    // _wmakepath adds the backslash after the folder and the dot before the extension where they
    // are missing.
    _wmakepath(path, drive, dir.c_str(), name.c_str(), u"dll");
    return LoadLibraryW(path);
}

} // namespace

BOOL CMfcdll1App::InitInstance() {
    WCHAR module_path[MAX_PATH] = {};
    GetModuleFileNameW(AfxGetInstanceHandle(), module_path, MAX_PATH);
    Module_Path_Parts parts;
    _wsplitpath(module_path, parts.drive, parts.dir, parts.fname, parts.ext);

    // Taken from the file's actual name: ORVAN_LW80R62K_fr18_32_14 gives
    // ORVAN_LW80R62K_fr18_32_14Res.
    const std::u16string resource_name = std::u16string(parts.fname) + u"Res";
    // The split folder keeps its trailing backslash, so the language name appended to it names a
    // subfolder.
    m_resource_module = load_resource_candidate(
        parts.drive, std::u16string(parts.dir) + GetLanguage(), resource_name);
    if (!m_resource_module)
        m_resource_module = load_resource_candidate(parts.drive, parts.dir, resource_name);
    if (!m_resource_module) {
        const std::u16string text =
            std::u16string(u"DLL not found: ") + Build_Module_Name + u"Res.dll";
        MessageBoxW(nullptr, text.c_str(), nullptr, MB_OK);
        return FALSE;
    }
    return TRUE;
}

int CMfcdll1App::ExitInstance() {
    if (!m_resource_module)
        return 0;
    FreeLibrary(m_resource_module);
    // Cleared so that resource_module() gives no stale handle afterwards.
    m_resource_module = nullptr;
    return 1;
}
