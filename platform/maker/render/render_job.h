// One print job: the document the module writes for the driver's page, from the job's records
// through the page and its bands to the document's end.
#pragma once

#include "band.h"
#include "band_image.h"
#include "output_stream.h"
#include "page_geometry.h"

#include <memory>

class Render_Job {
public:
    // Checks the job's records and the modules they name, and writes the document's start.
    static std::unique_ptr<Render_Job> open(const void* job_settings, const void* module_paths);

    Render_Job(const Page_Geometry& page, Output_Callback callback, std::uint32_t context);

    void init_page(const void* page_settings);
    void band_out(const Band_Arguments& arguments);
    void terminate_page(const void* page_end);
    // The page ends complete, as with a Page_End that says so.
    void terminate_page();
    // An open page is given up; the job stays open until it is destroyed.
    void reset();
    // Ends the document, and first the page when it is still open (given up).
    void destroy();

private:
    enum class Stage { Job_Open, Page_Open, Page_Closed };
    static const char* stage_name(Stage stage);

    void start(const void* job_settings, const void* module_paths);
    void require_stage(Stage stage) const;
    void end_page();

    Page_Geometry m_page;
    Output_Stream m_out;
    Band_Image_Writer m_band_images;
    Stage m_stage = Stage::Job_Open;
    std::int32_t m_rows = 0;
    std::int32_t m_bands = 0;
};
