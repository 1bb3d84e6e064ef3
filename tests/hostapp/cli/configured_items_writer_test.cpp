// Custom items written back into a plot configuration file: the item's own line replaced, new
// items at the end, everything else (comments, other keys, line ends) as it was.
#include "cli/configured_items_writer.h"

#include <gtest/gtest.h>

namespace {

TEST(Configured_Items_Writer, ReplacesTheItemsLineAndAddsTheOthersAtTheEnd) {
    const std::string text = "# my plot\r\n"
                             "resolution = 300\r\n"
                             "custom.GammaMode_Speed = long 0   # was 1.8\r\n"
                             "plot_file = a.ps\r\n";
    const Plot_Configuration_File file = read_plot_configuration(text, "a.cfg");
    const std::string written = with_custom_items(
        text, file, {{u"GammaMode_Speed", "long 1"}, {u"RASTER_ChangeColor", "bool true"}});
    EXPECT_EQ(written, "# my plot\r\n"
                       "resolution = 300\r\n"
                       "custom.GammaMode_Speed = long 1\r\n"
                       "plot_file = a.ps\r\n"
                       "custom.RASTER_ChangeColor = bool true\n");
    // What it wrote reads back with the new values.
    const Plot_Configuration_File again = read_plot_configuration(written, "a.cfg");
    ASSERT_EQ(again.custom_items.size(), 2u);
    EXPECT_EQ(again.custom_items[0].number, 1);
    EXPECT_TRUE(again.custom_items[1].flag);
}

TEST(Configured_Items_Writer, NothingChangedKeepsTheText) {
    const std::string text = "source = P0\n\n# end\n";
    EXPECT_EQ(with_custom_items(text, read_plot_configuration(text, "b.cfg"), {}), text);
}

} // namespace
