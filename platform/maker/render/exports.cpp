// The render module's exports, with C linkage and the plain cdecl convention; every argument is
// 32 bits wide.
#include "export_guard.h"
#include "job_table.h"

// C linkage keeps the exported names unmangled, and default visibility keeps them in the library's
// symbol table.
#define RENDER_EXPORT extern "C" __attribute__((visibility("default"), cdecl))

RENDER_EXPORT std::int32_t InitJob(std::uint32_t* job, const void* job_settings,
                                   const void* module_paths) {
    // Cleared before the guard, so the caller finds 0 after an injected failure as well as a real
    // one. Job_Table::add never hands out 0.
    if (job)
        *job = 0;
    return guarded_export("InitJob", [&] {
        if (!job)
            fail(Result_Handle, "no address to write the job handle to");
        *job = Open_Jobs.add(Render_Job::open(job_settings, module_paths));
    });
}

RENDER_EXPORT std::int32_t InitPage(std::uint32_t job, const void* page_settings) {
    // The handle is looked up inside the guarded work, so that an unknown one becomes
    // Result_Handle and no exception crosses the C boundary.
    return guarded_export("InitPage", [&] { Open_Jobs.find(job).init_page(page_settings); });
}

RENDER_EXPORT std::int32_t BandOut(std::uint32_t job, const std::int32_t* source_rectangle,
                                   const std::uint32_t* band_buffer, std::uint32_t reserved,
                                   const std::int32_t* page_rectangle, const std::uint32_t* zeros) {
    return guarded_export("BandOut", [&] {
        Open_Jobs.find(job).band_out(
            {source_rectangle, band_buffer, reserved, page_rectangle, zeros});
    });
}

RENDER_EXPORT std::int32_t TerminatePageEx(std::uint32_t job, const void* page_end) {
    return guarded_export("TerminatePageEx", [&] { Open_Jobs.find(job).terminate_page(page_end); });
}

RENDER_EXPORT std::int32_t TerminatePage(std::uint32_t job) {
    return guarded_export("TerminatePage", [&] { Open_Jobs.find(job).terminate_page(); });
}

RENDER_EXPORT std::int32_t ResetJob(std::uint32_t job) {
    return guarded_export("ResetJob", [&] { Open_Jobs.find(job).reset(); });
}

// The job is gone afterwards even when its last output is refused.
RENDER_EXPORT std::int32_t DestroyJob(std::uint32_t job) {
    // take removes the table entry before destroy runs. The temporary pointer owns the job until
    // the statement ends, so the job is freed whether destroy returns or throws.
    return guarded_export("DestroyJob", [&] { Open_Jobs.take(job)->destroy(); });
}
