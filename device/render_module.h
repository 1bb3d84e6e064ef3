// The printer maker's render module: a closed converter from page image to printer commands,
// loaded from the driver folder for each page and bound by its export names.
#pragma once

#include <windows.h>

struct Job_Settings;
struct Module_Paths;
struct Page_Settings;
struct Page_End;

inline constexpr WCHAR Render_Module_File[] = u"K_VRM5AT.DLL";

// {left, top, right, bottom}: right = left + width, bottom = top + rows.
struct Band_Rectangle {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// The band handed to BandOut: the row stride in bytes and the address of the first row.
struct Band_Buffer {
    DWORD stride;
    DWORD first_row;
};

class Render_Module {
public:
    using Init_Job_Entry = LONG (*)(DWORD* job, const Job_Settings*, const Module_Paths*);
    using Init_Page_Entry = LONG (*)(DWORD job, const Page_Settings*);
    using Band_Out_Entry = LONG (*)(DWORD job, const Band_Rectangle* source,
                                    const Band_Buffer* band, DWORD reserved,
                                    const Band_Rectangle* page, const DWORD* zeros);
    using Terminate_Page_Ex_Entry = void (*)(DWORD job, const Page_End*);
    using Destroy_Job_Entry = void (*)(DWORD job);
    using Unused_Entry = LONG (*)(DWORD job);

    Render_Module() = default;
    ~Render_Module() { unload(); }
    Render_Module(const Render_Module&) = delete;
    Render_Module& operator=(const Render_Module&) = delete;

    // The module of `directory` with every export bound; false (and nothing loaded) when it does
    // not load or lacks an export.
    bool load(const WCHAR* directory);
    // Safe when nothing is loaded.
    void unload();
    bool loaded() const { return m_module != nullptr; }

    Init_Job_Entry InitJob = nullptr;
    Init_Page_Entry InitPage = nullptr;
    Band_Out_Entry BandOut = nullptr;
    Terminate_Page_Ex_Entry TerminatePageEx = nullptr;
    Destroy_Job_Entry DestroyJob = nullptr;
    Unused_Entry TerminatePage = nullptr;
    Unused_Entry ResetJob = nullptr;

private:
    HMODULE m_module = nullptr;
};

// The module's path in the driver folder, for loading it.
void render_module_path(const WCHAR* directory, WCHAR* path, int size);
