#include <algorithm>
#include <cstdint>

#include "dot_value.h"
#include "drawing_action.h"
#include "module/error_sources.h"
#include "rasterdraw.h"

namespace {

constexpr int Block_Size = 4;

bool clipped_away(const HT_Rendition& rendition, std::int64_t x, std::int64_t y, LONG z) {
    const HT_Contour_Set_Data* clip = rendition.get_clip_region();
    return clip &&
           !clip->point_inside(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// The top-left page pixel of the block of a dot at page column x, page row y: one pixel left of
// and two above the dot, moved inward where the block would leave the window.
struct Block_Corner {
    std::int64_t left;
    std::int64_t top;
};

Block_Corner block_corner(const RASTER_Driver& raster, std::int64_t x, std::int64_t y) {
    const std::int64_t last_left = std::int64_t{raster.m_window_width} - (Block_Size - 1);
    const std::int64_t last_top = std::int64_t{raster.m_window_height} - (Block_Size - 1);
    const std::int64_t left = x > last_left ? last_left : x > 0 ? x - 1 : x;
    const std::int64_t top = std::max<std::int64_t>(std::min(y - 2, last_top), 0);
    return {left, top};
}

} // namespace

void raster_plotter_draw_dci_dot(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                 const HT_DCI_Point& point, const DWORD* color) {
    RASTER_Driver* raster = start_drawing(device);
    if (!raster || !in_window(*raster, point.x, point.y) ||
        clipped_away(rendition, point.x, point.y, point.z))
        return;
    const std::uint32_t value =
        dot_value(*raster, rendition, color, Rasterdraw_Locations::Draw_Dci_Dot);
    raster->m_raster.write_dot_block(page_column(*raster, point.x), page_row(*raster, point.y), 1,
                                     value);
}

void raster_plotter_draw_over400dpi_dci_dot(HT_Plotter_Device_Data* device,
                                            const HT_Rendition& rendition,
                                            const HT_DCI_Point& point, const DWORD* color) {
    RASTER_Driver* raster = start_drawing(device);
    if (!raster)
        return;
    const std::uint32_t value =
        dot_value(*raster, rendition, color, Rasterdraw_Locations::Draw_Over400dpi_Dci_Dot);
    const Block_Corner corner =
        block_corner(*raster, page_column(*raster, point.x), page_row(*raster, point.y));
    if (!rendition.get_clip_region()) {
        raster->m_raster.write_dot_block(corner.left, corner.top, Block_Size, value);
        return;
    }
    const std::int64_t height = raster->m_window_height;
    for (int j = 0; j < Block_Size; ++j)
        for (int i = 0; i < Block_Size; ++i) {
            const std::int64_t column = corner.left + i;
            const std::int64_t row = corner.top + j;
            if (!clipped_away(rendition, column, height - row, point.z))
                write_dot(*raster, column, row, value);
        }
}
