/*
 * Checks how a drawing is laid on a page of pixels. dxf_placement gets the options, the drawing's
 * units, the plotted area and the page, and returns a transform from drawing coordinates to pixels
 * with y running up; each case gives two points and where they must land, which fixes scale, turn
 * and shift together. The remaining tests take the helpers on their own: the units read from a
 * header number, the overhang of a placed box beyond the page, and the turning and intersecting of
 * boxes. Expected pixels follow from the one Page below, so changing it changes nearly all of
 * them.
 */
#include "dxf/dxf_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_case_name.h"

namespace {

// Ten pixels a millimetre, 1000 x 500 pixel steps between the edge pixels' centres.
const Dxf_Page Page{1001, 501, 254};

// Spans a box between two opposite corners by growing an empty one, so Plane_Box{} without a point
// stays the empty box that later tests rely on.
Plane_Box box(double x0, double y0, double x1, double y1) {
    Plane_Box b;
    b.add(Plane_Point{x0, y0});
    b.add(Plane_Point{x1, y1});
    return b;
}

// The from points are in drawing units and the to points in pixels. Two points that differ in both
// x and y are needed: one alone would not show a wrong turn or scale.
struct Placement_Case {
    std::string name;
    Dxf_Placement_Options options;
    Dxf_Units units;
    Plane_Box area;
    // Where two points of the drawing go.
    Plane_Point from[2];
    Plane_Point to[2];
};

// The scale is how many units of length in the drawing go to one on paper: at 2, a length of 20 mm
// becomes 10 mm, or 100 pixels.
Dxf_Placement_Options at_scale(double scale, int rotation, bool center,
                               Dxf_Origin origin = Dxf_Origin::lower_left) {
    Dxf_Placement_Options options;
    options.scale = scale;
    options.rotation = rotation;
    options.center = center;
    options.origin = origin;
    return options;
}

// Leaves the scale unset, which asks for the largest one at which the turned area fits the page.
Dxf_Placement_Options fitted(int rotation) {
    Dxf_Placement_Options options;
    options.rotation = rotation;
    return options;
}

// Takes the options by value and hands back a changed copy, so it can wrap at_scale or fitted
// inside a case. The offset is in millimetres on paper, whatever the scale.
Dxf_Placement_Options with(Dxf_Placement_Options options, Dxf_Area area, Plane_Point offset = {}) {
    options.area = area;
    options.offset = offset;
    return options;
}

class Dxf_Placement_Test : public ::testing::TestWithParam<Placement_Case> {};

TEST_P(Dxf_Placement_Test, PutsTheDrawingWhereItBelongs) {
    const Placement_Case& c = GetParam();
    const Plane_Transform placed = dxf_placement(c.options, c.units, c.area, Page);
    for (int i = 0; i < 2; ++i) {
        const Plane_Point p = placed(c.from[i]);
        // Turns and unit factors leave rounding errors in the last digits, so the pixels are
        // compared within 1e-9.
        EXPECT_NEAR(p.x, c.to[i].x, 1e-9) << i;
        EXPECT_NEAR(p.y, c.to[i].y, 1e-9) << i;
    }
}

// A plot area of 20 x 10 mm at 1:1 is 200 x 100 pixels; its centre (10, 5) goes to (500, 250)
// when centred.
const Plane_Box Area = box(0, 0, 20, 10);
const Dxf_Units Mm = Dxf_Units::millimetres;

// Each target is the turned point times the pixels per unit, plus the shift. Lower right at 90
// degrees: (20, 10) turns to (-10, 20), is (-100, 200) in pixels and, from the corner (1000, 0),
// lands on (900, 200). Fitted at 90 degrees: the turned area is 250 pixels wide at 25 a unit, so
// it is centred across from 375 to 625, and (0, 0), now its right edge, goes to 625. An offset of
// (3, -2) adds (30, -20) pixels to a fitted drawing and is not scaled with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Dxf_Placement_Test,
    ::testing::Values(
        Placement_Case{
            "rotate 0", at_scale(1, 0, false), Mm, Area, {{0, 0}, {20, 10}}, {{0, 0}, {200, 100}}},
        Placement_Case{"rotate 0 centred",
                       at_scale(1, 0, true),
                       Mm,
                       Area,
                       {{10, 5}, {0, 0}},
                       {{500, 250}, {400, 200}}},
        // (x, y) turns to (-y, x): the drawing's (0, 0) stays at the corner.
        Placement_Case{"rotate 90 lower right",
                       at_scale(1, 90, false, Dxf_Origin::lower_right),
                       Mm,
                       Area,
                       {{0, 0}, {20, 10}},
                       {{1000, 0}, {900, 200}}},
        Placement_Case{"rotate 90 centred",
                       at_scale(1, 90, true),
                       Mm,
                       Area,
                       {{10, 5}, {0, 0}},
                       {{500, 250}, {550, 150}}},
        Placement_Case{"rotate 180 upper right",
                       at_scale(1, 180, false, Dxf_Origin::upper_right),
                       Mm,
                       Area,
                       {{0, 0}, {20, 10}},
                       {{1000, 500}, {800, 400}}},
        Placement_Case{"rotate 180 centred",
                       at_scale(1, 180, true),
                       Mm,
                       Area,
                       {{10, 5}, {0, 0}},
                       {{500, 250}, {600, 300}}},
        Placement_Case{"rotate 270 upper left",
                       at_scale(1, 270, false, Dxf_Origin::upper_left),
                       Mm,
                       Area,
                       {{0, 0}, {20, 10}},
                       {{0, 500}, {100, 300}}},
        Placement_Case{"rotate 270 centred",
                       at_scale(1, 270, true),
                       Mm,
                       Area,
                       {{10, 5}, {0, 0}},
                       {{500, 250}, {450, 350}}},
        // Fitted: 50 pixels a unit across and up; turned, 10 x 20 units fit 25 pixels a unit.
        Placement_Case{
            "fitted", Dxf_Placement_Options{}, Mm, Area, {{0, 0}, {20, 10}}, {{0, 0}, {1000, 500}}},
        Placement_Case{
            "fitted rotate 90", fitted(90), Mm, Area, {{0, 0}, {20, 10}}, {{625, 0}, {375, 500}}},
        Placement_Case{
            "fitted rotate 180", fitted(180), Mm, Area, {{0, 0}, {20, 10}}, {{1000, 500}, {0, 0}}},
        Placement_Case{"fitted offset",
                       with(Dxf_Placement_Options{}, Dxf_Area::extents, {3, -2}),
                       Mm,
                       Area,
                       {{0, 0}, {20, 10}},
                       {{30, -20}, {1030, 480}}},
        Placement_Case{"offset at scale",
                       with(at_scale(2, 0, false), Dxf_Area::extents, {-1.5, 4}),
                       Mm,
                       Area,
                       {{0, 0}, {20, 10}},
                       {{-15, 40}, {85, 90}}},
        Placement_Case{"offset centred",
                       with(at_scale(1, 0, true), Dxf_Area::extents, {10, 10}),
                       Mm,
                       Area,
                       {{10, 5}, {0, 0}},
                       {{600, 350}, {500, 300}}},
        // The limits and a window are plotted from their lower-left corner, the extents from the
        // drawing's (0, 0).
        Placement_Case{"limits from their corner",
                       with(at_scale(1, 0, false), Dxf_Area::limits),
                       Mm,
                       box(100, 50, 120, 60),
                       {{100, 50}, {120, 60}},
                       {{0, 0}, {200, 100}}},
        Placement_Case{"window turned",
                       with(at_scale(1, 90, false, Dxf_Origin::lower_right), Dxf_Area::window),
                       Mm,
                       box(100, 50, 120, 60),
                       {{100, 50}, {120, 60}},
                       {{1000, 0}, {900, 200}}},
        Placement_Case{"extents from the origin",
                       at_scale(1, 0, false),
                       Mm,
                       box(100, 50, 120, 60),
                       {{0, 0}, {100, 50}},
                       {{0, 0}, {1000, 500}}},
        Placement_Case{"window fitted",
                       with(Dxf_Placement_Options{}, Dxf_Area::window),
                       Mm,
                       box(100, 50, 120, 60),
                       {{100, 50}, {120, 60}},
                       {{0, 0}, {1000, 500}}},
        // A centimetre at 1:1 is 100 pixels; a foot at 1:12 an inch, 254 pixels.
        Placement_Case{"centimetres",
                       at_scale(1, 0, false),
                       Dxf_Units::centimetres,
                       Area,
                       {{1, 2}, {0, 0}},
                       {{100, 200}, {0, 0}}},
        Placement_Case{"metres",
                       at_scale(1000, 0, false),
                       Dxf_Units::metres,
                       Area,
                       {{1, 2}, {0, 0}},
                       {{10, 20}, {0, 0}}},
        Placement_Case{"inches",
                       at_scale(2.54, 0, false),
                       Dxf_Units::inches,
                       Area,
                       {{1, 2}, {0, 0}},
                       {{100, 200}, {0, 0}}},
        Placement_Case{"feet",
                       at_scale(12, 0, false),
                       Dxf_Units::feet,
                       Area,
                       {{1, 2}, {0, 0}},
                       {{254, 508}, {0, 0}}}),
    [](const ::testing::TestParamInfo<Placement_Case>& info) {
        // The case names hold spaces, which googletest does not accept in a test name, so they are
        // converted first.
        return test_case_name(info.param.name);
    });

