/*
 * Carries one print job from its records to a finished PostScript document. open() checks the
 * records, settles the page and writes the document's start; init_page(), band_out() and
 * terminate_page() then fill a single page, and destroy() writes the trailer. m_stage enforces
 * that order, and no step here leads back from Page_Closed, so a second page is refused. Output
 * gathers in m_out and is flushed at the end of each public step, where a refusing callback makes
 * the step fail.
 */
#include "render_job.h"

#include "band_image.h"
#include "band_work_setting.h"
#include "module_files.h"
#include "module_result.h"
#include "postscript_document.h"
#include "postscript_text.h"
#include "record_check.h"
#include "record_comments.h"
#include "record_layouts.h"
#include "record_text.h"

#include <span>

namespace {

// The settings record is checked first because the addresses of the next two records are read from
// it.
void check_job_records(const void* job_settings, const void* module_paths) {
    check_record(Job_Settings_Layout, job_settings);
    const Record_View settings(job_settings);
    check_record(Color_Adjust_Layout, settings.address(job_settings::Color_Adjust));
    check_record(Job_Identity_Layout, settings.address(job_settings::Job_Identity));
    check_record(Module_Paths_Layout, module_paths);
}

// The render module needs its companions beside it; the third may be named by its folder alone.
void check_modules(const Record_View& settings, const Record_View& paths) {
    const auto* third =
        reinterpret_cast<const unsigned char* const*>(paths.address(module_paths::Third_Path_List));
    // The path results are dereferenced without a test, so check_job_records() must have accepted
    // both records before this runs.
    const std::string_view files[] = {*path_at(settings.address(job_settings::Render_Module_Path)),
                                      *path_at(paths.address(module_paths::First_Path)),
                                      *path_at(paths.address(module_paths::Second_Path))};
    for (const std::string_view file : files)
        if (!is_file(file))
            fail(Result_Unidentified, "no module file " + ps_string(file));
    if (!is_file_or_directory(*path_at(third[0])))
        fail(Result_Unidentified, "no module file or folder " + ps_string(*path_at(third[0])));
}

// The length lies four bytes behind the text's address: for Document_Name at 20 it is read at 24.
std::string_view identity_text(const Record_View& identity, std::uint16_t offset) {
    return *counted_text_at(identity.address(offset), identity.u32(offset + 4u));
}

void write_printer_info(Output_Stream& out, const unsigned char* info) {
    constexpr std::uint32_t Line_Bytes = 32;
    for (std::uint32_t offset = 0; offset < page_settings::Printer_Info_Size;
         offset += Line_Bytes) {
        out << "%%ORVAN-Printer_Info: " << std::int64_t{offset} << " "
            << hex_bytes(std::span(info + offset, Line_Bytes)) << "\n";
    }
}

} // namespace

// All checks come before the job exists, so a refused record or missing module file sends nothing
// to the callback. If start() throws, the unique_ptr frees the job.
std::unique_ptr<Render_Job> Render_Job::open(const void* job_settings, const void* module_paths) {
    check_job_records(job_settings, module_paths);
    const Record_View settings(job_settings);
    const Record_View paths(module_paths);
    const Page_Geometry page = page_geometry(settings);
    check_modules(settings, paths);
    const auto callback = reinterpret_cast<Output_Callback>(
        static_cast<std::uintptr_t>(paths.u32(module_paths::Output_Callback)));
    auto job =
        std::make_unique<Render_Job>(page, callback, paths.u32(module_paths::Callback_Context));
    job->start(job_settings, module_paths);
    return job;
}

Render_Job::Render_Job(const Page_Geometry& page, Output_Callback callback, std::uint32_t context)
    : m_page(page), m_out(callback, context) {}

