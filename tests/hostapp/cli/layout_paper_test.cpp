/*
 * Checks that a layout's paper selects the plotter's size of the same dimensions unless the plot
 * configuration has already decided. Each case builds a driver definition in one language, applies
 * a configuration text, then hands the layout's paper and margins to apply_layout_paper. The test
 * compares the selected size, the first summary line and the offset from the printable area to the
 * layout's margins. Both page checks then run on the result, so a choice that the plug-in would
 * not print fails too.
 */
#include "cli/layout_paper.h"

#include <heidi/plotcfg.h>

#include <gtest/gtest.h>

#include <win/text_conversion.h>

#include "cli/applied_configuration.h"
#include "cli/page_check.h"
#include "support/drc_definition.h"

namespace {

struct Paper_Case {
    std::string name;
    std::string language;
    std::string configuration;
    double width, length;
    // Left, bottom, right, top.
    std::vector<double> margins;
    // The size selected, and whose the summary says it is.
    std::string size;
    // Compared as the beginning of the first summary line only, after the size's name, so whatever
    // follows it is not checked.
    std::string whose;
    // From the printable area's corner to the margins', when the paper is the layout's.
    std::vector<double> corner = {};
};

class Layout_Paper_Test : public ::testing::TestWithParam<Paper_Case> {};

TEST_P(Layout_Paper_Test, IsTheSizeOfTheSamePaperWhereTheConfigurationNamesNone) {
    const Paper_Case& c = GetParam();
    const auto definition = make_drc_definition(c.language);
    const Capability_Notes notes = drc_notes(c.language);
    const Plot_Configuration_File file = read_plot_configuration(c.configuration, "test.cfg");
    // The configuration goes in first, because apply_layout_paper changes the same definition and
    // has to find there what the user chose.
    apply_plot_configuration(file, notes, *definition);
    Dxf_Plot_Settings plot;
    // None of the expected sizes has this name, so a match has to come from the width and the
    // height.
    plot.paper_name = "ISO_sheet";
    plot.paper_width = c.width;
    plot.paper_height = c.length;
    // A case without margins copies nothing and leaves the settings' defaults. The array takes
    // them unchecked, so a case may list no more than the four values.
    std::copy(c.margins.begin(), c.margins.end(), plot.margins);
    const Layout_Paper paper = apply_layout_paper(plot, file, notes, *definition);
    const std::vector<std::string>& lines = paper.lines;
    const auto media = definition->get_plotter_configuration()->get_media_configuration();
    // The size's name is UTF-16, while the expected names are UTF-8; the Korean case needs this
    // conversion to compare at all.
    const std::string size = win_text::utf16_to_utf8(media->get_size_name().text());
    EXPECT_EQ(size, c.size);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with("paper " + c.size + ", " + c.whose)) << lines[0];
    // Stops the test when only one side has a corner, as the lines below read two elements of the
    // expected vector.
    ASSERT_EQ(paper.margins_corner.has_value(), !c.corner.empty());
    if (paper.margins_corner) {
        // The tolerance takes up the rounding of the 2.96f in the expected values, which is a
        // float, while the corner is compared as a double.
        EXPECT_NEAR(paper.margins_corner->x, c.corner[0], 1e-4);
        EXPECT_NEAR(paper.margins_corner->y, c.corner[1], 1e-4);
    }
    // What is selected is a page the plug-in prints.
    EXPECT_NO_THROW(check_device_variant(*definition, notes, "test.cfg"));
    EXPECT_NO_THROW(check_page(*definition, "test.cfg"));
}

// The sizes' names as the French definition gives them. A4 is also what the cases expect when
// neither the configuration nor the layout's paper selects another size.
const std::string A4 = "A4_Portrait_Papier_roul._(210.00_x_297.00_mm)";
const std::string A3_Landscape = "A3_Paysage_Papier_roul._(420.00_x_297.00_mm)";

INSTANTIATE_TEST_SUITE_P(
    Papers, Layout_Paper_Test,
    ::testing::Values(
        Paper_Case{
            "landscape", "fr", "", 420, 297, {}, A3_Landscape, "the layout's 420 x 297 mm", {0, 0}},
        Paper_Case{"korean_names",
                   "ko",
                   "",
                   420,
                   297,
                   {},
                   "A3_\xEB\xA1\xA4_\xEC\x9A\xA9\xEC\xA7\x80(\xEA\xB0\x80\xEB\xA1\x9C)_(420.00_x_"
                   "297.00_mm)",
                   "the layout's",
                   {0, 0}},
        // The names round to hundredths; the paper within half a millimetre is the same.
        Paper_Case{"rounded", "fr", "", 209.7, 297.3, {}, A4, "the layout's", {0, 0}},
        Paper_Case{"margins",
                   "fr",
                   "",
                   210,
                   297,
                   {10, 15, 12, 20},
                   A4,
                   "the layout's",
                   {10 - 2.96f, 15 - 2.96f}},
        Paper_Case{"margins_within_the_sizes_own",
                   "fr",
                   "",
                   420,
                   297,
                   {0, 5, 0, 0},
                   A3_Landscape,
                   "the layout's",
                   {0, 5 - 2.96f}},
        Paper_Case{"size_configured",
                   "fr",
                   "size = " + A3_Landscape,
                   210,
                   297,
                   {10, 10, 10, 10},
                   A3_Landscape,
                   "the configuration's"},
        Paper_Case{"same_size_configured",
                   "fr",
                   "size = " + A4,
                   210,
                   297,
                   {10, 10, 10, 10},
                   A4,
                   "the configuration's",
                   {10 - 2.96f, 10 - 2.96f}},
        Paper_Case{"printable_area_configured",
                   "fr",
                   "printable_area = 5 200 5 290",
                   210,
                   297,
                   {10, 10, 10, 10},
                   A4,
                   "the layout's"},
        Paper_Case{"other_source_configured",
                   "fr",
                   "source = P2",
                   420,
                   297,
                   {},
                   A4,
                   "the configuration's"},
        Paper_Case{"no_such_paper", "fr", "", 500, 500, {}, A4, "the configuration's"},
        // A0 is on the 44-inch printer's paper only.
        Paper_Case{"too_wide_for_the_printer", "fr", "", 841, 1189, {}, A4, "the configuration's"},
        Paper_Case{"wide_printer",
                   "fr",
                   "custom.Device_ID = long 2",
                   841,
                   1189,
                   {},
                   "A0_Portrait_Papier_roul._(841.00_x_1189.00_mm)",
                   "the layout's",
                   {0, 0}}),
    [](const auto& info) { return info.param.name; });

} // namespace
