// The clear-drawing-buffer action as the renderer calls it through the device's action table.
#include <gtest/gtest.h>

#include "../device/device_fixture.h"
#include "device/module_state.h"
#include "draw/rasterdraw.h"

namespace {

// One page format to clear: the colour system the action sees and the image kind that the page is
// created with, which have to agree.
struct Clear_Case {
    LONG color_system;
    int kind;
};

class Clear_Action : public testing::TestWithParam<Clear_Case> {
protected:
    void clear() {
        // Looked up in the action table, not called by name, so the test also covers the
        // registration of the action.
        auto routine = device.get_routine<HT_Action_Clear_Drawing_Buffer>();
        // A fatal assertion returns only from this helper; the test body would go on to its own
        // checks.
        ASSERT_NE(routine, nullptr);
        routine(&device);
    }
    RASTER_Driver device;
};

TEST_P(Clear_Action, TurnsThePageBackToWhitePaper) {
    const Clear_Case& c = GetParam();
    device.m_color_system = c.color_system;
    device.m_raster.create_image(40, 70, c.kind, 3);
    Atil::ImageContext& context = *device.m_raster.context();
    // The last column and row of the 40 by 70 image. Writing in all three pixel widths lets one
    // test body serve every page kind.
    context.put1(39, 69, 1);
    context.put8(39, 69, 7);
    context.put32(39, 69, 0x01020304);
    // Reset so that the check below shows the action itself setting the current device.
    Current_Device = nullptr;
    clear();
    EXPECT_EQ(Current_Device, &device);
    EXPECT_EQ(context.get1(39, 69) + context.get8(39, 69) + context.get32(39, 69), 0u);
    // The page takes drawing again after the clear.
    context.put1(0, 0, 1);
    context.put8(0, 0, 5);
    context.put32(0, 0, 5);
    EXPECT_NE(context.get1(0, 0) + context.get8(0, 0) + context.get32(0, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Systems, Clear_Action,
                         testing::Values(Clear_Case{0, Raster_Buffer::Kind_8_Bit},
                                         Clear_Case{1, Raster_Buffer::Kind_32_Bit},
                                         Clear_Case{2, Raster_Buffer::Kind_1_Bit}),
                         [](const testing::TestParamInfo<Clear_Case>& info) {
                             return "ColorSystem" + std::to_string(info.param.color_system);
                         });

TEST(Clear_Action_Without_Image, OnlyMakesTheDeviceCurrent) {
    RASTER_Driver device;
    Current_Device = nullptr;
    // No image was created, so the action has to cope with a page that does not exist.
    raster_plotter_clear_drawing_buffer(&device);
    EXPECT_EQ(Current_Device, &device);
    EXPECT_EQ(device.m_raster.image(), nullptr);
}

TEST(Clear_Action_Invalid, ColourSystemIsASevereError) {
    RASTER_Driver device;
    // The valid systems are 0 to 2; 3 is the first value past them.
    device.m_color_system = 3;
    device.m_raster.create_image(4, 4, Raster_Buffer::Kind_32_Bit, 3);
    expect_report([&] { raster_plotter_clear_drawing_buffer(&device); },
                  {true, 102, u"raster_plotter_clear_drawing_buffer", Invalid_Color_System_Text,
                   Rasterdraw_Stamp});
    // The device is expected to be current even when the action ends in an error.
    EXPECT_EQ(Current_Device, &device);
}

} // namespace
