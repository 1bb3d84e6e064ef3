/*
 * Draws pixel images in three formats: 32-bit colour, 8-bit indices and one bit per pixel. Each
 * action starts the drawing, places the rectangle on the page and then writes row by row. 32-bit
 * rows always pass through a scratch row, because they need page form even without a colour
 * conversion. Index rows do so just when a conversion is on, and otherwise they are copied
 * directly, as bitonal rows are.
 */
#include <heidi/standard_fallbacks.h>

#include <cstring>
#include <memory>
#include <new>

#include "drawing_action.h"
#include "image_conversion.h"
#include "module/error_report.h"
#include "pixel_rectangle.h"
#include "rasterdraw.h"

namespace {

constexpr int Source_Pixel_Bytes = 4;

// Rows copied as they come, in the page's own format.
void copy_rows(RASTER_Driver& raster, const Pixel_Rectangle& rectangle, LONG stride,
               const BYTE* rows) {
    // Callers pass their pointer on unchecked, so an image without data ends here and draws
    // nothing.
    if (!rows)
        return;
    for_each_page_row(raster, rectangle, stride, rows, [&](std::int64_t row, const BYTE* source) {
        raster.m_raster.write_row(rectangle.left, row, rectangle.width, source);
    });
}

// A row of the pixels that land on the page, so that it never outgrows a page row whatever the
// stride claims.
template <typename Pixel>
std::unique_ptr<Pixel[]> scratch_row(const Column_Span& span, const WCHAR* location) {
    // The plain form of new would throw; this one gives null, which becomes the driver's own
    // report. The pixels are uninitialised, so a row must be converted into the buffer before it
    // is written.
    std::unique_ptr<Pixel[]> row(new (std::nothrow) Pixel[static_cast<std::size_t>(span.count)]);
    if (!row)
        raise_report_with_text<HT_Severe_Error>(Rasterdraw_Source, Msg_Device_Initialization,
                                                location, Msg_Memory_Allocation);
    return row;
}

// Requires the conversion to be on and rows to be non-null, which the index action checks. With
// the conversion off, the index map would turn all pixels into 0.
void convert_index8_rows(RASTER_Driver& raster, const Pixel_Rectangle& rectangle, LONG stride,
                         const BYTE* rows) {
    const Column_Span span = page_columns(raster.m_raster, rectangle.left, rectangle.width);
    // No column of the image is on the page, so no buffer is needed.
    if (span.count == 0)
        return;
    const std::unique_ptr<BYTE[]> scratch =
        scratch_row<BYTE>(span, Rasterdraw_Locations::Draw_Index8_Image);
    for_each_page_row(raster, rectangle, stride, rows, [&](std::int64_t row, const BYTE* source) {
        // The source starts after the skipped pixels and the result is written at span.first, so
        // the visible part keeps its place when the image begins left of the page. One buffer
        // serves all rows, as each is written before the next is converted.
        convert_index8_row(raster.m_image_conversion, source + span.skipped, span.count,
                           scratch.get());
        raster.m_raster.write_row(span.first, row, span.count, scratch.get());
    });
}

} // namespace

void raster_plotter_draw_rgb32_image(HT_Plotter_Device_Data* device, const HT_Rendition&,
                                     const HT_Int_Point& p1, const HT_Int_Point& p2, LONG stride,
                                     const BYTE* pixels) {
    RASTER_Driver* raster = start_drawing(device);
    if (!raster)
        return;
    const std::optional<Pixel_Rectangle> rectangle = place_pixel_rectangle(*raster, p1, p2);
    if (!rectangle || !pixels)
        return;
    // A positive stride decides how many pixels a row has, whatever the rectangle's width: 400
    // bytes are 100 pixels. With a zero or negative stride the width is used.
    const std::int64_t count = stride > 0 ? stride / Source_Pixel_Bytes : rectangle->width;
    // Limits that count to the page, which also bounds the scratch row.
    const Column_Span span = page_columns(raster->m_raster, rectangle->left, count);
    if (span.count == 0)
        return;
    const std::unique_ptr<std::uint32_t[]> scratch =
        scratch_row<std::uint32_t>(span, Rasterdraw_Locations::Draw_Rgb32_Image);
    const Image_Conversion& conversion = raster->m_image_conversion;
    for_each_page_row(*raster, *rectangle, stride, pixels,
                      [&](std::int64_t row, const BYTE* source) {
                          // The skipped count is in pixels, so 3 skipped pixels move the source by
                          // 12 bytes. The call is also right with the conversion off, where it
                          // just produces page form.
                          convert_rgb32_row(conversion, source + span.skipped * Source_Pixel_Bytes,
                                            span.count, scratch.get());
                          raster->m_raster.write_row(span.first, row, span.count, scratch.get());
                      });
}

void raster_plotter_draw_index8_image(HT_Plotter_Device_Data* device, const HT_Rendition&,
                                      const HT_Int_Point& p1, const HT_Int_Point& p2, LONG stride,
                                      const BYTE* pixels) {
    RASTER_Driver* raster = start_drawing(device);
    if (!raster)
        return;
    const std::optional<Pixel_Rectangle> rectangle = place_pixel_rectangle(*raster, p1, p2);
    if (!rectangle)
        return;
    // Null pixels take the copy branch, which returns at once.
    if (raster->m_image_conversion.on && pixels)
        convert_index8_rows(*raster, *rectangle, stride, pixels);
    else
        copy_rows(*raster, *rectangle, stride, pixels);
}

void raster_plotter_draw_bitonal_image(HT_Plotter_Device_Data* device,
                                       const HT_Rendition& rendition, const HT_Int_Point& p1,
                                       const HT_Int_Point& p2, LONG stride, const BYTE* bits,
                                       int bitonal_format) {
    RASTER_Driver* raster = start_drawing(device);
    if (!raster)
        return;
    // Rows are copied bit for bit, so their format must be the one set in the renderer options.
    // For another format the library's standard routine takes over with the original arguments.
    if (bitonal_format != raster->get_current_renderer_options().get_bitonal_format()) {
        HD_Standard_Draw_DCI_Bitonal_Image(device, rendition, p1, p2, stride, bits, bitonal_format);
        return;
    }
    // Without a rectangle on the page there is nothing to copy.
    if (const std::optional<Pixel_Rectangle> rectangle = place_pixel_rectangle(*raster, p1, p2))
        copy_rows(*raster, *rectangle, stride, bits);
}