TEST(Dxf_Placement, AnEmptyAreaGoesToTheCentre) {
    // An empty box has no size to fit and no centre to move. The result must still be a usable
    // transform, taking the drawing's (0, 0) to the middle of the page, (500, 250).
    const Plane_Transform placed = dxf_placement(Dxf_Placement_Options{}, Mm, Plane_Box{}, Page);
    const Plane_Point p = placed(Plane_Point{0, 0});
    EXPECT_EQ(p.x, 500);
    EXPECT_EQ(p.y, 250);
}

// Five codes have a unit here; the others in the list, 0 among them, give no value rather than a
// default unit.
TEST(Dxf_Placement, UnitsComeFromInsunits) {
    const struct {
        int insunits;
        std::optional<Dxf_Units> units;
    } cases[] = {{0, std::nullopt},      {1, Dxf_Units::inches},      {2, Dxf_Units::feet},
                 {3, std::nullopt},      {4, Dxf_Units::millimetres}, {5, Dxf_Units::centimetres},
                 {6, Dxf_Units::metres}, {14, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(dxf_units_of(c.insunits), c.units) << c.insunits;
}

TEST(Dxf_Placement, OverhangIsMeasuredOnEachSide) {
    // The edge pixels' centres are 0 and 1000 across, 0 and 500 up; each covers half a pixel
    // beyond.
    const Dxf_Overhang within = dxf_overhang(box(-0.5, -0.5, 1000.5, 500.5), Page);
    EXPECT_EQ(within.left + within.right + within.below + within.above, 0);
    EXPECT_FALSE(within.outside);
    // Overhang is in millimetres and counts from the pixels' outer edges: on the left (20.5 - 0.5)
    // pixels / 10 is 2 mm, on the right (1010.5 - 1000.5) / 10 is 1 mm, below (324.5 - 0.5) / 10
    // is 32.4 mm.
    const Dxf_Overhang off = dxf_overhang(box(-20.5, -324.5, 1010.5, 530.5), Page);
    EXPECT_NEAR(off.left, 2, 1e-9);
    EXPECT_NEAR(off.right, 1, 1e-9);
    EXPECT_NEAR(off.below, 32.4, 1e-9);
    EXPECT_NEAR(off.above, 3, 1e-9);
    EXPECT_FALSE(off.outside);
    // One box past each side in turn. The last ends at -0.6, just below the page's edge at -0.5:
    // outside means that no part of the box touches the page, not merely that it hangs over.
    for (const Plane_Box& away : {box(1001, 0, 1200, 10), box(-300, 0, -1, 10),
                                  box(0, 501, 10, 600), box(0, -90, 10, -0.6)})
        EXPECT_TRUE(dxf_overhang(away, Page).outside);
}

TEST(Dxf_Placement, BoxesTurnAndMeet) {
    // The corners (1, 2) and (5, 3) turn to (-2, 1) and (-3, 5), so low and high swap in x and
    // must be sorted again. The comparison is exact: a quarter turn may leave no rounding residue.
    const Plane_Box turned = transformed_box(box(1, 2, 5, 3), dxf_turn(90));
    EXPECT_EQ(turned.low.x, -3);
    EXPECT_EQ(turned.low.y, 1);
    EXPECT_EQ(turned.high.x, -2);
    EXPECT_EQ(turned.high.y, 5);
    // The overlap takes the larger of the lows and the smaller of the highs: x from 5 to 10, y
    // from 0 to 3.
    const Plane_Box common = common_box(box(0, 0, 10, 10), box(5, -5, 20, 3));
    EXPECT_EQ(common.low.x, 5);
    EXPECT_EQ(common.low.y, 0);
    EXPECT_EQ(common.high.x, 10);
    EXPECT_EQ(common.high.y, 3);
    // Boxes that do not meet give an empty box, not one with low above high taken as real; an
    // empty operand does the same.
    EXPECT_TRUE(common_box(box(0, 0, 1, 1), box(2, 2, 3, 3)).empty());
    EXPECT_TRUE(common_box(box(0, 0, 1, 1), Plane_Box{}).empty());
}

} // namespace
