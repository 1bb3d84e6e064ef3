// The driver's caps loader sets the plotter I/O option only after the host's loader succeeded.
#include <gtest/gtest.h>

#include <memory>

#include "definition/rasterpldef.h"
#include "module/caps_loader.h"
#include "module/class_factory.h"

namespace {

// Each call makes a fresh handler, so the definition and the loader of a test share none.
HT_Smart_Pointer<HT_Error_Handler> handler() {
    return HT_Smart_Pointer<HT_Error_Handler>(new HT_Error_Handler);
}

// Returns a reference reached through the definition, so read it while the definition is still
// held.
const std::vector<HT_Plotter_IO_Capabilities::Option>&
io_options(const HT_Smart_Pointer<HT_Plotter_Definition>& definition) {
    return definition->get_plotter_capabilities()->get_io_capabilities()->get_io_options();
}

TEST(Caps_Loader, SetsTheIoOptionAfterASuccessfulLoad) {
    HT_Smart_Pointer<HT_Plotter_Definition> definition(new HT_RASTER_Plotter_Definition(handler()));
    RASTER_DRC_Caps_Loader loader(handler());
    ASSERT_TRUE(loader.Load(definition, HT_Caps_Loader::Replace));
    // Must hold before the next line indexes element 0, hence an assertion that ends the test.
    ASSERT_EQ(io_options(definition).size(), 1u);
    EXPECT_EQ(io_options(definition)[0], HT_Plotter_IO_Capabilities::Option(5, 4));
    // Media sizes show that the load filled in the capabilities as well, not just the one option.
    EXPECT_GT(definition->get_plotter_capabilities()->get_media_capabilities()->get_size_count(),
              0);
}

TEST(Caps_Loader, MakesNoCallWhenTheHostLoadFails) {
    HT_Smart_Pointer<HT_Plotter_Definition> definition(new HT_RASTER_Plotter_Definition(handler()));
    // A driver path whose capability file does not exist makes the host's load fail.
    definition->get_meta_capabilities()->set_driver_path(u"/nonexistent/ORVAN_LW80R62K.hdi");
    RASTER_DRC_Caps_Loader loader(handler());
    // An expectation rather than an assertion, so that the options are still checked when this one
    // fails.
    EXPECT_FALSE(loader.Load(definition, HT_Caps_Loader::Replace));
    EXPECT_TRUE(io_options(definition).empty());
}

// The factory's results are held through base class pointers, so a dynamic_cast tells whether the
// object behind each is the driver's own class. The unique_ptr deletes it at the end of the test.
TEST(Class_Factory, HandsOutTheDriversOwnObjects) {
    HT_RASTER_Plotter_Class_Factory factory;
    std::unique_ptr<HT_Caps_Loader> loader(factory.HD_Create_Caps_Loader(handler()));
    EXPECT_NE(dynamic_cast<RASTER_DRC_Caps_Loader*>(loader.get()), nullptr);
    std::unique_ptr<HT_Plotter_Definition> definition(
        factory.HD_Create_Plotter_Definition(handler()));
    EXPECT_NE(dynamic_cast<HT_RASTER_Plotter_Definition*>(definition.get()), nullptr);
}

} // namespace
