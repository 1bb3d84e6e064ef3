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
// and two above the dot, moved inward where the block would leave the window. A block left of
// the page writes nothing wherever it lies, so its left column is kept within a block of the
// page, which leaves both in the 32-bit range.
struct Block_Corner {
    int left;
    int top;
};

Block_Corner far_block_corner(const RASTER_Driver& raster, std::int64_t x, std::int64_t y) {
    const std::int64_t last_left = std::int64_t{raster.m_window_width} - (Block_Size - 1);
    const std::int64_t last_top = std::int64_t{raster.m_window_height} - (Block_Size - 1);
    const std::int64_t left = x > last_left ? last_left : x > 0 ? x - 1 : x;
    const std::int64_t top = std::max<std::int64_t>(std::min(y - 2, last_top), 0);
    return {static_cast<int>(std::max<std::int64_t>(left, -Block_Size)), static_cast<int>(top)};
}

// The same in 32 bits for the renderer point (x, y), unless a step leaves that range: the host
// calls the dot action for every pixel it fills.
Block_Corner block_corner(const RASTER_Driver& raster, LONG x, LONG y) {
    int column = 0;
    int flipped = 0;
    int top = 0;
    if (__builtin_add_overflow(x, raster.m_origin_x, &column) ||
        __builtin_add_overflow(y, raster.m_origin_y, &flipped) ||
        __builtin_sub_overflow(raster.m_window_height - 2, flipped, &top) || column < -Block_Size)
        [[unlikely]]
        return far_block_corner(raster, page_column(raster, x), page_row(raster, y));
    const int last_left = raster.m_window_width - (Block_Size - 1);
    const int last_top = raster.m_window_height - (Block_Size - 1);
    const int left = column > last_left ? last_left : column > 0 ? column - 1 : column;
    return {left, std::max(std::min(top, last_top), 0)};
}

// Out of line, so that the unclipped block, which every pixel of a fill costs, keeps its registers
// for itself.
[[gnu::noinline]] void draw_clipped_block(RASTER_Driver& raster, const HT_Rendition& rendition,
                                          Block_Corner corner, LONG z, std::uint32_t value) {
    const std::int64_t height = raster.m_window_height;
    for (int j = 0; j < Block_Size; ++j)
        for (int i = 0; i < Block_Size; ++i) {
            const std::int64_t column = std::int64_t{corner.left} + i;
            const std::int64_t row = std::int64_t{corner.top} + j;
            if (!clipped_away(rendition, column, height - row, z))
                write_dot(raster, column, row, value);
        }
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
    const std::int64_t column = page_column(*raster, point.x);
    const std::int64_t row = page_row(*raster, point.y);
    if (raster->m_raster.contains(column, row))
        raster->m_raster.write_dot_block(static_cast<int>(column), static_cast<int>(row), 1, value);
}

void raster_plotter_draw_over400dpi_dci_dot(HT_Plotter_Device_Data* device,
                                            const HT_Rendition& rendition,
                                            const HT_DCI_Point& point, const DWORD* color) {
    RASTER_Driver* raster = start_drawing(device);
    if (!raster)
        return;
    const std::uint32_t value =
        dot_value(*raster, rendition, color, Rasterdraw_Locations::Draw_Over400dpi_Dci_Dot);
    const Block_Corner corner = block_corner(*raster, point.x, point.y);
    if (rendition.get_clip_region()) [[unlikely]]
        draw_clipped_block(*raster, rendition, corner, point.z, value);
    else
        raster->m_raster.write_dot_block(corner.left, corner.top, Block_Size, value);
}
