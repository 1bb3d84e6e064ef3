// The render module as the driver binds it: loaded from a driver folder, its exports by name.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// On success the call returns 0 and has stored the handle that the other exports take.
typedef std::int32_t (*Init_Job)(std::uint32_t* job, const void* job_settings,
                                 const void* module_paths);
typedef std::int32_t (*Init_Page)(std::uint32_t job, const void* page_settings);
// The rectangles are left, top, right, bottom, with right and bottom exclusive. The buffer
// argument is a pair of words, the stride in bytes and the address of the pixels.
typedef std::int32_t (*Band_Out)(std::uint32_t job, const std::int32_t* source,
                                 const std::uint32_t* buffer, std::uint32_t reserved,
                                 const std::int32_t* page, const std::uint32_t* zeros);
typedef std::int32_t (*Terminate_Page_Ex)(std::uint32_t job, const void* page_end);
// Shared by DestroyJob, TerminatePage and ResetJob, which take nothing but the handle.
typedef std::int32_t (*Job_Call)(std::uint32_t job);

// Widens char by char without decoding, so the result is right for ASCII only; a UTF-8 "é" would
// become two units.
inline std::u16string wide(const std::string& text) {
    return {text.begin(), text.end()};
}

// Owns the loaded library for its lifetime. The function pointers lead into that library, so a
// Session using them must not outlive this object. A failed load does not throw: it leaves the
// pointers null, and complete() tells.
class Render_Module {
public:
    explicit Render_Module(const std::string& drv_directory)
        : m_module(LoadLibraryW(wide(drv_directory + "K_VRM5AT.DLL").c_str())) {
        if (!m_module)
            return;
        init_job = bind<Init_Job>("InitJob");
        init_page = bind<Init_Page>("InitPage");
        band_out = bind<Band_Out>("BandOut");
        terminate_page_ex = bind<Terminate_Page_Ex>("TerminatePageEx");
        destroy_job = bind<Job_Call>("DestroyJob");
        terminate_page = bind<Job_Call>("TerminatePage");
        reset_job = bind<Job_Call>("ResetJob");
    }
    ~Render_Module() {
        if (m_module)
            FreeLibrary(m_module);
    }
    // A copy would hold the same handle and free the library a second time.
    Render_Module(const Render_Module&) = delete;
    Render_Module& operator=(const Render_Module&) = delete;

    // False after a failed load as well as when a single export is missing.
    bool complete() const {
        return init_job && init_page && band_out && terminate_page_ex && destroy_job &&
               terminate_page && reset_job;
    }

    Init_Job init_job = nullptr;
    Init_Page init_page = nullptr;
    Band_Out band_out = nullptr;
    Terminate_Page_Ex terminate_page_ex = nullptr;
    Job_Call destroy_job = nullptr;
    Job_Call terminate_page = nullptr;
    Job_Call reset_job = nullptr;

private:
    // An export that is not found gives a null pointer. The cast checks nothing, so F must match
    // the real signature of the export.
    template <typename F> F bind(const char* name) {
        return reinterpret_cast<F>(GetProcAddress(m_module, name));
    }

    HMODULE m_module;
};

// The driver folders of the two application folders, with the separator the driver ends them
// with.
inline std::string drv_directory(const char* folder) {
    // Callers append a file name directly, so the separator has to be part of the string.
    return std::string(folder) + "\\";
}
inline const std::string App14_Drv = drv_directory(MAKER_APP14_DRV);
inline const std::string App15_Drv = drv_directory(MAKER_APP15_DRV);
