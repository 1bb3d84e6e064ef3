/*
 * Reads the page's measures from the job settings, refuses those that do not fit together and
 * derives the left edge of the printable area. All fields are read first, so that a refusal can
 * quote related values. The checks then run from the outside in, because the limits of the
 * printable area and the margin are computed from measures already accepted.
 */
#include "page_geometry.h"

#include "module_result.h"
#include "record_layouts.h"

#include <string>

namespace {

constexpr std::int32_t Max_Resolution = 9600;
// Five metres of paper at the highest resolution.
constexpr std::int32_t Max_Dots = 2'000'000;

std::string dots(std::int32_t value) {
    return std::to_string(value) + " dots";
}

// Refuses a value outside low to high, naming it with its limits.
void require_range(const char* what, std::int32_t value, std::int32_t low, std::int32_t high,
                   const std::string& limit) {
    if (value < low || value > high)
        fail(Result_Unidentified, std::string("Job_Settings ") + what + " " +
                                      std::to_string(value) + " outside " + limit);
}

} // namespace

Page_Geometry page_geometry(const Record_View& settings) {
    using namespace job_settings;
    Page_Geometry page{};
    page.x_resolution = settings.i32(Horizontal_Resolution);
    page.y_resolution = settings.i32(Vertical_Resolution);
    page.paper_width = settings.i32(Paper_Width);
    page.paper_length = settings.i32(Paper_Length);
    page.printable_width = settings.i32(Printable_Width);
    page.printable_length = settings.i32(Printable_Length);
    page.top = settings.i32(Margin);
    page.paper_size_code = settings.i32(Paper_Size_Code);
    const std::string resolutions = "1 to " + std::to_string(Max_Resolution) + " dots per inch";
    // A resolution of at least 1 also keeps the divisions in width_in_points and length_in_points
    // away from zero.
    require_range("HorizontalResolution", page.x_resolution, 1, Max_Resolution, resolutions);
    require_range("VerticalResolution", page.y_resolution, 1, Max_Resolution, resolutions);
    const std::string paper = "1 to " + dots(Max_Dots) + " (paper size code " +
                              std::to_string(page.paper_size_code) + ")";
    require_range("PaperWidth", page.paper_width, 1, Max_Dots, paper);
    require_range("PaperLength", page.paper_length, 1, Max_Dots, paper);
    // The upper limit is the paper itself, so the difference halved below cannot be negative.
    require_range("PrintableWidth", page.printable_width, 1, page.paper_width,
                  "1 to the PaperWidth of " + dots(page.paper_width));
    require_range("PrintableLength", page.printable_length, 1, page.paper_length,
                  "1 to the PaperLength of " + dots(page.paper_length));
    // Paper length 7000 and printable length 6800 allow a margin of 0 to 200, which keeps the
    // printable area's lower edge on the paper.
    require_range("Margin", page.top, 0, page.paper_length - page.printable_length,
                  "0 to " + dots(page.paper_length - page.printable_length) +
                      ", what the PaperLength of " + dots(page.paper_length) +
                      " leaves below the PrintableLength of " + dots(page.printable_length));
    // Integer division leaves an odd dot on the right: paper 4961 and printable 4800 give 161 / 2
    // = 80 on the left and 81 on the right.
    page.left = (page.paper_width - page.printable_width) / 2;
    return page;
}
