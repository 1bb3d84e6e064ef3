/*
 * Checks how a paper-space layout is picked by name and how the settings used for it are reported.
 * The first test calls chosen_layout and layout_list on drawings made by hand. The parameterized
 * suite stores plot settings in one layout, merges them with command-line options through
 * layout_placement, and compares all lines of layout_summary. The list of options given decides
 * for each setting whether the option or the layout is used and named as its source.
 */
#include "cli/layout_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/wrong_input_error.h"

namespace {

// Makes a layout with default plot settings. Each gets tab order 1, so a test with more than one
// must change it to tell them apart.
Dxf_Layout layout(const std::string& name) {
    Dxf_Layout made;
    made.name = name;
    made.block = Dxf_Active_Paper_Space;
    made.tab_order = 1;
    return made;
}

TEST(Layout_Choice, TheExactNameWinsOverOneThatDiffersInCase) {
    Dxf_Drawing drawing;
    drawing.layouts = {layout("Sheet"), layout("SHEET")};
    drawing.layouts[1].tab_order = 2;
    // Both names match when case is ignored. "SHEET" must pass over the first layout to reach the
    // exact match, while "sheet" matches neither exactly and gets the first.
    EXPECT_EQ(chosen_layout(drawing, "SHEET", "d.dxf").tab_order, 2);
    EXPECT_EQ(chosen_layout(drawing, "sheet", "d.dxf").tab_order, 1);
    try {
        chosen_layout(Dxf_Drawing{}, "Sheet", "d.dxf");
        // Reached only if chosen_layout returns; without it the test would pass when no error is
        // thrown.
        ADD_FAILURE() << "a drawing without layouts gave one";
    } catch (const Wrong_Input_Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "--layout: d.dxf has no layout \"Sheet\" (its layouts: none)");
    }
    EXPECT_EQ(layout_list(Dxf_Drawing{}, "d.dxf"), "d.dxf has no paper-space layout\n");
}

struct Summary_Case {
    std::string name;
    Dxf_Plot_Settings plot;
    // The options given, by name.
    std::vector<std::string> given;
    // The whole list is compared, so the order of the lines counts as well as their text.
    std::vector<std::string> lines;
};

class Layout_Summary : public ::testing::TestWithParam<Summary_Case> {};

TEST_P(Layout_Summary, SaysOfEachSettingWhatWasUsedAndWhose) {
    const Summary_Case& c = GetParam();
    Dxf_Layout sheet = layout("Sheet");
    sheet.plot = c.plot;
    // Built from the option names alone; the values are set below for every case. A value whose
    // option is not named must have no effect: "stored" expects 1:2 from the layout although the
    // options hold 5.
    const Dxf_Placement_Given given = placement_given(c.given);
    Dxf_Placement_Options options;
    options.scale = 5;
    options.rotation = 180;
    options.offset = {1, 2};
    options.center = true;
    EXPECT_EQ(layout_summary(sheet, layout_placement(options, given, sheet), given), c.lines);
}

// Starts from default settings and changes only what a case is about. The plain function pointer
// accepts lambdas without captures.
Dxf_Plot_Settings settings(void (*change)(Dxf_Plot_Settings&)) {
    Dxf_Plot_Settings plot;
    change(plot);
    return plot;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Layout_Summary,
    ::testing::Values(
        Summary_Case{"nothing_stored",
                     {},
                     {},
                     {"\"Sheet\" (paper space)", "scale 1:1 in mm, the layout's",
                      "plot area layout, the layout's", "not centred, the layout's",
                      "offset 0,0 mm, the layout's", "rotation 0, the layout's"}},
        Summary_Case{"stored",
                     settings([](Dxf_Plot_Settings& p) {
                         p.scale_drawing = 2;
                         p.units = Dxf_Paper_Units::inches;
                         p.plot_type = Dxf_Plot_Type::extents;
                         p.offset = {5, 6.5};
                         // Stored as quarter turns: 3 gives the 270 degrees expected below.
                         p.rotation = 3;
                     }),
                     {},
                     {"\"Sheet\" (paper space)", "scale 1:2 in in, the layout's",
                      "plot area extents, the layout's", "not centred, the layout's",
                      "offset 5,6.5 mm, the layout's", "rotation 270, the layout's"}},
        Summary_Case{"fitted_and_centred",
                     settings([](Dxf_Plot_Settings& p) {
                         // With this standard-scale flag and no scale set beside it, the summary
                         // expects "scaled to fit" instead of a ratio.
                         p.flags = Dxf_Plot_Standard_Scale | Dxf_Plot_Centred;
                         // The layout's own centring overrides its stored offset, and the summary
                         // says so instead of dropping the 20,30 silently.
                         p.offset = {20, 30};
                         p.plot_type = Dxf_Plot_Type::view;
                     }),
                     {},
                     {"\"Sheet\" (paper space)", "scaled to fit in mm, the layout's",
                      "plot area view not plotted (hdiplot plots no display, no named view and "
                      "no limits or window the layout does not give): the layout from its origin",
                      "centred, the layout's",
                      "offset 20,30 mm not applied: the layout's centring places the plot",
                      "rotation 0, the layout's"}},
        Summary_Case{"options_given",
                     settings([](Dxf_Plot_Settings& p) {
                         p.scale_drawing = 2;
                         // Every setting stored here differs from the option's value, so each line
                         // shows that the option wins; the replaced plot area is still named in
                         // brackets.
                         p.plot_type = Dxf_Plot_Type::window;
                         p.offset = {5, 6};
                         p.rotation = 1;
                     }),
                     {"--scale", "--area", "--center", "--offset", "--rotate"},
                     {"\"Sheet\" (paper space)", "scale 1:5 in mm, --scale",
                      "plot area, --area (the layout's: window)", "centred, --center",
                      "offset 1,2 mm, --offset", "rotation 180, --rotate"}}),
    [](const auto& info) { return info.param.name; });

} // namespace
