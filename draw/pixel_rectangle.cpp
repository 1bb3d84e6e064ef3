/*
 * Turns two window corners into an ordered page rectangle and cuts a row's columns to those the
 * page has.
 */
#include "pixel_rectangle.h"

#include <algorithm>

#include "drawing_action.h"

std::optional<Pixel_Rectangle>
place_pixel_rectangle(const RASTER_Driver& raster, const HT_Int_Point& p1, const HT_Int_Point& p2) {
    if (!in_window(raster, p1.x, p1.y))
        return std::nullopt;
    const auto [left, right] = std::minmax({page_column(raster, p1.x), page_column(raster, p2.x)});
    const auto [top, bottom] = std::minmax({page_row(raster, p1.y), page_row(raster, p2.y)});
    // Both corners belong to the rectangle, hence the + 1: columns 7 and 3 give left 3 and width
    // 5.
    return Pixel_Rectangle{left, top, right - left + 1, bottom - top + 1};
}

Column_Span page_columns(const Raster_Buffer& page, std::int64_t left, std::int64_t count) {
    const std::int64_t first = std::max<std::int64_t>(left, 0);
    const std::int64_t end = std::min<std::int64_t>(left + count, page.width());
    // For left -3, count 10 and a page 5 wide, 3 pixels are skipped and 5 remain from column 0; a
    // row wholly off the page gets count 0.
    return {first - left, first, std::max<std::int64_t>(end - first, 0)};
}
