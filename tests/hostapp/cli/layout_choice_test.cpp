#include "cli/layout_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/wrong_input_error.h"

namespace {

Dxf_Layout layout(const std::string& name) {
    return Dxf_Layout{name, "*PAPER_SPACE", 1, {}};
}

TEST(Layout_Choice, TheExactNameWinsOverOneThatDiffersInCase) {
    Dxf_Drawing drawing;
    drawing.layouts = {layout("Sheet"), layout("SHEET")};
    drawing.layouts[1].tab_order = 2;
    EXPECT_EQ(chosen_layout(drawing, "SHEET", "d.dxf").tab_order, 2);
    EXPECT_EQ(chosen_layout(drawing, "sheet", "d.dxf").tab_order, 1);
    try {
        chosen_layout(Dxf_Drawing{}, "Sheet", "d.dxf");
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
    Dxf_Placement_Options given;
    std::vector<std::string> lines;
};

class Layout_Summary : public ::testing::TestWithParam<Summary_Case> {};

TEST_P(Layout_Summary, SaysWhatOfTheLayoutsSettingsWasUsed) {
    const Summary_Case& c = GetParam();
    Dxf_Layout sheet = layout("Sheet");
    sheet.plot = c.plot;
    EXPECT_EQ(layout_summary(sheet, c.given), c.lines);
}

Dxf_Plot_Settings settings(void (*change)(Dxf_Plot_Settings&)) {
    Dxf_Plot_Settings plot;
    change(plot);
    return plot;
}

Dxf_Placement_Options scaled(double n) {
    Dxf_Placement_Options options;
    options.scale = n;
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Layout_Summary,
    ::testing::Values(
        Summary_Case{"nothing_stored",
                     {},
                     {},
                     {"\"Sheet\" (paper space, 1:1 in mm, the layout's scale and paper units)"}},
        Summary_Case{"stored_scale_in_inches",
                     settings([](Dxf_Plot_Settings& p) {
                         p.scale_drawing = 2;
                         p.units = Dxf_Paper_Units::inches;
                     }),
                     {},
                     {"\"Sheet\" (paper space, 1:2 in in, the layout's scale and paper units)"}},
        Summary_Case{"scale_given",
                     settings([](Dxf_Plot_Settings& p) { p.scale_drawing = 2; }),
                     scaled(5),
                     {"\"Sheet\" (paper space, 1:5 in mm, the scale given)"}},
        Summary_Case{"paper_and_settings_not_applied",
                     settings([](Dxf_Plot_Settings& p) {
                         p.paper_name = "ISO_A3";
                         p.paper_width = 420;
                         p.paper_height = 297;
                         p.plot_type = Dxf_Plot_Type::window;
                         p.flags = 4;
                         p.offset = {5, 6};
                         p.rotation = 1;
                         p.style_table = "mono.ctb";
                     }),
                     {},
                     {"\"Sheet\" (paper space, 1:1 in mm, the layout's scale and paper units)",
                      "the layout asks for \"ISO_A3\", 420 x 297 mm, landscape; the "
                      "configuration's media is used",
                      "not applied, of the layout's settings: plot area, centring, offset 5,6 mm, "
                      "rotation 90, plot style table \"mono.ctb\""}}),
    [](const auto& info) { return info.param.name; });

} // namespace
