// Thick dots and filled strips on pages that cross tile edges: what the dots write as whole
// blocks must read back exactly as the pixels the dot rules give, in every colour system, with
// and without a clip region.
#include <heidi/contour_set.h>

#include <algorithm>
#include <memory>

#include "draw/rasterdraw.h"
#include "drawing_page.h"

namespace {

constexpr LONG Indexed = 0, True_Colour = 1, Bitonal = 2;
// Every tile holds 64 rows of 1 KB.
constexpr LONG Tile_Rows = 64;
// The window reaches this far past the tile corner in both directions.
constexpr LONG Margin = 40;

struct Tiled_Case {
    const char* name;
    LONG color_system;
    LONG tile_columns; // page columns of one tile
    DWORD color;
    std::uint32_t value; // what a dot of `color` (palette index 7) stores
};

using Dot_Routine = void (*)(HT_Plotter_Device_Data*, const HT_Rendition&, const HT_DCI_Point&,
                             const DWORD*);

class Tiled_Page : public Drawing_Page, public testing::WithParamInterface<Tiled_Case> {
protected:
    // The window is as wide and high as one tile and the margin: the corner of the first four
    // tiles is at column `corner_column()`, row Tile_Rows.
    void make_tiled_page(LONG resolution, Dot_Routine dot) {
        make_page(GetParam().color_system, resolution, GetParam().tile_columns + Margin,
                  Tile_Rows + Margin);
        device.set_action<HT_Action_Draw_DCI_Dot>(&device, dot);
        rendition.set_color(GetParam().color);
        rendition.set_color_index(7);
    }
    LONG corner_column() const { return GetParam().tile_columns; }
    LONG width() const { return device.m_window_width; }
    LONG height() const { return device.m_window_height; }

    // The pixels a dot at renderer (x, y) writes: the pixel itself, or at 600 dots per inch the
    // block one left of and two above it, moved inward at the window's edges; with a clip region
    // only the pixels inside it.
    Pixel_Set dot_pixels(LONG x, LONG y, LONG resolution, const HT_Contour_Set_Data* clip) const {
        const std::int64_t column = x, row = std::int64_t{height()} - y;
        const bool block = resolution > 400;
        const std::int64_t left = !block                 ? column
                                  : column > width() - 3 ? width() - 3
                                  : column > 0           ? column - 1
                                                         : column;
        const std::int64_t top = block ? std::clamp<std::int64_t>(row - 2, 0, height() - 3) : row;
        const int size = block ? 4 : 1;
        Pixel_Set pixels;
        for (int j = 0; j < size; ++j)
            for (int i = 0; i < size; ++i) {
                const std::int64_t c = left + i, r = top + j;
                if (c >= 0 && (!clip || clip->point_inside(static_cast<float>(c),
                                                           static_cast<float>(height() - r), 0)))
                    pixels.insert({c, r});
            }
        return pixels;
    }

