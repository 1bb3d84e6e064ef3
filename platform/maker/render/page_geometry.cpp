#include "page_geometry.h"

#include "module_result.h"
#include "record_layouts.h"

namespace {

constexpr std::int32_t Max_Resolution = 9600;
// Five metres of paper at the highest resolution.
constexpr std::int32_t Max_Dots = 2'000'000;

bool in_range(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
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
    if (!in_range(page.x_resolution, 1, Max_Resolution) ||
        !in_range(page.y_resolution, 1, Max_Resolution) ||
        !in_range(page.paper_width, 1, Max_Dots) || !in_range(page.paper_length, 1, Max_Dots) ||
        !in_range(page.printable_width, 1, page.paper_width) ||
        !in_range(page.printable_length, 1, page.paper_length) ||
        !in_range(page.top, 0, page.paper_length - page.printable_length))
        fail(Result_Unidentified);
    page.left = (page.paper_width - page.printable_width) / 2;
    return page;
}
