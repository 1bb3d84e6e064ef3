/*
 * Checks the lines that tell a user how a DXF drawing was placed on the page. Each test builds
 * placement options and a placed result by hand, passes both to dxf_placement_lines with the
 * drawing's $INSUNITS number, and looks up single lines by label. No drawing is read and nothing
 * is placed, so the expected texts depend only on those arguments.
 */
#include "cli/dxf_placement_summary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns the text of the first line with this label. A missing label gives a text that names it,
// so the failed comparison says which line was absent.
std::string line(const std::vector<std::pair<std::string, std::string>>& lines,
                 const std::string& label) {
    for (const auto& [name, text] : lines)
        if (name == label)
            return text;
    return "(no line " + label + ")";
}

// The two points span the area that the tests expect as "-5,0 to 12000,8000.5"; the fraction shows
// that decimals are kept while whole numbers get none.
Dxf_Placed placed(Dxf_Units units, double scale) {
    Dxf_Placed result;
    result.units = units;
    result.scale = scale;
    result.area.add(Plane_Point{-5, 0});
    result.area.add(Plane_Point{12000, 8000.5});
    return result;
}

TEST(Dxf_Placement_Summary, UnitsSayWhereTheyCameFrom) {
    Dxf_Placement_Options given;
    given.units = Dxf_Units::feet;
    const struct {
        // The first two cases both carry --units ft. The second also says that the units are the
        // layout's, and then the layout is named as their source, not the option.
        Dxf_Placement_Options options;
        Dxf_Units used;
        int insertion_units;
        std::string text;
        bool layout_units = false;
    } cases[] = {
        {given, Dxf_Units::feet, 4, "ft (--units)"},
        {given, Dxf_Units::inches, 4, "in (the layout's paper units)", true},
        {{}, Dxf_Units::centimetres, 5, "cm (the drawing's $INSUNITS 5)"},
        {{}, Dxf_Units::millimetres, 0, "mm (the drawing names none; --units gives others)"},
        {{},
         Dxf_Units::millimetres,
         14,
         "mm (the drawing's $INSUNITS 14 is none of mm, cm, m, in, ft; --units gives one)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(line(dxf_placement_lines(c.options, placed(c.used, 1), c.insertion_units,
                                           c.layout_units),
                       "units"),
                  c.text);
}

TEST(Dxf_Placement_Summary, AreaScaleRotationAndOffsetAreNamed) {
    Dxf_Placement_Options at_scale;
    at_scale.scale = 50;
    at_scale.origin = Dxf_Origin::upper_right;
    at_scale.rotation = 270;
    at_scale.offset = {-2.5, 10};
    at_scale.area = Dxf_Area::window;
    // The scale stands in the options as well as in the placed result, so the line reads "1:50"
    // without "fitted".
    const auto lines = dxf_placement_lines(at_scale, placed(Dxf_Units::millimetres, 50), 4);
    EXPECT_EQ(line(lines, "plot area"), "window -5,0 to 12000,8000.5 (drawing units)");
    EXPECT_EQ(line(lines, "scale"), "1:50");
    EXPECT_EQ(line(lines, "rotation"), "270 degrees counter-clockwise");
    EXPECT_EQ(line(lines, "offset"),
              "-2.5,10 mm from the upper-right corner of the printable area");
    // With no scale in the options, the 47.25 can only come from the placed result, and the line
    // marks it as fitted.
    const auto fitted = dxf_placement_lines({}, placed(Dxf_Units::millimetres, 47.25), 4);
    EXPECT_EQ(line(fitted, "plot area"), "extents -5,0 to 12000,8000.5 (drawing units)");
    EXPECT_EQ(line(fitted, "scale"), "fitted, 1:47.25");
    EXPECT_EQ(line(fitted, "rotation"), "none");
    EXPECT_EQ(line(fitted, "offset"), "0,0 mm from the centre of the printable area");
    // A default Dxf_Placed has had no point added to its area, so there are no corners to print
    // and the line says that nothing was drawn.
    EXPECT_EQ(line(dxf_placement_lines({}, Dxf_Placed{}, 4), "plot area"),
              "extents, nothing drawn");
}

} // namespace