    // Every page pixel written holds the dot's value.
    void expect_written(const Pixel_Set& expected) const {
        const Pixel_Set found = written();
        EXPECT_EQ(found, expected);
        for (const Page_Pixel& p : found)
            ASSERT_EQ(pixel(p.first, p.second), GetParam().value) << p.first << ", " << p.second;
    }
};

// The renderer points of the window whose centres lie inside the triangle or on its outline.
std::vector<HT_DCI_Point> covered(const HT_DCI_Point* t, LONG width, LONG height) {
    const HT_Contour_Set_Data region(
        {{{static_cast<float>(t[0].x), static_cast<float>(t[0].y), 0},
          {static_cast<float>(t[1].x), static_cast<float>(t[1].y), 0},
          {static_cast<float>(t[2].x), static_cast<float>(t[2].y), 0}}});
    const auto [left, right] = std::minmax({t[0].x, t[1].x, t[2].x});
    const auto [bottom, top] = std::minmax({t[0].y, t[1].y, t[2].y});
    std::vector<HT_DCI_Point> points;
    for (LONG x = std::max(left, 0); x <= std::min(right, width); ++x)
        for (LONG y = std::max(bottom, 0); y <= std::min(top, height); ++y)
            if (region.point_inside(static_cast<float>(x), static_cast<float>(y), 0))
                points.push_back({x, y, 0});
    return points;
}

TEST_P(Tiled_Page, BlockDotsAcrossTileEdgesWriteTheirWholeBlock) {
    make_tiled_page(600, raster_plotter_draw_over400dpi_dci_dot);
    // Blocks left of, across and right of the tile column edge, above, across and below the tile
    // row edge.
    for (LONG dx : {-3, -2, 0, 1})
        for (LONG row : {Tile_Rows - 2, Tile_Rows - 1, Tile_Rows + 1, Tile_Rows + 2}) {
            device.m_raster.clear();
            const HT_DCI_Point at{corner_column() + dx, height() - row, 0};
            raster_plotter_draw_over400dpi_dci_dot(&device, rendition, at, nullptr);
            SCOPED_TRACE(testing::Message() << "dot at " << at.x << ", " << at.y);
            expect_written(dot_pixels(at.x, at.y, 600, nullptr));
        }
}

struct Fill_Case {
    const char* name;
    LONG resolution;
    Dot_Routine dot;
    bool clipped;
};

const Fill_Case Fill_Cases[] = {
    {"BlocksWithoutClip", 600, raster_plotter_draw_over400dpi_dci_dot, false},
    {"BlocksClipped", 600, raster_plotter_draw_over400dpi_dci_dot, true},
    {"PixelsWithoutClip", 300, raster_plotter_draw_dci_dot, false},
    {"PixelsClipped", 300, raster_plotter_draw_dci_dot, true},
};

TEST_P(Tiled_Page, AFilledStripReadsBackAsTheDotsOfItsCoveredPixels) {
    for (const Fill_Case& c : Fill_Cases) {
        SCOPED_TRACE(c.name);
        make_tiled_page(c.resolution, c.dot);
        const LONG x = corner_column(), y = height() - Tile_Rows;
        // Two triangles over the tile corner with slanted edges, one reaching past the bottom of
        // the window.
        const HT_DCI_Point strip[4] = {
            {x - 21, y - 15, 0}, {x + 18, y - 50, 0}, {x - 5, y + 17, 0}, {x + 25, y + 12, 0}};
        const auto clip = std::make_shared<HT_Contour_Set_Data>(
            std::vector<std::vector<HT_DC_Point>>{{{x - 10.0f, y - 9.0f, 0},
                                                   {x + 12.0f, y - 9.0f, 0},
                                                   {x + 12.0f, y + 14.0f, 0},
                                                   {x - 10.0f, y + 14.0f, 0}}});
        if (c.clipped)
            rendition.set_clip_region(clip);
        raster_plotter_draw_dci_polytriangle(&device, rendition, 4, strip);
        Pixel_Set expected;
        for (int k = 0; k < 2; ++k)
            for (const HT_DCI_Point& p : covered(strip + k, width(), height())) {
                const Pixel_Set dot =
                    dot_pixels(p.x, p.y, c.resolution, c.clipped ? clip.get() : nullptr);
                expected.insert(dot.begin(), dot.end());
            }
        ASSERT_FALSE(expected.empty());
        expect_written(expected);
        rendition.set_clip_region(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Colours, Tiled_Page,
    testing::Values(Tiled_Case{"Indexed", Indexed, 1024, 0xFF000000, 7},
                    Tiled_Case{"TrueColour", True_Colour, 256, 0xFF102030, 0xFF302010},
                    Tiled_Case{"Bitonal", Bitonal, 8192, 0xFF000000, 1}),
    [](const testing::TestParamInfo<Tiled_Case>& info) { return std::string(info.param.name); });

} // namespace
