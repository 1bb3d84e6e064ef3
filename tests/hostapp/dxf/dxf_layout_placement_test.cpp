/*
 * Checks how layout_placement merges the plot settings stored in a drawing's layout with the
 * options from the command line. Each case starts from a default layout and default options, lets
 * one function change the layout and another change the options and their given flags, then calls
 * layout_placement. The result is flattened into a Placed, which is compared whole with the
 * expected one, so a setting that changes unasked fails the case too. The table covers scale,
 * units, plotted area, offset, centring and rotation, first as stored and then with options given
 * over them.
 */
#include "dxf/dxf_layout_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

// What a placement comes to, in a form that compares and prints.
struct Placed {
    // Empty means fitted to the paper, which is why the cases that expect a fixed scale write
    // .scale = 1 even when the layout stores nothing. The expected values use designated
    // initializers, so they must follow the order of these fields.
    std::optional<double> scale;
    Dxf_Units units = Dxf_Units::millimetres;
    Dxf_Area area = Dxf_Area::extents;
    double window[4] = {0, 0, 0, 0};
    bool center = false;
    Dxf_Origin origin = Dxf_Origin::lower_left;
    double offset[2] = {0, 0};
    int rotation = 0;
    // Set when the layout asks for an area that cannot be used and the extents stand in for it.
    bool area_not_plotted = false;
    // Set when centring leaves a stored offset out.
    bool offset_not_applied = false;

