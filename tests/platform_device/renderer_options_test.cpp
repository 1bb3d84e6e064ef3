/*
 * Checks the options a renderer reads, one plotter option and a table of numbers looked up by
 * name. Renderer options keep apart whether a value was given and what it is: an option not given
 * reads as a neutral value, and fill_from writes only into such gaps. The palette option is a
 * handle on a body shared with the palette it was set from.
 */
#include <heidi/option_table.h>
#include <heidi/plotter_options.h>
#include <heidi/renderer_options.h>

#include <gtest/gtest.h>

namespace {

HT_Palette palette_with(DWORD color) {
    HT_Palette palette;
    palette.set_entry(0, color);
    return palette;
}

TEST(Renderer_Options, AnOptionNeverGivenReadsAsItsNeutralValue) {
    const HT_Renderer_Options options;
    EXPECT_EQ(options.get_buffer_depth(), 0);
    EXPECT_EQ(options.get_pixel_aspect(), 1.0);
    EXPECT_EQ(options.get_window_origin().x, 0);
    EXPECT_EQ(options.get_window_size().width, 0);
    EXPECT_EQ(options.get_color_system(), 0);
    EXPECT_EQ(options.get_bitonal_format(), 0);
    EXPECT_TRUE(options.get_palette().is_empty());
    EXPECT_EQ(options.get_pattern_scale(), 1.0);
}

TEST(Renderer_Options, EverySetterIsReadBack) {
    HT_Renderer_Options options;
    const HT_Palette palette = palette_with(0xFF00FF00);
    options.set_buffer_depth(8);
    options.set_pixel_aspect(0.5);
    options.set_window_origin(-3, 4);
    options.set_window_size(2489, 3509);
    options.set_color_system(2);
    options.set_bitonal_format(3);
    options.set_palette(palette);
    options.set_pattern_scale(150.0);
    EXPECT_EQ(options.get_buffer_depth(), 8);
    EXPECT_EQ(options.get_pixel_aspect(), 0.5);
    EXPECT_EQ(options.get_window_origin().x, -3);
    EXPECT_EQ(options.get_window_origin().y, 4);
    EXPECT_EQ(options.get_window_size().width, 2489);
    EXPECT_EQ(options.get_window_size().height, 3509);
    EXPECT_EQ(options.get_color_system(), 2);
    EXPECT_EQ(options.get_bitonal_format(), 3);
    EXPECT_EQ(options.get_palette().get_entry(0), 0xFF00FF00u);
    EXPECT_EQ(options.get_pattern_scale(), 150.0);
}

// The renderer sees the device's palette body, not a copy taken when it was set.
TEST(Renderer_Options, ThePaletteIsShared) {
    HT_Palette palette = palette_with(0xFF112233);
    HT_Renderer_Options options;
    options.set_palette(palette);
    // One reference is the local palette and the other is held by the options; a deep copy would
    // leave the count at 1.
    EXPECT_EQ(palette.get_reference_count(), 2);
    EXPECT_EQ(options.get_palette().get_change_stamp(), palette.get_change_stamp());
}

TEST(Renderer_Options, FillingTakesOnlyWhatWasNeverGiven) {
    HT_Renderer_Options asked;
    asked.set_buffer_depth(8);
    asked.set_pixel_aspect(2.0);
    asked.set_window_size(32767, 32767);
    // The temporary palette ends with this statement, so the option's own handle is what keeps the
    // body alive until the fill.
    asked.set_palette(palette_with(0xFFABCDEF));
    HT_Renderer_Options current;
    current.set_buffer_depth(24);
    // Zero is also what an unset color system reads as, so the value alone cannot show that it was
    // given. The second fill below offers 1 and must still leave 0.
    current.set_color_system(0);
    current.set_window_size(100, 200);

    // Depth and window size were given in both sets, so 24 and 100 stay; pixel aspect and palette
    // are gaps here and come from the other set.
    current.fill_from(asked);
    EXPECT_EQ(current.get_buffer_depth(), 24);
    EXPECT_EQ(current.get_pixel_aspect(), 2.0);
    EXPECT_EQ(current.get_window_size().width, 100);
    EXPECT_EQ(current.get_palette().get_entry(0), 0xFFABCDEFu);
    // An option set to its neutral value still counts as given.
    asked.set_color_system(1);
    current.fill_from(asked);
    EXPECT_EQ(current.get_color_system(), 0);
    // What neither set was given stays neutral.
    EXPECT_EQ(current.get_bitonal_format(), 0);
}

TEST(Plotter_Options, WideDotsAreSquareUntilTheDeviceSaysOtherwise) {
    HT_Plotter_Options options;
    EXPECT_TRUE(options.get_fat_dots_as_squares());
    options.set_fat_dots_as_squares(false);
    EXPECT_FALSE(options.get_fat_dots_as_squares());
}

TEST(Option_Table, OptionsAreFoundByExactName) {
    HT_Option_Table table;
    // No call stores -1, so finding it unchanged after the failed lookup shows that a miss leaves
    // the output alone.
    LONG value = -1;
    EXPECT_FALSE(table.find_option(u"Depth", value));
    EXPECT_EQ(value, -1);
    table.set_option(u"Depth", 8);
    // Setting a name again replaces its value, so the three calls leave two entries. An option
    // whose value is 0 counts as an entry too.
    table.set_option(u"Depth", 24);
    table.set_option(u"Bands", 0);
    EXPECT_TRUE(table.find_option(u"Depth", value));
    EXPECT_EQ(value, 24);
    EXPECT_FALSE(table.find_option(u"depth", value));
    EXPECT_EQ(table.get_count(), 2);
}

} // namespace
