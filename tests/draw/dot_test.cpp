// The dot actions: where a dot lands on the page, the value it writes in every colour system,
// clip regions, cancellation and colour systems the page has no format for.
#include <heidi/contour_set.h>

#include <memory>

#include "../device/device_fixture.h"
#include "device/module_state.h"
#include "draw/rasterdraw.h"
#include "drawing_page.h"

namespace {

constexpr LONG Indexed = 0, True_Colour = 1, Bitonal = 2;

// A region of a single contour, its four corners listed counterclockwise from the lower left in
// renderer coordinates, where y grows upwards.
std::shared_ptr<const HT_Contour_Set_Data> clip_rectangle(float left, float bottom, float right,
                                                          float top) {
    return std::make_shared<HT_Contour_Set_Data>(std::vector<std::vector<HT_DC_Point>>{
        {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}}});
}

// ---- where dots land

struct Place_Case {
    const char* name;
    // In renderer coordinates, with y upwards, while the expected pixels are page columns and rows
    // counted from the top. So y becomes row H - y: the point (7, 11) is expected at column 7, row
    // H - 11.
    HT_DCI_Point point;
    Pixel_Set expected;
};

class Single_Dot : public Drawing_Page, public testing::WithParamInterface<Place_Case> {};

// A black dot on the white background that make_page sets is a 1 bit on a bitonal page, so it
// stands out from the zero page that written() compares with. Points outside the window must leave
// the set empty; they are not moved to the edge.
TEST_P(Single_Dot, LandsOnItsPagePixelOrNowhere) {
    make_page(Bitonal);
    rendition.set_color(0xFF000000);
    raster_plotter_draw_dci_dot(&device, rendition, GetParam().point, nullptr);
    EXPECT_EQ(written(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, Single_Dot,
    testing::Values(Place_Case{"TopRightCorner", {W, H, 0}, {{W, 0}}},
                    Place_Case{"Origin", {0, 0, 0}, {{0, H}}},
                    Place_Case{"Inside", {7, 11, 3}, {{7, H - 11}}},
                    Place_Case{"RightOfTheWindow", {W + 1, 0, 0}, {}},
                    Place_Case{"AboveTheWindow", {0, H + 1, 0}, {}},
                    Place_Case{"LeftOfTheWindow", {-1, 5, 0}, {}},
                    Place_Case{"BelowTheWindow", {5, -1, 0}, {}},
                    Place_Case{"FarOutside", {-2147483647 - 1, 2147483647, 0}, {}}),
    [](const testing::TestParamInfo<Place_Case>& info) { return std::string(info.param.name); });

class Block_Dot : public Drawing_Page, public testing::WithParamInterface<Place_Case> {};

// A block reaches from one pixel below and left of its point to two above and right: (5, 5) gives
// columns 4 to 7 and rows H - 7 to H - 4. At the right, top and bottom edges it is moved until all
// 16 pixels fit, however far away the point is. On the left it moves by one column at most, so the
// point at x = -2 keeps only columns 0 and 1 of a block spanning -2 to 1.
TEST_P(Block_Dot, FillsAFourByFourBlockMovedInwardAtTheEdges) {
    make_page(Bitonal, 600);
    rendition.set_color(0xFF000000);
    raster_plotter_draw_over400dpi_dci_dot(&device, rendition, GetParam().point, nullptr);
    EXPECT_EQ(written(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, Block_Dot,
    testing::Values(
        Place_Case{"Origin", {0, 0, 0}, page_block(0, H - 3, 3, H)},
        Place_Case{"FiveFive", {5, 5, 0}, page_block(4, H - 7, 7, H - 4)},
        Place_Case{"TopRightCorner", {W, H, 0}, page_block(W - 3, 0, W, 3)},
        Place_Case{"FarRightAndBelow", {W + 50, -50, 0}, page_block(W - 3, H - 3, W, H)},
        Place_Case{"AboveTheWindow", {10, H + 100, 0}, page_block(9, 0, 12, 3)},
        // A block left of column 0 is not written at all.
        Place_Case{"LeftOfTheWindow", {-9, 10, 0}, {}},
        Place_Case{"PartlyLeft", {-2, 10, 0}, page_block(0, H - 12, 1, H - 9)},
        Place_Case{"FarOutside", {2147483647, -2147483647 - 1, 0}, page_block(W - 3, H - 3, W, H)},
        // The ends of the renderer's range, where a 32-bit step of the block's place overflows.
        Place_Case{"FarLeftAndAbove", {-2147483647 - 1, 2147483647, 0}, {}},
        Place_Case{"FarBelow", {5, -2147483647 - 1, 0}, page_block(4, H - 3, 7, H)},
        Place_Case{"FarAbove", {5, 2147483647, 0}, page_block(4, 0, 7, 3)}),
    [](const testing::TestParamInfo<Place_Case>& info) { return std::string(info.param.name); });

// ---- what dots write

struct Value_Case {
    const char* name;
    LONG color_system;
    DWORD back_color;
    DWORD rendition_color;
    BYTE rendition_index;
    // Whether given_color is passed to the dot action; if not, the action gets a null pointer and
    // takes the colour or index from the rendition.
    bool given;
    DWORD given_color;
    // The raw page value in the format of the colour system: a 32-bit pixel, a palette index or a
    // single bit.
    std::uint32_t expected;
};

// On true-colour pages the red and blue bytes change places and the top byte stays, so 0x7F102030
// becomes 0x7F302010. Indexed pages take the rendition's index or the low byte of a given colour,
// 0x78 from 0x12345678. On bitonal pages the bit depends on the background: in front of a black
// one a red dot sets it and a black dot clears it, in front of another colour it is the other way
// round. A given colour wins over the rendition in each system.
const Value_Case Value_Cases[] = {
    // Pure black and white are exchanged on a true-colour page; the top byte goes along.
    {"TrueColourBlack", True_Colour, 0xFFFFFFFF, 0xFF000000, 0, false, 0, 0xFFFFFFFF},
    {"TrueColourWhite", True_Colour, 0xFFFFFFFF, 0xFFFFFFFF, 0, false, 0, 0xFF000000},
    {"TrueColourRed16Green32Blue48", True_Colour, 0xFFFFFFFF, 0x7F102030, 0, false, 0, 0x7F302010},
    {"TrueColourGiven", True_Colour, 0xFFFFFFFF, 0xFF000000, 0, true, 0x00102030, 0x00302010},
    {"IndexedRendition", Indexed, 0xFFFFFFFF, 0xFF000000, 217, false, 0, 217},
    {"IndexedGivenLowByte", Indexed, 0xFFFFFFFF, 0xFF000000, 217, true, 0x12345678, 0x78},
    {"BitonalWhiteBackgroundBlack", Bitonal, 0xFFFFFFFF, 0xFF000000, 0, false, 0, 1},
    {"BitonalWhiteBackgroundRed", Bitonal, 0xFFFFFFFF, 0xFFFF0000, 0, false, 0, 0},
    {"BitonalBlackBackgroundRed", Bitonal, 0xFF000000, 0xFFFF0000, 0, false, 0, 1},
    {"BitonalBlackBackgroundBlack", Bitonal, 0xFF000000, 0x00000000, 0, false, 0, 0},
    // Only the colour bytes count: black with any top byte is black.
    {"BitonalGivenBlackOverridesRed", Bitonal, 0xFF0000FF, 0xFFFF0000, 0, true, 0x12000000, 1},
    {"BitonalGivenRedOverridesBlack", Bitonal, 0xFF0000FF, 0xFF000000, 0, true, 0x00FF0000, 0},
};

using Dot_Routine = void (*)(HT_Plotter_Device_Data*, const HT_Rendition&, const HT_DCI_Point&,
                             const DWORD*);

class Dot_Value : public Drawing_Page, public testing::WithParamInterface<Value_Case> {
protected:
    // Draws one dot at (5, 5) with the given routine and checks the single page pixel `at`, which
    // must be one that the dot covers.
    void draw(Dot_Routine routine, LONG resolution, const Page_Pixel& at) {
        const Value_Case& c = GetParam();
        make_page(c.color_system, resolution);
        // Has to follow make_page, which sets the background to white.
        device.m_back_color = c.back_color;
        rendition.set_color(c.rendition_color);
        rendition.set_color_index(c.rendition_index);
        // The page value is 0 before the dot, so that a dot of value 0 shows as well.
        set_pixel(at.first, at.second, c.expected == 0 ? 1 : 0);
        routine(&device, rendition, {5, 5, 0}, c.given ? &c.given_color : nullptr);
        EXPECT_EQ(pixel(at.first, at.second), c.expected);
    }
};

TEST_P(Dot_Value, SinglePixel) {
    // The dot (5, 5) itself, with its row counted from the top.
    draw(raster_plotter_draw_dci_dot, 300, {5, H - 5});
}

TEST_P(Dot_Value, FourByFourBlock) {
    // The top right pixel of the block, which covers columns 4 to 7 and rows H - 7 to H - 4. It is
    // the one farthest from the point.
    draw(raster_plotter_draw_over400dpi_dci_dot, 600, {7, H - 7});
}

INSTANTIATE_TEST_SUITE_P(Colours, Dot_Value, testing::ValuesIn(Value_Cases),
                         [](const testing::TestParamInfo<Value_Case>& info) {
                             return std::string(info.param.name);
                         });

// ---- clip regions

using Dot_Clip = Drawing_Page;

TEST_F(Dot_Clip, SinglePixelOutsideTheRegionIsDropped) {
    make_page(Bitonal);
    rendition.set_clip_region(clip_rectangle(10, 10, 20, 20));
    // One column on either side of the left and the right border, at a height well inside the
    // region.
    for (LONG x : {9, 10, 20, 21})
        raster_plotter_draw_dci_dot(&device, rendition, {x, 15, 0}, nullptr);
    // The region's border belongs to it.
    EXPECT_EQ(written(), (Pixel_Set{{10, H - 15}, {20, H - 15}}));
}

TEST_F(Dot_Clip, BlockKeepsOnlyItsPixelsInsideTheRegion) {
    make_page(True_Colour, 600);
    rendition.set_color(0xFF000000);
    // The block of (10, 10) covers columns 9 to 12 and renderer rows 9 to 12.
    rendition.set_clip_region(clip_rectangle(11, 0, 100, 10));
    raster_plotter_draw_over400dpi_dci_dot(&device, rendition, {10, 10, 0}, nullptr);
    // The region spans columns 11 to 100 and renderer rows 0 to 10. Of the block that leaves
    // columns 11 and 12 and renderer rows 9 and 10, which are page rows H - 10 and H - 9.
    EXPECT_EQ(written(), page_block(11, H - 10, 12, H - 9));
}

TEST_F(Dot_Clip, RegionWithoutPointsKeepsNothing) {
    make_page(Bitonal, 600);
    // One contour without points: a region is set, but nothing lies inside it. This differs from a
    // null region, which does not clip.
    rendition.set_clip_region(
        std::make_shared<HT_Contour_Set_Data>(std::vector<std::vector<HT_DC_Point>>{{}}));
    raster_plotter_draw_dci_dot(&device, rendition, {5, 5, 0}, nullptr);
    raster_plotter_draw_over400dpi_dci_dot(&device, rendition, {5, 5, 0}, nullptr);
    EXPECT_TRUE(written().empty());
}

// ---- preamble and failures

using Dot_Preamble = Drawing_Page;

TEST_F(Dot_Preamble, MakesTheDeviceCurrent) {
    make_page(Bitonal);
    Current_Device = nullptr;
    // A point right of the window: the device must become current even when the dot itself is
    // dropped.
    raster_plotter_draw_dci_dot(&device, rendition, {W + 5, 0, 0}, nullptr);
    EXPECT_EQ(Current_Device, &device);
    Current_Device = nullptr;
    raster_plotter_draw_over400dpi_dci_dot(&device, rendition, {0, 0, 0}, nullptr);
    EXPECT_EQ(Current_Device, &device);
}

TEST_F(Dot_Preamble, CancellationReleasesThePageAndLaterDotsDrawNothing) {
    make_page(Bitonal, 600);
    device.m_plot_status = &status;
    // The first dot is still drawn; the query made by the second one reports the cancellation.
    status.cancel_after(1);
    raster_plotter_draw_dci_dot(&device, rendition, {1, 1, 0}, nullptr);
    EXPECT_EQ(written(), (Pixel_Set{{1, H - 1}}));
    raster_plotter_draw_over400dpi_dci_dot(&device, rendition, {5, 5, 0}, nullptr);
    // Cancelling gives up the whole page, including the dot already drawn, so there is neither an
    // image nor a context left to write to.
    EXPECT_EQ(device.m_raster.image(), nullptr);
    EXPECT_EQ(device.m_raster.context(), nullptr);
    raster_plotter_draw_dci_dot(&device, rendition, {2, 2, 0}, nullptr);
    EXPECT_EQ(Current_Device, &device);
    // Three dots, three queries: the last dot asks as well, although its page is already gone.
    EXPECT_EQ(status.get_cancel_query_count(), 3);
}

TEST_F(Dot_Preamble, NoPageImageNoWrite) {
    // The fields are set by hand because make_page would create an image. With a valid system and
    // (1, 1) inside the window, the missing image is the only reason for not drawing.
    device.m_color_system = True_Colour;
    device.m_window_width = W;
    device.m_window_height = H;
    raster_plotter_draw_dci_dot(&device, rendition, {1, 1, 0}, nullptr);
    raster_plotter_draw_over400dpi_dci_dot(&device, rendition, {1, 1, 0}, nullptr);
    EXPECT_EQ(device.m_raster.image(), nullptr);
}

struct Invalid_Case {
    const char* name;
    Dot_Routine routine;
    // The function name that the error report must carry, which differs between the two routines.
    const char16_t* location;
};

class Dot_Invalid_System : public Drawing_Page, public testing::WithParamInterface<Invalid_Case> {};

TEST_P(Dot_Invalid_System, IsASevereErrorAndWritesNothing) {
    make_page(True_Colour, 600);
    // Changed only after the page exists, so the routine meets a real 32-bit image together with a
    // system that has no format.
    device.m_color_system = 3;
    expect_report(
        [&] {
            GetParam().routine(&device, rendition, {5, 5, 0}, nullptr);
        },
        {true, 102, GetParam().location, Invalid_Color_System_Text, Rasterdraw_Stamp});
    // pixel() chooses its accessor by the colour system, so the system has to match the 32-bit
    // page again before written() reads it.
    device.m_color_system = True_Colour;
    EXPECT_TRUE(written().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Routines, Dot_Invalid_System,
    testing::Values(Invalid_Case{"Single", raster_plotter_draw_dci_dot,
                                 u"raster_plotter_draw_dci_dot"},
                    Invalid_Case{"Block", raster_plotter_draw_over400dpi_dci_dot,
                                 u"raster_plotter_draw_over400dpi_dci_dot"}),
    [](const testing::TestParamInfo<Invalid_Case>& info) { return std::string(info.param.name); });

} // namespace
