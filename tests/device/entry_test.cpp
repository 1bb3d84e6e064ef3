// The device as HD_Create_Plotter_Device hands it to the host, before any configuration.
#include <heidi/census.h>

#include <memory>

#include "device_fixture.h"
#include "draw/rasterdraw.h"

// Declared by hand with C linkage, the way a host finds the entry by its plain name. The return
// type is the base class, so the tests see the device through the host's interface.
extern "C" HT_Plotter_Device_Data* HD_Create_Plotter_Device();

namespace {

using Device_Entry = Census_Test;

// The unique_ptr deletes the driver through the base class pointer. The count of 1 shows that the
// entry creates a single device and no helper device beside it.
TEST_F(Device_Entry, CreatesARasterDriverTheCallerDeletes) {
    std::unique_ptr<HT_Plotter_Device_Data> created(HD_Create_Plotter_Device());
    ASSERT_NE(dynamic_cast<RASTER_Driver*>(created.get()), nullptr);
    EXPECT_EQ(HT_Census::live("HT_Plotter_Device_Data"), 1);
}

TEST_F(Device_Entry, StartsWithTheRendererOptionsOfAnUnconfiguredPage) {
    std::unique_ptr<HT_Plotter_Device_Data> device(HD_Create_Plotter_Device());
    // Compares addresses, not contents: before a configuration the current and the desired options
    // are one object.
    EXPECT_EQ(&device->get_renderer_options(), &device->get_desired_renderer_options());
    const HT_Renderer_Options& options = device->get_renderer_options();
    EXPECT_EQ(options.get_buffer_depth(), 8);
    EXPECT_DOUBLE_EQ(options.get_pixel_aspect(), 1.0);
    EXPECT_EQ(options.get_window_origin().x, 0);
    EXPECT_EQ(options.get_window_origin().y, 0);
    // Placeholder extents for a page that is not known yet; establish_configuration replaces them
    // with the real window size.
    EXPECT_EQ(options.get_window_size().width, 32767);
    EXPECT_EQ(options.get_window_size().height, 32767);
    EXPECT_EQ(device->get_device_features(), 0);
}

// With the standard actions off, the drawing routines come from the driver, and each entry must
// name the device as its owner.
TEST_F(Device_Entry, InstallsTheClearActionWithTheStandardActionsOff) {
    std::unique_ptr<HT_Plotter_Device_Data> device(HD_Create_Plotter_Device());
    EXPECT_FALSE(device->get_standard_actions());
    const HT_Action_Entry clear = device->get_action(HT_Action_Clear_Drawing_Buffer);
    EXPECT_EQ(clear.owner, device.get());
    EXPECT_EQ(clear.routine,
              reinterpret_cast<HT_Action_Routine>(raster_plotter_clear_drawing_buffer));
    EXPECT_EQ(clear.data, nullptr);
    EXPECT_TRUE(clear.enabled);
}

// Pairs an action index with its routine in the table's generic pointer type, so routines of
// different signatures fit in one list.
struct Installed_Case {
    int index;
    HT_Action_Routine routine;
};

TEST_F(Device_Entry, InstallsTheDrawingActionsOfThePrimitives) {
    std::unique_ptr<HT_Plotter_Device_Data> device(HD_Create_Plotter_Device());
    // The dot routine here is the single pixel one. Establishing a page above 400 dpi puts the
    // over400dpi routine in the same entry, so this holds for the fresh device only.
    const Installed_Case installed[] = {
        {HT_Action_Draw_DCI_Dot, reinterpret_cast<HT_Action_Routine>(raster_plotter_draw_dci_dot)},
        {HT_Action_Draw_DCI_Polytriangle,
         reinterpret_cast<HT_Action_Routine>(raster_plotter_draw_dci_polytriangle)},
        {HT_Action_Draw_DC_Image,
         reinterpret_cast<HT_Action_Routine>(raster_plotter_draw_dc_image)},
        {HT_Action_Draw_DCI_Image,
         reinterpret_cast<HT_Action_Routine>(raster_plotter_draw_dci_image)},
    };
    // The action index is added to each message because the four entries run through the same
    // checks.
    for (const Installed_Case& c : installed) {
        const HT_Action_Entry entry = device->get_action(c.index);
        EXPECT_EQ(entry.owner, device.get()) << "action " << c.index;
        EXPECT_EQ(entry.routine, c.routine) << "action " << c.index;
        EXPECT_EQ(entry.data, nullptr) << "action " << c.index;
        EXPECT_TRUE(entry.enabled) << "action " << c.index;
    }
    // The image actions belong to the colour system, which the definition brings.
    for (int index : {HT_Action_Draw_DCI_RGB32_Image, HT_Action_Draw_DCI_Index8_Image,
                      HT_Action_Draw_DCI_Bitonal_Image})
        EXPECT_FALSE(device->get_action(index).enabled) << "action " << index;
}

TEST_F(Device_Entry, StartValuesOfTheMembers) {
    // Built directly as a RASTER_Driver, since the entry point returns the base class, which does
    // not give access to these members.
    RASTER_Driver device;
    EXPECT_EQ(device.m_image_stamp, 1);
    EXPECT_EQ(device.m_image_parameters[0], 3);
    EXPECT_EQ(device.m_image_parameters[1], 3);
    EXPECT_EQ(device.m_image_parameters[2], 3);
    EXPECT_FALSE(device.m_plotter_io);
    EXPECT_EQ(device.m_plot_status, nullptr);
    EXPECT_EQ(device.m_raster.image(), nullptr);
    // At 0 the page record carries no pointer to the printer's reply; fill_page_settings sets one
    // when the value is 1.
    EXPECT_EQ(device.m_printer_info_valid, 0);
}

} // namespace
