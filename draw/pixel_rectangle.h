// Where a pixel rectangle of the renderer lands on the page: its corners mapped to page pixels
// and ordered, source row i on page row top + i.
#pragma once

#include <heidi/geometry.h>

#include <cstdint>
#include <optional>

#include "device/raster.h"

struct Pixel_Rectangle {
    std::int64_t left;
    std::int64_t top;
    std::int64_t width;
    std::int64_t rows;
};

// Nothing when the first corner lies outside the window; the second corner is not tested, so
// the rectangle may reach past the page.
std::optional<Pixel_Rectangle>
place_pixel_rectangle(const RASTER_Driver& raster, const HT_Int_Point& p1, const HT_Int_Point& p2);

// The part of a row of `count` pixels from page column `left` that lies on the page: `skipped`
// pixels left of it, then `count` pixels from column `first`.
struct Column_Span {
    std::int64_t skipped;
    std::int64_t first;
    std::int64_t count;
};

Column_Span page_columns(const Raster_Buffer& page, std::int64_t left, std::int64_t count);

// The source rows in page order: row i starts `stride` bytes after row i - 1 (the stride may be
// 0 or negative: one row repeated, or rows stored bottom-up). Rows off the page are passed over
// without being read.
template <typename Write_Row>
void for_each_page_row(const RASTER_Driver& raster, const Pixel_Rectangle& rectangle, LONG stride,
                       const BYTE* first_row, Write_Row&& write_row) {
    const std::int64_t first = std::max<std::int64_t>(0, -rectangle.top);
    const std::int64_t end = std::min<std::int64_t>(
        rectangle.rows, std::int64_t{raster.m_raster.height()} - rectangle.top);
    for (std::int64_t i = first; i < end; ++i)
        write_row(rectangle.top + i, first_row + static_cast<std::ptrdiff_t>(i * stride));
}
