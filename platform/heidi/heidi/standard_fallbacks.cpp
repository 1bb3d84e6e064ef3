#include <heidi/standard_fallbacks.h>

#include <heidi/device_data.h>
#include <heidi/pixel_image_drawing.h>

#include "polygon_scan.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr DWORD Black = 0xFF000000;
constexpr DWORD White = 0xFFFFFFFF;

// The window of the device's current options, both edges included, as devices take points.
HT_Int_Rectangle window_of(const HT_Plotter_Device_Data& device) {
    const HT_Int_Size size = device.get_current_renderer_options().get_window_size();
    return HT_Int_Rectangle{0, 0, size.width, size.height};
}

// Callers clip to the window first, so narrowing the 64-bit coordinates to LONG loses nothing.
void dot_at(HT_Plotter_Device_Data* device, HT_Dot_Routine dot, const HT_Rendition& rendition,
            std::int64_t x, std::int64_t y, LONG z, const DWORD* color) {
    dot(device, rendition, HT_DCI_Point{static_cast<LONG>(x), static_cast<LONG>(y), z}, color);
}

} // namespace

void HD_Standard_Draw_DCI_Polytriangle(HT_Plotter_Device_Data* device,
                                       const HT_Rendition& rendition, int count,
                                       const HT_DCI_Point* points) {
    // Each point from the third on forms a triangle with the two before it: five points give
    // 0-1-2, 1-2-3 and 2-3-4, and fewer than three give none.
    for (int k = 0; k + 2 < count; ++k) {
        const HT_DCI_Point* t = points + k;
        const auto [min_x, max_x] = std::minmax({t[0].x, t[1].x, t[2].x});
        const auto [min_y, max_y] = std::minmax({t[0].y, t[1].y, t[2].y});
        // Scanning along the longer side gives fewer, longer runs: a triangle 100 wide and 10 high
        // takes at most 11 rows, not 101 columns. The subtraction is done in 64 bits because the
        // difference of two LONGs can overflow.
        const bool wider = std::int64_t{max_x} - min_x > std::int64_t{max_y} - min_y;
        HD_Fill_2DI_Polygon(device, rendition, 3, t, HT_Fill_Nonzero, 1, wider, false);
    }
}

void HD_Fill_2DI_Polygon(HT_Plotter_Device_Data* device, const HT_Rendition& rendition, int count,
                         const HT_DCI_Point* points, int fill_rule, int pen_width, bool along_rows,
                         bool outline_only) {
    const HT_Dot_Routine dot = device->get_routine<HT_Action_Draw_DCI_Dot>();
    if (!dot || !points || count < 1)
        return;
    HT_Polygon_Scan scan(along_rows, window_of(*device));
    if (outline_only)
        scan.add_outline(points, count, pen_width);
    else
        scan.add_interior(points, count, fill_rule);
    // Runs lie in the window, so their points are in the 32-bit range; the loop steps only the
    // coordinate along the run, the host calling the dot action for every pixel it fills.
    const LONG z = points[0].z;
    for (const HT_Scan_Run& run : scan.take_runs()) {
        // The loop below tests for the end only after drawing, so an empty run would step past its
        // last pixel.
        if (run.first > run.last)
            continue;
        const HT_Int_Point first = scan.device_point(run.s, run.first);
        HT_DCI_Point p{first.x, first.y, z};
        LONG& along = along_rows ? p.x : p.y;
        // Testing before the increment keeps t from overflowing when the run ends at the largest
        // LONG.
        for (LONG t = along, last = static_cast<LONG>(run.last);; ++t) {
            along = t;
            dot(device, rendition, p, nullptr);
            if (t == last)
                break;
        }
    }
}

void HD_Standard_Draw_DCI_Image(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                const HT_DCI_Point& point, HT_Shared_Image& image) {
    if (const HT_Pixel_Image* pixels = image.get_pixels())
        HT_Draw_Pixel_Image(*device, rendition, *pixels, HT_Int_Point{point.x, point.y});
}

void HD_Standard_Draw_DCI_Bitonal_Image(HT_Plotter_Device_Data* device,
                                        const HT_Rendition& rendition, const HT_Int_Point& p1,
                                        const HT_Int_Point& p2, LONG stride, const BYTE* bits,
                                        int bitonal_format) {
    const HT_Dot_Routine dot = device->get_routine<HT_Action_Draw_DCI_Dot>();
    if (!dot || !bits)
        return;
    // The corners may come in either order; the first row of bits lands on the greatest y and
    // later rows go down from there.
    const std::int64_t left = std::min(p1.x, p2.x);
    const std::int64_t top = std::max(p1.y, p2.y);
    const std::int64_t width = std::llabs(std::int64_t{p1.x} - p2.x) + 1;
    const std::int64_t rows = std::llabs(std::int64_t{p1.y} - p2.y) + 1;
    // Without a positive stride, rows are packed to whole bytes: 10 columns take 2 bytes.
    const std::int64_t row_bytes = stride > 0 ? stride : (width + 7) / 8;
    const HT_Int_Rectangle window = window_of(*device);
    // Row r lies at y = top - r, so the window's top limits the first row and its bottom the last.
    // With top at 120 and window.top at 100, drawing starts at row 20; an image wholly outside
    // leaves an empty range.
    const std::int64_t first_row = std::max<std::int64_t>(0, top - window.top);
    const std::int64_t last_row = std::min(rows - 1, top - window.bottom);
    const std::int64_t first_column = std::max<std::int64_t>(0, window.left - left);
    const std::int64_t last_column = std::min(width - 1, window.right - left);
    for (std::int64_t row = first_row; row <= last_row; ++row) {
        const BYTE* source = bits + row * row_bytes;
        for (std::int64_t column = first_column; column <= last_column; ++column) {
            // The leftmost pixel is the high bit: column 10 is tested in byte 1 with mask 0x20.
            const bool set = source[column / 8] & (0x80 >> (column % 8));
            const bool light = bitonal_format == HT_Bitonal_Light_On_Dark ? set : !set;
            dot_at(device, dot, rendition, left + column, top - row, 0, light ? &White : &Black);
        }
    }
}
