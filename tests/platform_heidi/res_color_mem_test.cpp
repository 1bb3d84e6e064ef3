/*
 * Fills a capabilities object with colour entries and resolutions, then reads them back by index.
 * An entry refers to its resolution by position in a separate list, so the two lookups are
 * chained. The end of the test checks that a clone has entries of its own.
 */
#include <heidi/res_color_mem_capabilities.h>

#include "census_fixture.h"

#include <memory>

namespace {

using Res_Color_Mem_Test = Census_Test;

TEST_F(Res_Color_Mem_Test, EntryForAnIndexAndEmptyOutsideTheList) {
    HT_Res_Color_Mem_Capabilities capabilities;
    struct Row {
        // The values are signed and must come back as given, including the negative depth and
        // colour count in the second row.
        LONG system, depth, colors, resolution;
    } rows[] = {{0, 8, 256, 0}, {1, -32, -256, 1}, {2, 1, 2, 1}};
    for (const Row& row : rows) {
        HT_Res_Color_Mem_Entry entry;
        entry.set_color_system(row.system);
        entry.set_depth(row.depth);
        entry.set_color_count(row.colors);
        entry.set_resolution_index(row.resolution);
        capabilities.add_entry(entry);
    }
    capabilities.add_resolution(HT_Resolution(300.0f, 300.0f));
    capabilities.add_resolution(HT_Resolution(600.0f, 600.0f));

    ASSERT_EQ(capabilities.get_entry_count(), 3);
    auto grey = capabilities.get_entry(1);
    ASSERT_FALSE(grey.is_null());
    EXPECT_EQ(grey->get_color_system(), HT_Res_Color_Mem_Entry::True_Color);
    EXPECT_EQ(grey->get_depth(), -32);
    EXPECT_EQ(grey->get_color_count(), -256);
    // Entry 1 holds resolution index 1, which is the second one added, hence 600 and not 300.
    auto resolution = capabilities.get_resolution(grey->get_resolution_index());
    ASSERT_FALSE(resolution.is_null());
    EXPECT_EQ(resolution->get_x(), 600.0f);
    // Three entries and two resolutions make 3 and 2 the first indices past the end; each gives a
    // null handle.
    EXPECT_TRUE(capabilities.get_entry(3).is_null());
    EXPECT_TRUE(capabilities.get_entry(-1).is_null());
    EXPECT_TRUE(capabilities.get_resolution(2).is_null());

    std::unique_ptr<HT_Res_Color_Mem_Capabilities> copy(capabilities.clone());
    // The copy's entry changes from 2 to 0, and the original must still read as Bitonal.
    copy->get_entry(2)->set_color_system(0);
    EXPECT_EQ(capabilities.get_entry(2)->get_color_system(), HT_Res_Color_Mem_Entry::Bitonal);
}

} // namespace
