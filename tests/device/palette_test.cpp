// spd_initialize_palette: the colour system of the selected entry, the palette the renderer maps
// colours into, and the band colours of indexed pages.
#include <heidi/color_cube.h>

#include "device/module_state.h"
#include "device_fixture.h"
#include "draw/rasterdraw.h"

namespace {

// Each test configures a page with one colour system, then reads what the device holds afterwards.
// Band_Color_Table is not a member of the fixture, so entries written by one test would still be
// there in the next. Filling it with -1, which no colour byte can be, tells untouched entries from
// written ones.
class Palette : public Device_Test {
protected:
    void SetUp() override {
        Device_Test::SetUp();
        for (auto& entry : Band_Color_Table)
            entry[0] = entry[1] = entry[2] = -1;
    }

    // The item holds red in its low byte: 0x00332211 is red 0x11, green 0x22, blue 0x33, which the
    // palette holds as 0xFF112233. Three different channels make a swapped order show.
    void configure_system(LONG color_system, LONG back_color = 0x00332211) {
        Page_Setup page;
        page.color_system = color_system;
        configure(page, {long_item(u"RASTER_RGB_Back_Color", back_color)});
    }
};

// The multiplication copies the level into all three colour bytes, so 7 gives 0xFF070707. Levels
// must stay within 0 to 255, since a larger one carries into the next byte.
DWORD grey(int level) {
    return 0xFF000000u | static_cast<DWORD>(level) * 0x010101u;
}

// Entries 217 to 255: 0, 7, 14, ... 252, then white twice.
void expect_grey_ramp(const HT_Palette& palette) {
    // The loop ends at entry 252 with level 245. Entry 253 takes the last step, 7 * 36 = 252; one
    // more would give 259, which does not fit a byte.
    for (int i = 0; i <= 35; ++i)
        EXPECT_EQ(palette.get_entry(217 + i), grey(7 * i)) << "entry " << 217 + i;
    EXPECT_EQ(palette.get_entry(253), grey(252));
    EXPECT_EQ(palette.get_entry(254), grey(255));
    EXPECT_EQ(palette.get_entry(255), grey(255));
}

TEST_F(Palette, IndexedHoldsBackgroundCubeAndGreyRamp) {
    configure_system(HT_Res_Color_Mem_Entry::Indexed_Color);
    EXPECT_EQ(device->m_color_system, 0);
    const HT_Palette& palette = device->m_palette;
    // The background is kept red first; the palette holds it blue first.
    EXPECT_EQ(palette.get_entry(0), 0xFF112233u);
    // Six levels per channel give 216 colours. The background takes entry 0, so cube colour i - 1
    // sits in entry i, and 1 + 216 + 39 greys fill all 256 entries.
    const HT_Color_Cube cube(HT_Int_RGB(6, 6, 6), 1.0f, 1);
    for (int i = 1; i <= 216; ++i)
        EXPECT_EQ(palette.get_entry(i), cube.get_color(i - 1)) << "entry " << i;
    expect_grey_ramp(palette);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(palette.get_use_count(i), 1) << "entry " << i;

    const HT_Renderer_Options& options = device->get_current_renderer_options();
    EXPECT_EQ(options.get_color_system(), 0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(options.get_palette().get_entry(i), palette.get_entry(i)) << "entry " << i;
}

TEST_F(Palette, IndexedBandColoursCopyThePalette) {
    configure_system(HT_Res_Color_Mem_Entry::Indexed_Color);
    for (int i = 0; i < 256; ++i) {
        const DWORD colour = device->m_palette.get_entry(i);
        const int expected[3] = {static_cast<int>(colour >> 16 & 0xFF),
                                 static_cast<int>(colour >> 8 & 0xFF),
                                 static_cast<int>(colour & 0xFF)};
        for (int channel = 0; channel < 3; ++channel)
            ASSERT_EQ(Band_Color_Table[i][channel], expected[channel]) << "entry " << i;
    }
    // Fixed values back up the loop, which would also pass if palette and table shared an error.
    // Entry 216 is the last cube colour and 217 the black start of the ramp.
    EXPECT_EQ(Band_Color_Table[0][0], 0x11);
    EXPECT_EQ(Band_Color_Table[0][2], 0x33);
    EXPECT_EQ(Band_Color_Table[217][0], 0);
    EXPECT_EQ(Band_Color_Table[216][1], 255);
}

TEST_F(Palette, BitonalHasNoCubeAndLeavesTheBandColours) {
    configure_system(HT_Res_Color_Mem_Entry::Bitonal);
    EXPECT_EQ(device->m_color_system, 2);
    const HT_Palette& palette = device->m_palette;
    EXPECT_EQ(palette.get_entry(0), 0xFF112233u);
    // Without a cube these entries are wholly 0, top byte included, while the background and the
    // ramp stay at the same indices as in the indexed palette.
    for (int i = 1; i <= 216; ++i) {
        EXPECT_EQ(palette.get_entry(i), 0u) << "entry " << i;
        EXPECT_EQ(palette.get_use_count(i), 0) << "entry " << i;
    }
    expect_grey_ramp(palette);
    EXPECT_EQ(device->get_current_renderer_options().get_palette().get_entry(0), 0xFF112233u);
    for (const auto& entry : Band_Color_Table)
        ASSERT_EQ(entry[0], -1);
}

TEST_F(Palette, TrueColourBuildsNone) {
    // The indexed page comes first so that the device has a full palette for the true colour page
    // to empty.
    configure_system(HT_Res_Color_Mem_Entry::Indexed_Color);
    configure_system(HT_Res_Color_Mem_Entry::True_Color);
    EXPECT_EQ(device->m_color_system, 1);
    EXPECT_TRUE(device->m_palette.is_empty());
    EXPECT_EQ(device->get_current_renderer_options().get_color_system(), 1);
}

struct Image_Action_Case {
    LONG color_system;
    int index;
    HT_Action_Routine routine;
};

TEST_F(Palette, InstallsTheImageActionOfTheColourSystem) {
    const Image_Action_Case cases[] = {
        {HT_Res_Color_Mem_Entry::Indexed_Color, HT_Action_Draw_DCI_Index8_Image,
         reinterpret_cast<HT_Action_Routine>(raster_plotter_draw_index8_image)},
        {HT_Res_Color_Mem_Entry::True_Color, HT_Action_Draw_DCI_RGB32_Image,
         reinterpret_cast<HT_Action_Routine>(raster_plotter_draw_rgb32_image)},
        {HT_Res_Color_Mem_Entry::Bitonal, HT_Action_Draw_DCI_Bitonal_Image,
         reinterpret_cast<HT_Action_Routine>(raster_plotter_draw_bitonal_image)},
    };
    for (const Image_Action_Case& c : cases) {
        // A new driver for each case keeps an action enabled by the previous colour system from
        // showing up in the checks below.
        device = std::make_unique<Test_Driver>();
        configure_system(c.color_system);
        for (const Image_Action_Case& other : cases) {
            const HT_Action_Entry entry = device->get_action(other.index);
            EXPECT_EQ(entry.enabled, other.index == c.index)
                << "colour system " << c.color_system << ", action " << other.index;
        }
        const HT_Action_Entry entry = device->get_action(c.index);
        EXPECT_EQ(entry.routine, c.routine) << "colour system " << c.color_system;
        EXPECT_EQ(entry.owner, device.get());
        EXPECT_EQ(entry.data, nullptr);
    }
}

TEST_F(Palette, UnknownColourSystemIsASevereError) {
    Page_Setup page;
    page.color_system = 3;
    expect_report([&] { configure(page); }, {true, 102, u"raster_plotter_draw_dci_dot",
                                             Invalid_Color_System_Text, Raster_Stamp});
    // The known systems give 0, 1 and 2 here. The unknown value is stored as well, even though it
    // is reported.
    EXPECT_EQ(device->m_color_system, 3);
}

} // namespace