    // Compares the doubles exactly and the arrays element by element. A NaN equals nothing, itself
    // included, so one that got through to the offset would fail the comparison.
    friend bool operator==(const Placed&, const Placed&) = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Placed. Enumerations print as their numbers.
void PrintTo(const Placed& p, std::ostream* out) {
    *out << "scale " << (p.scale ? std::to_string(*p.scale) : "fitted") << ", units "
         << static_cast<int>(p.units) << ", area " << static_cast<int>(p.area) << " ("
         << p.window[0] << "," << p.window[1] << " to " << p.window[2] << "," << p.window[3]
         << "), center " << p.center << ", origin " << static_cast<int>(p.origin) << ", offset "
         << p.offset[0] << "," << p.offset[1] << ", rotation " << p.rotation
         << ", area not plotted " << p.area_not_plotted << ", offset not applied "
         << p.offset_not_applied;
}

Placed placed_of(const Dxf_Layout_Placement& layout) {
    const Dxf_Placement_Options& o = layout.options;
    Placed p;
    p.scale = o.scale;
    // No case expects feet, so units left unset by layout_placement show up as a mismatch instead
    // of passing for the millimetres default.
    p.units = o.units.value_or(Dxf_Units::feet);
    p.area = o.area;
    // The corners count only when a window is plotted; for the other areas they stay zero and
    // whatever the options hold there is not compared.
    if (o.area == Dxf_Area::window) {
        p.window[0] = o.window.low.x;
        p.window[1] = o.window.low.y;
        p.window[2] = o.window.high.x;
        p.window[3] = o.window.high.y;
    }
    p.center = o.center;
    p.origin = o.origin;
    p.offset[0] = o.offset.x;
    p.offset[1] = o.offset.y;
    p.rotation = o.rotation;
    p.area_not_plotted = layout.area_not_plotted;
    p.offset_not_applied = layout.offset_not_applied;
    return p;
}

struct Placement_Case {
    std::string name;
    // A plain function pointer takes only lambdas without captures, so each case writes its values
    // in the lambda's body or uses namespace constants.
    void (*store)(Dxf_Layout&);
    // The command line's options, and which of them it gave.
    void (*give)(Dxf_Placement_Options&, Dxf_Placement_Given&);
    Placed expected;
};

class Dxf_Layout_Placement_Test : public ::testing::TestWithParam<Placement_Case> {};

TEST_P(Dxf_Layout_Placement_Test, TakesTheLayoutsSettingsTheOptionsDoNotGive) {
    const Placement_Case& c = GetParam();
    Dxf_Layout layout;
    // Runs on a default layout, so a case sets only the fields it is about and the rest keep their
    // defaults.
    c.store(layout);
    Dxf_Placement_Options options;
    Dxf_Placement_Given given;
    c.give(options, given);
    EXPECT_EQ(placed_of(layout_placement(options, given, layout)), c.expected);
}

void nothing(Dxf_Layout&) {}
void none_given(Dxf_Placement_Options&, Dxf_Placement_Given&) {}

constexpr double Not_A_Number = std::numeric_limits<double>::quiet_NaN();

// The case's name becomes the last part of the test's name, so it must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, Dxf_Layout_Placement_Test,
    ::testing::Values(
        Placement_Case{"nothing_stored", nothing, none_given, {.scale = 1}},
        Placement_Case{"custom_scale_in_inches",
                       [](Dxf_Layout& l) {
                           // The scale is drawing units over paper units, here 100 / 2 = 50. With
                           // 0 on the paper side, as in scale_of_nothing, there is no usable ratio
                           // and the scale is 1.
                           l.plot.scale_paper = 2;
                           l.plot.scale_drawing = 100;
                           l.plot.units = Dxf_Paper_Units::inches;
                       },
                       none_given,
                       {.scale = 50, .units = Dxf_Units::inches}},
        Placement_Case{"standard_scale_to_fit",
                       [](Dxf_Layout& l) { l.plot.flags = Dxf_Plot_Standard_Scale; },
                       none_given,
                       {}},
        // A standard scale other than fitted is the custom one, which the CAD program keeps
        // equal to it.
        Placement_Case{"standard_scale",
                       [](Dxf_Layout& l) {
                           l.plot.flags = Dxf_Plot_Standard_Scale;
                           // Differs from the custom ratio below, so the expected 50 shows that
                           // the number comes from scale_drawing and not from this field.
                           l.plot.standard_scale = 25;
                           l.plot.scale_drawing = 50;
                       },
                       none_given,
                       {.scale = 50}},
        Placement_Case{"scale_of_nothing",
                       [](Dxf_Layout& l) { l.plot.scale_paper = 0; },
                       none_given,
                       {.scale = 1}},
        Placement_Case{"window",
                       [](Dxf_Layout& l) {
                           l.plot.plot_type = Dxf_Plot_Type::window;
                           // The corners are stored the wrong way round, and the placement must
                           // put them in order: low (10, 20), high (200, 150).
                           l.plot.window_low = {200, 150};
                           l.plot.window_high = {10, 20};
                       },
                       none_given,
                       {.scale = 1, .area = Dxf_Area::window, .window = {10, 20, 200, 150}}},
        Placement_Case{"window_of_no_area",
                       [](Dxf_Layout& l) {
                           l.plot.plot_type = Dxf_Plot_Type::window;
                           // Both corners have x = 10, so the window is 0 wide though 130 high. It
                           // falls back to the extents and is reported as not plotted.
                           l.plot.window_low = {10, 20};
                           l.plot.window_high = {10, 150};
                       },
                       none_given,
                       {.scale = 1, .area_not_plotted = true}},
        Placement_Case{"limits",
                       [](Dxf_Layout& l) {
                           l.plot.plot_type = Dxf_Plot_Type::limits;
                           // Both limits have to be set for the area to be the limits;
                           // limits_not_given leaves them out and gets the extents with
                           // area_not_plotted.
                           l.limits_min = Plane_Point{-5, -5};
                           l.limits_max = Plane_Point{415, 292};
                       },
                       none_given,
                       {.scale = 1, .area = Dxf_Area::limits}},
        Placement_Case{"limits_not_given",
                       [](Dxf_Layout& l) { l.plot.plot_type = Dxf_Plot_Type::limits; },
                       none_given,
                       {.scale = 1, .area_not_plotted = true}},
        Placement_Case{"display",
                       [](Dxf_Layout& l) { l.plot.plot_type = Dxf_Plot_Type::display; },
                       none_given,
                       {.scale = 1, .area_not_plotted = true}},
        Placement_Case{"extents",
                       [](Dxf_Layout& l) { l.plot.plot_type = Dxf_Plot_Type::extents; },
                       none_given,
                       {.scale = 1}},
        Placement_Case{"offset",
                       [](Dxf_Layout& l) {
                           l.plot.offset = {12.5, -4};
                       },
                       none_given,
                       {.scale = 1, .offset = {12.5, -4}}},
        Placement_Case{"offset_of_no_number",
                       [](Dxf_Layout& l) {
                           // One bad coordinate drops the whole offset: the valid 3 is discarded
                           // as well, giving (0, 0), and offset_not_applied stays false.
                           l.plot.offset = {Not_A_Number, 3};
                       },
                       none_given,
                       {.scale = 1}},
        Placement_Case{"centred_with_its_centring_offset",
                       [](Dxf_Layout& l) {
                           l.plot.flags = Dxf_Plot_Centred;
                           // Centring wins over the stored offset, so the result is (0, 0) with
                           // offset_not_applied set.
                           l.plot.offset = {30, 20};
                       },
                       none_given,
                       {.scale = 1, .center = true, .offset_not_applied = true}},
        Placement_Case{"turned_90",
                       [](Dxf_Layout& l) { l.plot.rotation = 1; },
                       none_given,
                       {.scale = 1, .origin = Dxf_Origin::lower_right, .rotation = 90}},
        Placement_Case{"turned_180",
                       [](Dxf_Layout& l) { l.plot.rotation = 2; },
                       none_given,
                       {.scale = 1, .origin = Dxf_Origin::upper_right, .rotation = 180}},
        Placement_Case{"turned_270",
                       [](Dxf_Layout& l) { l.plot.rotation = 3; },
                       none_given,
                       {.scale = 1, .origin = Dxf_Origin::upper_left, .rotation = 270}},
        Placement_Case{"rotation_given",
                       [](Dxf_Layout& l) { l.plot.rotation = 1; },
                       [](Dxf_Placement_Options&, Dxf_Placement_Given& g) { g.rotation = true; },
                       {.scale = 1}},
        Placement_Case{"rotation_given_turns_the_origin",
                       nothing,
                       [](Dxf_Placement_Options& o, Dxf_Placement_Given& g) {
                           // The origin follows the rotation in effect, wherever it came from: 180
                           // moves it from the lower left to the upper right. In rotation_given
                           // the flag alone, with the options' 0 left as it is, overrides the
                           // stored quarter turn.
                           o.rotation = 180;
                           g.rotation = true;
                       },
                       {.scale = 1, .origin = Dxf_Origin::upper_right, .rotation = 180}},
        Placement_Case{"origin_given_over_centring",
                       [](Dxf_Layout& l) {
                           l.plot.flags = Dxf_Plot_Centred;
                           // Rotation is stored in quarter turns, so 1 gives 90 and would by
                           // itself put the origin at the lower right.
                           l.plot.rotation = 1;
                       },
                       [](Dxf_Placement_Options& o, Dxf_Placement_Given& g) {
                           // A given origin switches the stored centring off and is kept as given,
                           // not turned with the sheet, while the stored rotation still applies.
                           o.origin = Dxf_Origin::upper_left;
                           g.origin = true;
                       },
                       {.scale = 1, .origin = Dxf_Origin::upper_left, .rotation = 90}},
        Placement_Case{"scale_units_area_and_offset_given",
                       [](Dxf_Layout& l) {
                           l.plot.scale_drawing = 20;
                           // By itself this would set area_not_plotted. With the area given, the
                           // stored type is not consulted and nothing is reported.
                           l.plot.plot_type = Dxf_Plot_Type::display;
                           l.plot.offset = {1, 2};
                       },
                       [](Dxf_Placement_Options& o, Dxf_Placement_Given& g) {
                           o.scale = 4;
                           o.units = Dxf_Units::centimetres;
                           o.offset = {-3, 0};
                           // The area is marked as given without being assigned, so the options'
                           // default, the extents, counts as the choice.
                           g.scale = g.units = g.area = g.offset = true;
                       },
                       {.scale = 4, .units = Dxf_Units::centimetres, .offset = {-3, 0}}}),
    [](const auto& info) { return info.param.name; });

} // namespace
