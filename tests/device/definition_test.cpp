// The device's own definition, its plotter I/O and the reports of the configuring operations.
#include <heidi/host_faults.h>

#include <memory>

#include "definition/rasterpldef.h"
#include "device/module_state.h"
#include "device_fixture.h"
#include "test_case_name.h"

namespace {

using Device_Definition = Device_Test;

// Gives RASTER_Driver definitions built by make_source and checks what it holds afterwards, which
// report it raises when a definition cannot be taken over, and how its plotter I/O follows the
// error handler. The tests set the error handler before the definition, because the reports go
// through it, and expect_report runs the calls that must fail. A source without one of its parts,
// an empty source and a failed copy share the single report defined here, so a change to its id or
// texts affects them together.
const Expected_Report No_Definition{false, 101, u"RASTER_Driver::set_error_handler", u"raster",
                                    Raster_Stamp};

TEST_F(Device_Definition, HoldsItsOwnCopyOfTheSourceParts) {
    HT_Smart_Pointer<HT_Plotter_Definition> source =
        make_source(Page_Setup{}, {long_item(u"Device_ID", 4)});
    HT_Shoebox shoebox;
    shoebox.set_plot_file_name(u"/tmp/plot.prn");
    source->set_shoebox(&shoebox);
    device->set_error_handler(handler);
    device->set_plotter_definition(source);

    HT_Plotter_Definition* held = device->held_definition();
    ASSERT_NE(dynamic_cast<HT_RASTER_Plotter_Definition*>(held), nullptr);
    // Differing addresses show that the parts were copied; the plot file name and the Device_ID
    // item checked below show that their content came along.
    EXPECT_NE(held->get_plotter_configuration().get(), source->get_plotter_configuration().get());
    EXPECT_NE(held->get_plotter_capabilities().get(), source->get_plotter_capabilities().get());
    EXPECT_NE(held->get_meta_capabilities().get(), source->get_meta_capabilities().get());
    EXPECT_EQ(held->get_shoebox()->get_plot_file_name(), HT_String(u"/tmp/plot.prn"));
    ASSERT_TRUE(
        held->get_plotter_configuration()->get_custom_configuration()->find_item(u"Device_ID"));
    // The handler is the exception to the copying: the held definition refers to the very object
    // that was given to the device.
    EXPECT_EQ(held->get_error_handler().get(), handler.get());
}

TEST_F(Device_Definition, DriverDirectoryIsTheApplicationsDrvFolder) {
    // The buffer is global and may still hold the right folder from an earlier test, so its first
    // character is spoilt to prove that configure writes it anew.
    g_driver_directory[0] = u'X';
    configure(Page_Setup{});
    WCHAR path[2048];
    GetModuleFileNameW(nullptr, path, 2048);
    WCHAR drive[_MAX_DRIVE], dir[_MAX_DIR];
    _wsplitpath(path, drive, dir, nullptr, nullptr);
    // The dir part of _wsplitpath keeps its closing backslash, so the folder name is appended
    // directly: C:\app\test.exe gives C:\app\drv\.
    EXPECT_EQ(std::u16string(g_driver_directory), std::u16string(drive) + dir + u"drv\\");
}

TEST_F(Device_Definition, GetPlotterDefinitionIsAFreshDriverDefinition) {
    configure(Page_Setup{}, {long_item(u"Device_ID", 4)});
    // The caller owns the returned definition; without the unique_ptr it would stay alive and fail
    // the census check.
    std::unique_ptr<HT_Plotter_Definition> fresh(device->get_plotter_definition());
    ASSERT_NE(dynamic_cast<HT_RASTER_Plotter_Definition*>(fresh.get()), nullptr);
    EXPECT_NE(fresh.get(), device->held_definition());
    // Built from the capability file, not from the configured definition.
    EXPECT_FALSE(
        fresh->get_plotter_configuration()->get_custom_configuration()->find_item(u"Device_ID"));
}

TEST_F(Device_Definition, SourceWithoutMetaCapabilitiesIsRefused) {
    HT_Smart_Pointer<HT_Plotter_Definition> source = make_source(Page_Setup{});
    source->set_meta_capabilities(nullptr);
    device->set_error_handler(handler);
    expect_report([&] { device->set_plotter_definition(source); }, No_Definition);
    // A refusal still leaves a definition object in the device, so a non-null held definition does
    // not mean that the source was accepted.
    EXPECT_NE(device->held_definition(), nullptr);
}

TEST_F(Device_Definition, NoSourceIsRefused) {
    device->set_error_handler(handler);
    expect_report(
        [&] { device->set_plotter_definition(HT_Smart_Pointer<HT_Plotter_Definition>()); },
        No_Definition);
}

// The device copies meta capabilities, capabilities and configuration in this order; each copy
// failing in turn leaves nothing behind, and the device takes the next definition.
class Failing_Copy : public Device_Test, public testing::WithParamInterface<int> {};

TEST_P(Failing_Copy, IsRefusedAndLeavesNothingAlive) {
    HT_Smart_Pointer<HT_Plotter_Definition> source = make_source(Page_Setup{});
    device->set_error_handler(handler);
    // The parameter is the number of the clone call that fails, so 2 lets the first copy succeed
    // and checks that it is released again.
    Host_Faults::fail("clone", GetParam());
    expect_report([&] { device->set_plotter_definition(source); }, No_Definition);
    // The fault has to be gone before the second attempt, which uses the same source to show that
    // the refusal did not damage it.
    Host_Faults::clear();
    device->set_plotter_definition(source);
    EXPECT_EQ(device->establish_configuration(), 0);
}

INSTANTIATE_TEST_SUITE_P(Copies, Failing_Copy, testing::Values(1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             return "copy_" + std::to_string(info.param);
                         });

TEST_F(Device_Definition, NoPlotterIOIsAMemoryReport) {
    configure(Page_Setup{});
    // Armed after configure, whose own set_error_handler call would otherwise run into the fault.
    Host_Faults::fail("HD_Create_Plotter_IO");
    HT_Smart_Pointer<HT_Error_Handler> other(new HT_Error_Handler);
    expect_report([&] { device->set_error_handler(other); },
                  {false, 100, u"raster", u"m_plotter_io", Raster_Stamp});
    EXPECT_FALSE(device->m_plotter_io);
    // The new handler is kept although its plotter I/O could not be made, so the device has a
    // handler but no output at this point.
    EXPECT_EQ(device->get_error_handler().get(), other.get());
}

TEST_F(Device_Definition, ANewErrorHandlerReplacesThePlotterIO) {
    device->set_error_handler(handler);
    device->set_error_handler(handler);
    ASSERT_TRUE(device->m_plotter_io);
    // One live object after two calls means that the first plotter I/O was not left behind; a
    // count of 2 would be a leak.
    EXPECT_EQ(HT_Census::live("HT_Std_Plotter_IO"), 1);
}

} // namespace
