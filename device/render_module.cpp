/*
 * Loads the render module from a given folder and binds its exports all or nothing, so a
 * successful load leaves every entry pointer callable until unload.
 */
#include "render_module.h"

namespace {

template <class Entry> bool bind(HMODULE module, const char* name, Entry& entry) {
    FARPROC address = GetProcAddress(module, name);
    entry = reinterpret_cast<Entry>(address);
    return address != nullptr;
}

} // namespace

void render_module_path(const WCHAR* directory, WCHAR* path, int size) {
    _snwprintf(path, size, u"%s%s", directory, Render_Module_File);
    // _snwprintf writes no terminator when the text fills the buffer, so the last element is
    // forced to zero; size must be at least 1.
    path[size - 1] = 0;
}

bool Render_Module::load(const WCHAR* directory) {
    unload();
    WCHAR path[MAX_PATH + 16];
    render_module_path(directory, path, MAX_PATH + 16);
    m_module = LoadLibraryW(path);
    if (!m_module)
        return false;
    // Binding stops at the first missing export, and unload then clears the pointers already set.
    const bool bound =
        bind(m_module, "InitJob", InitJob) && bind(m_module, "InitPage", InitPage) &&
        bind(m_module, "BandOut", BandOut) && bind(m_module, "TerminatePageEx", TerminatePageEx) &&
        bind(m_module, "DestroyJob", DestroyJob) &&
        bind(m_module, "TerminatePage", TerminatePage) && bind(m_module, "ResetJob", ResetJob);
    if (!bound)
        unload();
    return bound;
}

void Render_Module::unload() {
    if (m_module)
        FreeLibrary(m_module);
    // The entries point into the freed module, so they are cleared along with the handle.
    m_module = nullptr;
    InitJob = nullptr;
    InitPage = nullptr;
    BandOut = nullptr;
    TerminatePageEx = nullptr;
    DestroyJob = nullptr;
    TerminatePage = nullptr;
    ResetJob = nullptr;
}