void Render_Job::start(const void* job_settings, const void* module_paths) {
    const void* color_adjust = Record_View(job_settings).address(job_settings::Color_Adjust);
    const void* identity = Record_View(job_settings).address(job_settings::Job_Identity);
    const Record_View identity_view(identity);
    write_document_start(m_out, m_page,
                         {identity_text(identity_view, job_identity::Document_Name),
                          identity_text(identity_view, job_identity::User_Name)});
    // These comments belong inside the setup section, which write_document_start() opens and
    // write_document_setup() closes.
    write_record_comments(m_out, Job_Settings_Layout, job_settings);
    write_record_comments(m_out, Color_Adjust_Layout, color_adjust);
    write_record_comments(m_out, Job_Identity_Layout, identity);
    write_record_comments(m_out, Module_Paths_Layout, module_paths);
    write_document_setup(m_out, m_page);
    m_out.flush();
}

// Each phrase must read well after both "the job" and "a job that", since require_stage() uses it
// in both places.
const char* Render_Job::stage_name(Stage stage) {
    switch (stage) {
    case Stage::Job_Open:
        return "has no page yet";
    case Stage::Page_Open:
        return "has its page open";
    default:
        return "has ended its page";
    }
}

void Render_Job::require_stage(Stage stage) const {
    if (m_stage != stage)
        fail(Result_Call_Order, std::string("called out of order: the job ") + stage_name(m_stage) +
                                    "; this call needs a job that " + stage_name(stage));
}

void Render_Job::init_page(const void* page_settings) {
    require_stage(Stage::Job_Open);
    check_record(Page_Settings_Layout, page_settings);
    // Changed only after the record has passed, so a refused record leaves the job ready for
    // another try, but before any output, so reset() and destroy() know there is a page to close.
    m_stage = Stage::Page_Open;
    write_page_start(m_out);
    write_record_comments(m_out, Page_Settings_Layout, page_settings);
    if (const unsigned char* info = Record_View(page_settings).address(page_settings::Printer_Info))
        write_printer_info(m_out, info);
    write_page_setup(m_out, m_page);
    m_out.flush();
}

void Render_Job::band_out(const Band_Arguments& arguments) {
    require_stage(Stage::Page_Open);
    // m_rows is the row at which this band must start. With m_rows at 64, a band of 64 rows must
    // have top 64, and the next one must start at 128.
    const Band band = read_band(arguments, m_page, m_rows);
    m_out << "%%ORVAN-Band: " << std::int64_t{m_bands} << " " << std::int64_t{band.left} << " "
          << std::int64_t{band.top} << " " << std::int64_t{band.left + band.width} << " "
          << std::int64_t{band.top + band.rows} << "\n";
    if (band_images_wanted())
        m_band_images.write(m_out, band, m_page);
    m_rows += band.rows;
    ++m_bands;
    m_out.flush();
}

// Neither checks the stage nor flushes; the callers do both.
void Render_Job::end_page() {
    write_page_end(m_out);
    m_out << "%%ORVAN-Page_Rows: " << std::int64_t{m_rows} << "\n"
          << "%%ORVAN-Page_Bands: " << std::int64_t{m_bands} << "\n";
    m_stage = Stage::Page_Closed;
}

void Render_Job::terminate_page(const void* page_end) {
    require_stage(Stage::Page_Open);
    check_record(Page_End_Layout, page_end);
    // The record is checked first, so a bad one leaves the page open.
    end_page();
    write_record_comments(m_out, Page_End_Layout, page_end);
    m_out.flush();
}

void Render_Job::terminate_page() {
    require_stage(Stage::Page_Open);
    end_page();
    m_out.flush();
}

// Accepted at any stage. An open page is still ended with showpage; a job without a page keeps its
// stage and can still take one.
void Render_Job::reset() {
    m_out << "%%ORVAN-Reset\n";
    if (m_stage == Stage::Page_Open) {
        m_out << "%%ORVAN-Page_Abandoned\n";
        end_page();
    }
    m_out.flush();
}

void Render_Job::destroy() {
    if (m_stage == Stage::Page_Open) {
        m_out << "%%ORVAN-Page_Abandoned\n";
        end_page();
    }
    // An abandoned page counts too, because end_page() has closed it by now; only a job that had
    // no page reports 0.
    write_document_end(m_out, m_stage == Stage::Page_Closed ? 1 : 0);
    m_out.flush();
}
