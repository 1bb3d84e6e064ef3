#include "dxf/dxf_conversion.h"
#include "dxf/dxf_layout_placement.h"

#include "dxf/dxf_reader.h"
#include "support/dxf_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

// Ten pixels a millimetre.
constexpr double Dpi = 254;
const Dxf_Page Page{1001, 501, Dpi};

Dxf_Fonts& font() {
    static Dxf_Fonts fonts;
    return fonts;
}

Dxf_Placement_Options true_scale(Dxf_Origin origin = Dxf_Origin::lower_left, int rotation = 0) {
    Dxf_Placement_Options options;
    options.scale = 1;
    options.origin = origin;
    options.rotation = rotation;
    return options;
}

// The drawing's primitives after the page clear every conversion starts with.
Dxf_Plot convert(std::string_view entities, const Dxf_Placement_Options& options = true_scale(),
                 std::string_view blocks = "", std::string_view layers = "",
                 std::string_view linetypes = "", std::string_view header = "") {
    Dxf_Plot plot =
        convert_dxf(read_dxf(dxf_drawing(entities, blocks, layers, linetypes, header), "test.dxf"),
                    options, Page, font(), "test.dxf");
    std::vector<Plot_Primitive>& primitives = plot.script.primitives;
    EXPECT_TRUE(!primitives.empty() && std::holds_alternative<Plot_Clear>(primitives[0].shape));
    if (!primitives.empty())
        primitives.erase(primitives.begin());
    return plot;
}

std::string conversion_failure(std::string_view entities, std::string_view blocks) {
    try {
        convert(entities, true_scale(), blocks);
    } catch (const Dxf_Error& error) {
        return error.what();
    }
    return "converted";
}

struct Point {
    LONG x, y;
    bool operator==(const Point&) const = default;
};

std::vector<Point> points_of(const Plot_Primitive& primitive) {
    std::vector<Point> points;
    std::visit(
        [&](const auto& shape) {
            if constexpr (requires { shape.points; })
                for (const HT_DCI_Point& p : shape.points)
                    points.push_back({p.x, p.y});
            else if constexpr (requires { shape.at; })
                points.push_back({shape.at.x, shape.at.y});
        },
        primitive.shape);
    return points;
}

// The drawing's lines whole: a line drawn as polylines of several widths, each going on from
// where the one before it ends, joined into one.
std::vector<Plot_Primitive> whole_lines(const Dxf_Plot& plot) {
    std::vector<Plot_Primitive> lines;
    for (const Plot_Primitive& primitive : plot.script.primitives) {
        const auto* piece = std::get_if<Plot_Polyline>(&primitive.shape);
        auto* last = lines.empty() ? nullptr : std::get_if<Plot_Polyline>(&lines.back().shape);
        if (piece && last && !piece->points.empty() && !last->points.empty() &&
            piece->points.front().x == last->points.back().x &&
            piece->points.front().y == last->points.back().y) {
            last->points.insert(last->points.end(), piece->points.begin() + 1, piece->points.end());
            continue;
        }
        lines.push_back(primitive);
    }
    return lines;
}

DWORD color_of(const Plot_Primitive& primitive) {
    return primitive.rendition.get_color() & 0xFFFFFF;
}

TEST(Dxf_Conversion, TrueScalePutsTheOriginAtTheChosenCorner) {
    const struct {
        Dxf_Origin origin;
        int rotation;
        std::vector<Point> line;
    } cases[] = {
        {Dxf_Origin::lower_left, 0, {{-100, -20}, {100, 20}}},
        {Dxf_Origin::lower_right, 0, {{900, -20}, {1100, 20}}},
        {Dxf_Origin::upper_left, 0, {{-100, 480}, {100, 520}}},
        {Dxf_Origin::upper_right, 0, {{900, 480}, {1100, 520}}},
        // A quarter turn counter-clockwise: x becomes y, y becomes -x.
        {Dxf_Origin::lower_left, 90, {{20, -100}, {-20, 100}}},
    };
    for (const auto& c : cases) {
        const Dxf_Plot plot =
            convert("0 LINE 10 -10 20 -2 11 10 21 2", true_scale(c.origin, c.rotation));
        ASSERT_EQ(plot.script.primitives.size(), 1u);
        EXPECT_EQ(points_of(plot.script.primitives[0]), c.line);
    }
}

TEST(Dxf_Conversion, TrueScaleTakesInchesAndTheScaleDenominator) {
    Dxf_Placement_Options options = true_scale();
    options.units = Dxf_Units::inches;
    options.scale = 2.5;
    const Dxf_Plot plot = convert("0 POINT 10 1 20 0.5", options);
    // 1 inch at 1:2.5 is 0.4 inch, 101.6 pixels at 254 dpi.
    EXPECT_EQ(points_of(plot.script.primitives.at(0)), (std::vector<Point>{{102, 51}}));
}

TEST(Dxf_Conversion, FittingCentresTheExtentsAndKeepsTheirAspect) {
    // 100 x 100 units on a page of 1000 x 500 pixel steps: 5 pixels a unit, centred across.
    const Dxf_Plot plot = convert("0 LINE 10 -50 20 -50 11 50 21 50", Dxf_Placement_Options{});
    EXPECT_EQ(points_of(plot.script.primitives.at(0)), (std::vector<Point>{{250, 0}, {750, 500}}));
    // Turned first: 100 x 50 units become 50 across and 100 up, 5 pixels a unit.
    Dxf_Placement_Options turned;
    turned.rotation = 90;
    const Dxf_Plot upright = convert("0 LINE 10 0 20 0 11 100 21 50", turned);
    EXPECT_EQ(points_of(upright.script.primitives.at(0)),
              (std::vector<Point>{{625, 0}, {375, 500}}));
    // The extents of a circle are its own, not its centre's.
    const Dxf_Plot circle = convert("0 CIRCLE 10 7 20 7 40 10", Dxf_Placement_Options{});
    LONG low = 10000, high = -10000;
    for (const Point& p : points_of(whole_lines(circle).at(0))) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 500);
}

TEST(Dxf_Conversion, TheExtentsTakeInHatchesAndDimensions) {
    const std::string blocks =
        "0 BLOCK 2 *D1 70 1 10 0 20 0 0 LINE 10 -20 20 -5 11 0 21 0 0 ENDBLK";
    const Dxf_Plot plot = convert("0 LINE 10 0 20 0 11 10 21 10 0 DIMENSION 2 *D1 "
                                  "0 HATCH 10 0 20 0 2 SOLID 70 1 71 0 91 1 "
                                  "92 2 72 0 73 1 93 4 10 20 20 0 10 40 20 0 10 40 20 20 "
                                  "10 20 20 20 97 0 75 0 76 1 98 0",
                                  Dxf_Placement_Options{}, blocks);
    // The extents named are what is drawn; the fitting leaves a margin of what the coarse chords
    // of the extents may miss.
    EXPECT_NEAR(plot.placed.area.low.x, -20, 1e-9);
    EXPECT_NEAR(plot.placed.area.low.y, -5, 1e-9);
    EXPECT_NEAR(plot.placed.area.high.x, 40, 1e-9);
    EXPECT_NEAR(plot.placed.area.high.y, 20, 1e-9);
    // 60 x 25 units fitted: 1000 / 60 pixels a unit, the scale 1:(254 / 25.4 * 60 / 1000).
    EXPECT_NEAR(plot.placed.scale, 0.6, 1e-3);
}

TEST(Dxf_Conversion, TheLimitsComeFromTheHeader) {
    const std::string limits = "9 $LIMMIN 10 100 20 50 9 $LIMMAX 10 120 20 60";
    Dxf_Placement_Options options = true_scale();
    options.area = Dxf_Area::limits;
    const Dxf_Plot plot = convert("0 LINE 10 100 20 50 11 110 21 55", options, "", "", "", limits);
    // Plotted from the limits' lower-left corner.
    EXPECT_EQ(points_of(plot.script.primitives.at(0)), (std::vector<Point>{{0, 0}, {100, 50}}));
    EXPECT_EQ(plot.placed.area.low.x, 100);
    EXPECT_EQ(plot.placed.area.high.y, 60);
    const auto failure = [&](const std::string& header) {
        try {
            convert("0 LINE 10 0 20 0 11 1 21 1", options, "", "", "", header);
        } catch (const Dxf_Error& error) {
            return std::string(error.what());
        }
        return std::string("converted");
    };
    EXPECT_EQ(failure("9 $LIMMIN 10 0 20 0"),
              "test.dxf: the drawing gives no limits ($LIMMIN and $LIMMAX) for --area limits");
    EXPECT_EQ(failure("9 $LIMMIN 10 0 20 0 9 $LIMMAX 10 5 20 0"),
              "test.dxf: the drawing's limits ($LIMMIN and $LIMMAX) enclose no area");
}

TEST(Dxf_Conversion, AWindowClipsWhatIsPlotted) {
    Dxf_Placement_Options options = true_scale();
    options.area = Dxf_Area::window;
    options.window.add(Plane_Point{10, -1});
    options.window.add(Plane_Point{20, 1});
    const Dxf_Plot plot = convert("0 LINE 10 0 20 0 11 100 21 0", options);
    const HT_Contour_Set_Data* clip = plot.script.primitives.at(0).rendition.get_clip_region();
    ASSERT_NE(clip, nullptr);
    // The window's 10 x 2 units from its lower-left corner: 100 x 20 pixels, and the half pixel
    // the edge pixels cover beyond their centres.
    Plane_Box clipped;
    for (const HT_DC_Point& p : clip->get_points())
        clipped.add(Plane_Point{p.x, p.y});
    EXPECT_EQ(clipped.low.x, -0.5);
    EXPECT_EQ(clipped.low.y, -0.5);
    EXPECT_EQ(clipped.high.x, 100.5);
    EXPECT_EQ(clipped.high.y, 20.5);
    // What is plotted is the part within the window: no overhang.
    EXPECT_EQ(plot.placed.overhang.right, 0);
    EXPECT_EQ(
        convert("0 LINE 10 0 20 0 11 100 21 0").script.primitives.at(0).rendition.get_clip_region(),
        nullptr);
}

TEST(Dxf_Conversion, InsunitsDecideTheUnitsUnlessTheyAreGiven) {
    const std::string centimetres = "9 $INSUNITS 70 5";
    const Dxf_Plot plot = convert("0 POINT 10 1 20 0.5", true_scale(), "", "", "", centimetres);
    EXPECT_EQ(plot.placed.units, Dxf_Units::centimetres);
    EXPECT_EQ(points_of(plot.script.primitives.at(0)), (std::vector<Point>{{100, 50}}));
    Dxf_Placement_Options millimetres = true_scale();
    millimetres.units = Dxf_Units::millimetres;
    const Dxf_Plot given = convert("0 POINT 10 1 20 0.5", millimetres, "", "", "", centimetres);
    EXPECT_EQ(points_of(given.script.primitives.at(0)), (std::vector<Point>{{10, 5}}));
    // A unit hdiplot does not plot in (decimetres) leaves millimetres.
    EXPECT_EQ(
        convert("0 POINT 10 1 20 0.5", true_scale(), "", "", "", "9 $INSUNITS 70 14").placed.units,
        Dxf_Units::millimetres);
}

TEST(Dxf_Conversion, WhatRunsOffTheSheetIsMeasuredAndNothingOnItIsRefused) {
    // 3 mm below the origin: 30 pixels, less the half pixel the edge pixel covers.
    const Dxf_Plot below = convert("0 LINE 10 0 20 1 11 10 21 -3");
    EXPECT_NEAR(below.placed.overhang.below, 2.95, 1e-9);
    EXPECT_EQ(
        below.placed.overhang.above + below.placed.overhang.left + below.placed.overhang.right, 0);
    // The page's right edge is 100 mm from its left one.
    EXPECT_EQ(conversion_failure("0 LINE 10 150 20 0 11 210.05 21 10", ""),
              "test.dxf: nothing of the drawing falls on the printable area as it is placed: it "
              "runs 110.0 mm to the right of it");
    EXPECT_EQ(conversion_failure("0 LINE 10 150 20 -100.05 11 210.05 21 -20", ""),
              "test.dxf: nothing of the drawing falls on the printable area as it is placed: it "
              "runs 110.0 mm to the right of and 100.0 mm below it");
    // Touching the corner pixel is not being on the sheet; reaching a pixel into it is.
    EXPECT_EQ(conversion_failure("0 LINE 10 -10.05 20 -10.05 11 0 21 0", ""),
              "test.dxf: nothing of the drawing falls on the printable area as it is placed: it "
              "runs 10.0 mm to the left of and 10.0 mm below it");
    EXPECT_FALSE(convert("0 LINE 10 -10 20 -10 11 0.1 21 0.1").placed.overhang.outside);
}

TEST(Dxf_Conversion, ColoursResolveThroughLayersAndInserts) {
    const std::string layers = "0 LAYER 2 Red 70 0 62 1 0 LAYER 2 Deep 70 0 62 5 420 1193046";
    const std::string blocks = "0 BLOCK 2 B 70 0 10 0 20 0 "
                               "0 POINT 62 0 10 1 20 1 "
                               "0 POINT 8 0 10 2 20 2 "
                               "0 ENDBLK";
    const Dxf_Plot plot = convert("0 POINT 8 Red 10 0 20 0 "
                                  "0 POINT 8 Red 62 3 10 0 20 0 "
                                  "0 POINT 8 Red 62 3 420 65280 10 0 20 0 "
                                  "0 POINT 62 7 10 0 20 0 "
                                  "0 POINT 8 Deep 10 0 20 0 "
                                  "0 INSERT 8 Red 62 4 2 B 10 0 20 0",
                                  true_scale(), blocks, layers);
    std::vector<DWORD> colors;
    for (const Plot_Primitive& primitive : plot.script.primitives)
        colors.push_back(color_of(primitive));
    EXPECT_EQ(colors, (std::vector<DWORD>{
                          0xFF0000, // by layer
                          0x00FF00, // its own index
                          0x00FF00, // its true colour wins over the index
                          0x000000, // 7 prints black
                          0x123456, // the layer's true colour
                          0x00FFFF, // by block: the insert's index
                          0xFF0000, // on layer 0 by layer: the insert's layer
                      }));
}

TEST(Dxf_Conversion, LayersOffOrFrozenHideTheirEntities) {
    const std::string layers =
        "0 LAYER 2 Off 70 0 62 -1 0 LAYER 2 Frozen 70 1 62 1 0 LAYER 2 On 70 0 62 2";
    const std::string blocks = "0 BLOCK 2 B 70 0 10 0 20 0 "
                               "0 POINT 10 1 20 0 0 POINT 8 On 10 2 20 0 0 OLE2FRAME 8 On "
                               "0 ENDBLK";
    const Dxf_Plot plot = convert("0 POINT 8 Off 10 0 20 0 0 POINT 8 Frozen 10 0 20 0 "
                                  "0 DIMENSION 8 Off "
                                  "0 INSERT 8 Off 2 B 10 0 20 0 0 INSERT 8 Frozen 2 B 10 0 20 0",
                                  true_scale(), blocks, layers);
    // An insert on a layer that is off shows its entities of other layers; a frozen one nothing.
    ASSERT_EQ(plot.script.primitives.size(), 1u);
    EXPECT_EQ(points_of(plot.script.primitives[0]), (std::vector<Point>{{20, 0}}));
    // Hidden entities are not "skipped"; the embedded object on a shown layer is.
    EXPECT_EQ(skipped_text(plot.omitted.skipped), "1 \"OLE2FRAME\"");
}

// An entity's kind is the drawing's own word: a terminal escape in it is shown, not played.
TEST(Dxf_Conversion, SkippedKindsAreQuotedAsInput) {
    const Dxf_Plot plot = convert("0 \x1B]0;title\x07 8 0");
    EXPECT_EQ(skipped_text(plot.omitted.skipped), "1 \"\\x1B]0;title\\x07\"");
    EXPECT_EQ(skipped_text({}), "none");
}

TEST(Dxf_Conversion, LineWeightsAreMillimetresOnPaperWhateverTheScale) {
    const std::string layers = "0 LAYER 2 Thick 70 0 62 7 370 100";
    const std::string blocks = "0 BLOCK 2 B 70 0 10 0 20 0 0 LINE 370 -2 10 0 20 0 11 1 21 0 "
                               "0 ENDBLK";
    Dxf_Placement_Options options = true_scale();
    options.scale = 50;
    const Dxf_Plot plot = convert("0 LINE 370 50 10 0 20 0 11 1 21 0 "
                                  "0 LINE 8 Thick 10 0 20 0 11 1 21 0 "
                                  "0 LINE 370 -3 10 0 20 0 11 1 21 0 "
                                  "0 LINE 370 0 10 0 20 0 11 1 21 0 "
                                  "0 INSERT 370 25 2 B 10 0 20 0",
                                  options, blocks, layers);
    std::vector<double> weights;
    for (const Plot_Primitive& primitive : plot.script.primitives)
        weights.push_back(std::get<Plot_Polyline>(primitive.shape).weight_pixels);
    // DEFAULT, of a drawing that does not say what it weighs, is 0.25 mm. The device is asked
    // for one pixel less than the weight: its strip takes in the pixels of both edges.
    EXPECT_EQ(weights, (std::vector<double>{4, 9, 1.5, 0, 1.5}));
}

TEST(Dxf_Conversion, InsertsScaleTurnAndRepeatTheirBlocks) {
    const std::string blocks = "0 BLOCK 2 Mark 70 0 10 1 20 0 0 POINT 10 2 20 0 0 ENDBLK";
    // Base (1, 0): the point is 1 unit along x from the base; scaled by 2, turned 90 degrees,
    // at (10, 10): (10, 12); the columns are 5 apart and the rows 3, turned with the insert.
    const Dxf_Plot plot = convert("0 INSERT 2 Mark 10 10 20 10 41 2 42 2 50 90 70 2 71 2 44 5 45 3",
                                  true_scale(), blocks);
    std::vector<Point> dots;
    for (const Plot_Primitive& primitive : plot.script.primitives)
        dots.push_back(points_of(primitive).at(0));
    EXPECT_EQ(dots, (std::vector<Point>{{100, 120}, {100, 170}, {70, 120}, {70, 170}}));
}

TEST(Dxf_Conversion, NestedBlocksComposeTheirPlacements) {
    const std::string blocks = "0 BLOCK 2 Inner 70 0 10 0 20 0 0 POINT 10 1 20 0 0 ENDBLK "
                               "0 BLOCK 2 Outer 70 0 10 0 20 0 0 INSERT 2 Inner 10 3 20 0 "
                               "41 2 42 2 0 ENDBLK";
    const Dxf_Plot plot = convert("0 INSERT 2 Outer 10 0 20 10 50 90", true_scale(), blocks);
    // Inner's point at 2 (scaled), plus 3: (5, 0) in Outer, turned: (0, 5), at (0, 10).
    EXPECT_EQ(points_of(plot.script.primitives.at(0)), (std::vector<Point>{{0, 150}}));
}

TEST(Dxf_Conversion, EntitiesSeenFromBelowRunTheOtherWay) {
    const std::string blocks = "0 BLOCK 2 B 70 0 10 0 20 0 0 LINE 10 1 20 1 11 2 21 1 0 ENDBLK";
    const Dxf_Plot plot =
        convert("0 LWPOLYLINE 90 2 70 0 10 1 20 0 10 2 20 0 230 -1 "
                "0 INSERT 2 B 10 30 20 0 230 -1 0 LINE 10 1 20 2 11 2 21 2 230 -1",
                true_scale(Dxf_Origin::lower_right), blocks);
    std::vector<std::vector<Point>> lines;
    for (const Plot_Primitive& primitive : plot.script.primitives)
        lines.push_back(points_of(primitive));
    // A LINE is given in the drawing's coordinates whatever its extrusion.
    EXPECT_EQ(lines, (std::vector<std::vector<Point>>{
                         {{990, 0}, {980, 0}}, {{690, 10}, {680, 10}}, {{1010, 20}, {1020, 20}}}));
}

// The plane tilted 60 degrees about the drawing's x axis, its normal towards -y: its x axis is
// the drawing's, its y axis rises at 60 degrees, so that the plan shows its y at half its length;
// a height of 4 along the normal moves the plan 4 sin 60 towards -y.
const std::string Tilted = " 210 0 220 -0.866025403784439 230 0.5";

struct Tilted_Case {
    std::string name;
    std::string entities;
    std::string blocks = "";
};

class Dxf_Tilted_Plane_Test : public ::testing::TestWithParam<Tilted_Case> {};

// A circle of radius 10 about (30, 20) of the tilted plane at height 4, of each kind of entity
// that lies in its own plane, is seen from above as the ellipse of half axes 10 along x and 5
// along y about (30, 20 / 2 - 4 sin 60).
TEST_P(Dxf_Tilted_Plane_Test, ACircleInATiltedPlaneIsSeenAsAnEllipse) {
    const Dxf_Plot plot = convert(GetParam().entities, true_scale(), GetParam().blocks);
    ASSERT_FALSE(plot.script.primitives.empty());
    const double cx = 300, cy = 100 - 40 * std::sqrt(3.0) / 2;
    double widest = 0, highest = 0;
    for (const Plot_Primitive& primitive : plot.script.primitives)
        for (const Point& p : points_of(primitive)) {
            const double dx = p.x - cx, dy = p.y - cy;
            EXPECT_NEAR(std::hypot(dx / 100, dy / 50), 1, 0.025) << p.x << " " << p.y;
            widest = std::max(widest, std::fabs(dx));
            highest = std::max(highest, std::fabs(dy));
        }
    EXPECT_NEAR(widest, 100, 1.5);
    EXPECT_NEAR(highest, 50, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Dxf_Tilted_Plane_Test,
    testing::Values(
        Tilted_Case{"Circle", "0 CIRCLE 10 30 20 20 30 4 40 10" + Tilted},
        Tilted_Case{"BulgedLwpolyline",
                    "0 LWPOLYLINE 90 2 70 1 38 4 10 20 20 20 42 1 10 40 20 20 42 1" + Tilted},
        Tilted_Case{"BulgedPolyline", "0 POLYLINE 66 1 70 1 10 0 20 0 30 4" + Tilted +
                                          " 0 VERTEX 10 20 20 20 42 1 0 VERTEX 10 40 20 20 42 1 "
                                          "0 SEQEND"},
        Tilted_Case{"HatchBoundary", "0 HATCH 10 0 20 0 30 4" + Tilted +
                                         " 2 SOLID 70 1 71 0 91 1 92 1 93 1 72 2 10 30 20 20 "
                                         "40 10 50 0 51 360 73 1 97 0 75 0 76 1 98 0"},
        // The ellipse's centre and axis are the drawing's: the plane's (30, 20, 4) and x axis.
        Tilted_Case{"Ellipse", "0 ELLIPSE 10 30 20 6.535898384862 30 19.320508075689 11 10 21 0 "
                               "31 0 40 1 41 0 42 6.283185307179586" +
                                   Tilted},
        // A level circle at height 4 in a block inserted in the tilted plane.
        Tilted_Case{"InsertedBlock", "0 INSERT 2 B 10 30 20 20 30 0" + Tilted,
                    "0 BLOCK 2 B 70 0 10 0 20 0 30 0 0 CIRCLE 10 0 20 0 30 4 40 10 0 ENDBLK"}),
    [](const auto& info) { return info.param.name; });

// The box of every point plotted, pixels.
struct Box {
    double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
};

Box box_of(const Dxf_Plot& plot) {
    Box box;
    for (const Plot_Primitive& primitive : plot.script.primitives)
        for (const Point& p : points_of(primitive)) {
            box.left = std::min(box.left, double(p.x));
            box.right = std::max(box.right, double(p.x));
            box.bottom = std::min(box.bottom, double(p.y));
            box.top = std::max(box.top, double(p.y));
        }
    return box;
}

// A text at (30, 20) of the tilted plane is the level one at (30, 20) squashed to half its
// height towards y = 0: the plan shows its x as it is and its y at half. An MTEXT gives its
// insertion point in the drawing's coordinates: the tilted plane's (30, 20) is (30, 10, 17.3).
TEST(Dxf_Conversion, TextsInATiltedPlaneAreSeenSquashedAcrossTheTilt) {
    const struct {
        std::string name, level, tilted;
    } cases[] = {{"TEXT", "0 TEXT 10 30 20 20 40 10 1 Hello", "0 TEXT 10 30 20 20 40 10 1 Hello"},
                 {"MTEXT", "0 MTEXT 10 30 20 20 40 10 1 Hello",
                  "0 MTEXT 10 30 20 10 30 17.320508075689 40 10 1 Hello"}};
    for (const auto& c : cases) {
        const Box level = box_of(convert(c.level));
        const Box tilted = box_of(convert(c.tilted + Tilted));
        ASSERT_LT(level.left, level.right) << c.name;
        EXPECT_NEAR(tilted.left, level.left, 1) << c.name;
        EXPECT_NEAR(tilted.right, level.right, 1) << c.name;
        EXPECT_NEAR(tilted.bottom, level.bottom / 2, 1) << c.name;
        EXPECT_NEAR(tilted.top, level.top / 2, 1) << c.name;
    }
}

// A polyline 4 wide in the tilted plane is seen 2 wide where it runs along x and 4 wide where it
// runs along its plane's y; so is one in a block scaled by half in y.
TEST(Dxf_Conversion, AWidthSeenAskewIsAsWideAsThePlanShowsIt) {
    const std::string blocks = "0 BLOCK 2 B 70 0 10 0 20 0 0 LWPOLYLINE 90 2 70 0 43 4 "
                               "10 0 20 0 10 40 20 0 0 LWPOLYLINE 90 2 70 0 43 4 10 60 20 0 "
                               "10 60 20 40 0 ENDBLK";
    for (const std::string& entities :
         {"0 INSERT 2 B 10 0 20 0" + Tilted, std::string("0 INSERT 2 B 10 0 20 0 42 0.5")}) {
        const Dxf_Plot plot = convert(entities, true_scale(), blocks);
        Box along_x, along_y;
        for (const Plot_Primitive& primitive : plot.script.primitives)
            for (const Point& p : points_of(primitive)) {
                Box& box = p.x < 500 ? along_x : along_y;
                box.left = std::min(box.left, double(p.x));
                box.right = std::max(box.right, double(p.x));
                box.bottom = std::min(box.bottom, double(p.y));
                box.top = std::max(box.top, double(p.y));
            }
        EXPECT_NEAR(along_x.top - along_x.bottom, 20, 1) << entities;
        EXPECT_NEAR(along_y.right - along_y.left, 40, 1) << entities;
    }
}

// A gradient in a plane tilted steeply about x, its colour running along x: the plan shows its
// strokes as far apart as they are in the plane, and they are still no more than a pixel apart.
TEST(Dxf_Conversion, AGradientSeenAskewLeavesNoPaperBetweenItsStrokes) {
    const double tilt = 80 * std::numbers::pi / 180;
    const std::string steep =
        " 210 0 220 " + std::to_string(-std::sin(tilt)) + " 230 " + std::to_string(std::cos(tilt));
    const Dxf_Plot plot = convert("0 HATCH 10 0 20 0 30 0" + steep +
                                  " 2 GRADIENT 70 1 71 0 91 1 92 1 93 4 "
                                  "72 1 10 0 20 0 11 40 21 0 72 1 10 40 20 0 11 40 21 40 "
                                  "72 1 10 40 20 40 11 0 21 40 72 1 10 0 20 40 11 0 21 0 97 0 "
                                  "75 0 76 1 98 0 450 1 452 0 453 2 460 0 463 0 63 1 463 1 63 5 "
                                  "470 LINEAR");
    std::set<LONG> columns;
    for (const Plot_Primitive& primitive : plot.script.primitives)
        for (const Point& p : points_of(primitive))
            columns.insert(p.x);
    ASSERT_GT(columns.size(), 300u);
    for (auto c = std::next(columns.begin()); c != columns.end(); ++c)
        EXPECT_LE(*c - *std::prev(c), 1) << *c;
}

// The heights of entities in the drawing's own coordinates count once a block is set in the
// tilted plane: a point and a level line at height 4 move 4 sin 60 towards -y, a line rising
// from 0 to 4 ends there; seen from above, they are where they lie.
TEST(Dxf_Conversion, HeightsInATiltedBlockMoveWhatIsAtThem) {
    const std::string blocks = "0 BLOCK 2 B 70 0 10 0 20 0 30 0 "
                               "0 POINT 10 0 20 20 30 4 0 LINE 10 10 20 20 30 4 11 30 21 20 31 4 "
                               "0 LINE 10 40 20 20 30 0 11 60 21 20 31 4 "
                               "0 LINE 10 80 20 20 30 0 11 80 21 20 31 4 0 ENDBLK";
    const Dxf_Plot plot = convert("0 INSERT 2 B 10 0 20 0 30 0" + Tilted, true_scale(), blocks);
    std::vector<std::vector<Point>> shapes;
    for (const Plot_Primitive& primitive : plot.script.primitives)
        shapes.push_back(points_of(primitive));
    // At height 0 the plane's y = 20 is 10 on the plan; 4 up along the normal is 3.46 down.
    const LONG low = 100, high = 100 - 35;
    EXPECT_EQ(shapes, (std::vector<std::vector<Point>>{{{0, high}},
                                                       {{100, high}, {300, high}},
                                                       {{400, low}, {600, high}},
                                                       {{800, low}, {800, high}}}));
}

// An ellipse whose plane faces down runs round the other way: from its major axis clockwise
// as seen from above.
TEST(Dxf_Conversion, AnEllipseFacingDownRunsClockwise) {
    const Dxf_Plot plot =
        convert("0 ELLIPSE 10 50 20 50 30 0 11 20 21 0 31 0 40 0.5 41 0 42 1.5707963267949 "
                "210 0 220 0 230 -1");
    const std::vector<Plot_Primitive> lines = whole_lines(plot);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<Point> arc = points_of(lines[0]);
    EXPECT_EQ(arc.front(), (Point{700, 500}));
    EXPECT_EQ(arc.back(), (Point{500, 400}));
    for (const Point& p : arc) {
        EXPECT_GE(p.x, 500);
        EXPECT_LE(p.y, 500);
    }
}

TEST(Dxf_Conversion, BlocksThatInsertThemselvesAreNamed) {
    const struct {
        std::string blocks;
        std::string message;
    } cases[] = {
        {"0 BLOCK 2 A 70 0 10 0 20 0 0 INSERT 2 A 0 ENDBLK",
         "test.dxf: the block \"A\" inserts itself"},
        {"0 BLOCK 2 A 70 0 10 0 20 0 0 INSERT 2 B 0 ENDBLK "
         "0 BLOCK 2 B 70 0 10 0 20 0 0 INSERT 2 C 0 ENDBLK "
         "0 BLOCK 2 C 70 0 10 0 20 0 0 INSERT 2 a 0 ENDBLK",
         "test.dxf: the block \"A\" inserts itself (through \"B\", \"C\")"},
        {"0 BLOCK 2 A 70 0 10 0 20 0 0 INSERT 2 Nowhere 0 ENDBLK",
         "test.dxf: an INSERT of the block \"Nowhere\", which the drawing does not define"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conversion_failure("0 INSERT 2 A 10 0 20 0", c.blocks), c.message);
}

TEST(Dxf_Conversion, ArraysOfEmptyBlocksAreBounded) {
    const std::string blocks = "0 BLOCK 2 Empty 70 0 10 0 20 0 0 ENDBLK "
                               "0 BLOCK 2 Grid 70 0 10 0 20 0 "
                               "0 INSERT 2 Empty 70 30000 71 30000 0 ENDBLK";
    EXPECT_EQ(conversion_failure("0 INSERT 2 Grid 70 30000 71 30000", blocks),
              "test.dxf: more than 10000000 block insertions (arrays and nesting multiplied "
              "out)");
}

TEST(Dxf_Conversion, SkippedKindsAreCountedInAlphabeticalOrder) {
    const std::string blocks = "0 BLOCK 2 B 70 0 10 0 20 0 0 DIMENSION 0 ENDBLK";
    const Dxf_Plot plot = convert("0 OLE2FRAME 0 INSERT 2 B 0 INSERT 2 B 0 LINE 11 1 21 1 "
                                  "0 HATCH 10 0 20 0 2 ANSI31 70 0 71 0 91 0 75 0 76 1 98 0",
                                  true_scale(), blocks);
    EXPECT_EQ(skipped_text(plot.omitted.skipped),
              "2 \"DIMENSION\" (without its block), 1 \"HATCH\" (a pattern without its lines), "
              "1 \"OLE2FRAME\"");
    EXPECT_EQ(skipped_text({}), "none");
}

TEST(Dxf_Conversion, FilledEntitiesBecomePolygonsOfTheirArea) {
    const Dxf_Plot plot = convert("0 SOLID 62 1 10 0 20 0 11 10 21 0 12 0 22 10 13 10 23 10 "
                                  "0 HATCH 62 3 10 0 20 0 2 SOLID 70 1 71 0 91 2 "
                                  "92 2 72 0 73 1 93 4 10 20 20 0 10 40 20 0 10 40 20 20 "
                                  "10 20 20 20 97 0 "
                                  "92 2 72 0 73 1 93 4 10 25 20 5 10 35 20 5 10 35 20 15 "
                                  "10 25 20 15 97 0 75 0 76 1 98 0");
    double solid_area = 0, hatch_area = 0;
    for (const Plot_Primitive& primitive : plot.script.primitives) {
        const std::vector<Point> p = points_of(primitive);
        double area = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Point& a = p[i];
            const Point& b = p[(i + 1) % p.size()];
            area += (double(a.x) * b.y - double(b.x) * a.y) / 2;
        }
        (color_of(primitive) == 0xFF0000 ? solid_area : hatch_area) += std::fabs(area);
    }
    EXPECT_NEAR(solid_area, 100 * 100, 1);
    // The inner path is a hole.
    EXPECT_NEAR(hatch_area, 200 * 200 - 100 * 100, 1);
}

TEST(Dxf_Conversion, PolylineWidthsScaleWithTheDrawing) {
    Dxf_Placement_Options options = true_scale();
    options.scale = 2;
    const Dxf_Plot constant = convert("0 LWPOLYLINE 90 2 70 0 43 4 10 0 20 0 10 50 20 0", options);
    ASSERT_EQ(constant.script.primitives.size(), 1u);
    // 4 units at 1:2 are 2 mm: 20 pixels, asked one less, as a line weight is.
    EXPECT_EQ(std::get<Plot_Polyline>(constant.script.primitives[0].shape).weight_pixels, 20 - 1);
    // From 0 to 10 units wide over 50: a wedge of 250 by 50 pixels; then a segment of no width,
    // drawn with the pen.
    const Dxf_Plot tapered =
        convert("0 LWPOLYLINE 90 3 70 0 10 0 20 0 40 0 41 10 10 50 20 0 10 50 20 50", options);
    LONG right = 0, top = 0;
    std::vector<std::vector<Point>> lines;
    for (const Plot_Primitive& primitive : tapered.script.primitives) {
        if (std::holds_alternative<Plot_Polyline>(primitive.shape)) {
            lines.push_back(points_of(primitive));
            continue;
        }
        for (const Point& p : points_of(primitive)) {
            right = std::max(right, p.x);
            top = std::max(top, p.y);
        }
    }
    EXPECT_EQ(right, 250);
    EXPECT_EQ(top, 25);
    EXPECT_EQ(lines, (std::vector<std::vector<Point>>{{{250, 0}, {250, 250}}}));
}

TEST(Dxf_Conversion, CurvesStayWithinAPixel) {
    const Dxf_Plot plot = convert("0 ARC 10 50 20 25 40 20 50 0 51 90 "
                                  "0 LWPOLYLINE 90 2 70 0 10 0 20 0 42 1 10 20 20 0");
    const std::vector<Plot_Primitive> lines = whole_lines(plot);
    const std::vector<Point> arc = points_of(lines.at(0));
    EXPECT_EQ(arc.front(), (Point{700, 250}));
    EXPECT_EQ(arc.back(), (Point{500, 450}));
    for (const Point& p : arc)
        EXPECT_NEAR(std::hypot(p.x - 500.0, p.y - 250.0), 200, 1);
    // A bulge of 1 is a half circle, clockwise below the chord for a positive bulge going right.
    const std::vector<Point> bulge = points_of(lines.at(1));
    EXPECT_EQ(bulge.front(), (Point{0, 0}));
    EXPECT_EQ(bulge.back(), (Point{200, 0}));
    for (const Point& p : bulge) {
        EXPECT_NEAR(std::hypot(p.x - 100.0, double(p.y)), 100, 1);
        EXPECT_LE(p.y, 0);
    }
}

TEST(Dxf_Conversion, TextsAreFilledOutlinesOfTheFont) {
    const Dxf_Plot plot = convert("0 TEXT 62 1 10 10 20 10 40 10 1 H");
    ASSERT_FALSE(plot.script.primitives.empty());
    LONG low = 100000, high = -100000;
    for (const Plot_Primitive& primitive : plot.script.primitives) {
        EXPECT_TRUE(std::holds_alternative<Plot_Polygon>(primitive.shape));
        EXPECT_EQ(color_of(primitive), 0xFF0000u);
        for (const Point& p : points_of(primitive)) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
    }
    // The cap height: 10 mm from the baseline.
    EXPECT_NEAR(low, 100, 2);
    EXPECT_NEAR(high, 200, 2);
}

// Fitting measures the drawing: a size whose extents are no finite number is the entity's, and
// blocks take the blame only where there are some.
TEST(Dxf_Conversion, EntitiesTooLargeToFitAreNamed) {
    const struct {
        std::string entities;
        std::string blocks;
        std::string message;
    } cases[] = {
        {"0 CIRCLE 10 0 20 0 40 1e308", "", "the \"CIRCLE\" is too large to be fitted on the page"},
        {"0 LINE 10 -1e301 20 0 11 0 21 0", "",
         "the \"LINE\" is too large to be fitted on the page"},
        {"0 INSERT 2 Outer 41 1e200 42 1e200",
         "0 BLOCK 2 Inner 70 0 10 0 20 0 0 ARC 10 0 20 0 40 1e200 50 0 51 90 0 ENDBLK "
         "0 BLOCK 2 Outer 70 0 10 0 20 0 0 INSERT 2 Inner 0 ENDBLK",
         "the \"ARC\" in the block \"Inner\" (inserted in \"Outer\") is too large to be fitted on "
         "the page"},
    };
    for (const auto& c : cases)
        try {
            convert(c.entities, Dxf_Placement_Options{}, c.blocks);
            ADD_FAILURE() << "converted " << c.entities;
        } catch (const Dxf_Error& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, 10 + c.message.size()),
                      "test.dxf: " + c.message);
            EXPECT_NE(std::string(error.what()).find("from the origin, more than the 1e+300"),
                      std::string::npos)
                << error.what();
        }
}

TEST(Dxf_Conversion, PointsBeyondWhatTheRendererTakesAreAnError) {
    try {
        convert("0 LINE 10 0 20 0 11 1e12 21 0");
        FAIL() << "converted";
    } catch (const Dxf_Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "test.dxf: the drawing reaches too far beyond the printable area (more than "
                  "2^28 pixels) as it is placed");
    }
}

// A dashed linetype of 2 on and 1 off, a dotted one, and one with a text among its elements.
const std::string Linetypes =
    "0 LTYPE 2 DASHED 70 0 3 __~_ 72 65 73 2 40 3 49 2 74 0 49 -1 74 0 "
    "0 LTYPE 2 DOTS 70 0 3 . 72 65 73 2 40 1 49 0 74 0 49 -1 74 0 "
    "0 LTYPE 2 GAS 70 0 3 GAS 72 65 73 3 40 4 49 2 74 0 49 -1 74 2 75 0 340 0 46 1 50 0 44 0 "
    "45 0 9 GAS 49 -1 74 0";

// The x pixels each primitive spans, in order.
std::vector<std::pair<LONG, LONG>> spans(const Dxf_Plot& plot) {
    std::vector<std::pair<LONG, LONG>> result;
    for (const Plot_Primitive& primitive : whole_lines(plot)) {
        const std::vector<Point> points = points_of(primitive);
        LONG low = points.at(0).x, high = low;
        for (const Point& p : points) {
            low = std::min(low, p.x);
            high = std::max(high, p.x);
        }
        result.emplace_back(low, high);
    }
    return result;
}

struct Linetype_Case {
    std::string name;
    std::string entities;
    std::string header;
    std::vector<std::pair<LONG, LONG>> spans;
};

class Dxf_Linetype_Test : public ::testing::TestWithParam<Linetype_Case> {};

// A line 10 mm (100 pixels) long.
TEST_P(Dxf_Linetype_Test, DashesAreLaidInDrawingUnits) {
    const Linetype_Case& c = GetParam();
    const std::string blocks = "0 BLOCK 2 B 70 0 10 0 20 0 0 LINE 6 BYBLOCK 10 0 20 0 11 10 21 0 "
                               "0 ENDBLK";
    const std::string layers = "0 LAYER 2 Hidden 70 0 62 7 6 DASHED";
    const Dxf_Plot plot = convert(c.entities, true_scale(), blocks, layers, Linetypes, c.header);
    EXPECT_EQ(spans(plot), c.spans);
}

const std::vector<std::pair<LONG, LONG>> Dashed = {{0, 20}, {30, 50}, {60, 80}, {90, 100}};
INSTANTIATE_TEST_SUITE_P(
    Linetypes, Dxf_Linetype_Test,
    ::testing::Values(
        Linetype_Case{"named", "0 LINE 6 DASHED 10 0 20 0 11 10 21 0", "", Dashed},
        Linetype_Case{"by_layer", "0 LINE 8 Hidden 10 0 20 0 11 10 21 0", "", Dashed},
        Linetype_Case{"by_block", "0 INSERT 2 B 6 DASHED 10 0 20 0", "", Dashed},
        Linetype_Case{"drawing_scale",
                      "0 LINE 6 DASHED 10 0 20 0 11 10 21 0",
                      "9 $LTSCALE 40 2",
                      {{0, 40}, {60, 100}}},
        Linetype_Case{"own_scale",
                      "0 LINE 6 DASHED 48 0.5 10 0 20 0 11 10 21 0",
                      "",
                      {{0, 10}, {15, 25}, {30, 40}, {45, 55}, {60, 70}, {75, 85}, {90, 100}}},
        Linetype_Case{"both_scales",
                      "0 LINE 6 DASHED 48 0.5 10 0 20 0 11 10 21 0",
                      "9 $LTSCALE 40 4",
                      {{0, 40}, {60, 100}}},
        Linetype_Case{"dots",
                      "0 LINE 6 DOTS 10 0 20 0 11 10 21 0",
                      "",
                      {{0, 0},
                       {10, 10},
                       {20, 20},
                       {30, 30},
                       {40, 40},
                       {50, 50},
                       {60, 60},
                       {70, 70},
                       {80, 80},
                       {90, 90}}},
        Linetype_Case{"continuous", "0 LINE 6 Continuous 10 0 20 0 11 10 21 0", "", {{0, 100}}},
        Linetype_Case{"not_in_the_table", "0 LINE 6 NOSUCH 10 0 20 0 11 10 21 0", "", {{0, 100}}},
        // A block's own scale scales its dashes with it.
        Linetype_Case{"scaled_block",
                      "0 INSERT 2 B 6 DASHED 41 0.5 42 0.5 10 0 20 0",
                      "",
                      {{0, 10}, {15, 25}, {30, 40}, {45, 50}}}),
    [](const auto& info) { return info.param.name; });

// The active layout, whose paper-space entities carry 67 1, plotted as its settings say by
// default: 1:1 in millimetres.
Dxf_Plot convert_layout(const std::string& entities, std::string_view layers = "",
                        std::string_view header = "") {
    const Dxf_Drawing drawing =
        read_dxf(dxf_drawing(entities, "", layers, Linetypes, header), "test.dxf");
    Dxf_Layout layout;
    layout.name = "Sheet";
    layout.block = Dxf_Active_Paper_Space;
    Dxf_Plot plot = convert_dxf(drawing, layout_placement({}, {}, layout).options, Page, font(),
                                "test.dxf", {}, &layout);
    std::vector<Plot_Primitive>& primitives = plot.script.primitives;
    if (!primitives.empty())
        primitives.erase(primitives.begin());
    return plot;
}

// A 40 x 20 mm viewport centred at (50, 25) mm onto the model's (0, 0) at 1:10, followed by its
// own groups.
std::string viewport(const std::string& more = "") {
    return " 0 VIEWPORT 67 1 10 50 20 25 40 40 41 20 68 1 69 2 12 0 22 0 45 200 " + more + " ";
}

TEST(Dxf_Conversion, AViewportShowsTheModelAtItsScaleTurnedByItsTwistCutToItsRectangle) {
    const Dxf_Plot plot = convert_layout("0 LINE 67 1 10 0 20 0 11 10 21 0" + viewport("51 90") +
                                         "0 LINE 10 0 20 0 11 50 21 0 "
                                         "0 LINE 10 0 20 -300 11 0 21 300");
    ASSERT_EQ(plot.script.primitives.size(), 3u);
    EXPECT_EQ(points_of(plot.script.primitives[0]), (std::vector<Point>{{0, 0}, {100, 0}}));
    // Model x runs up the paper, model y to the left; 50 model units are 5 mm.
    EXPECT_EQ(points_of(plot.script.primitives[1]), (std::vector<Point>{{500, 250}, {500, 300}}));
    EXPECT_EQ(points_of(plot.script.primitives[2]), (std::vector<Point>{{700, 250}, {300, 250}}));
}

TEST(Dxf_Conversion, AViewportShowsNothingOfLayersFrozenInItNorWhenItIsOffOrTheLayouts) {
    const std::string layers = "0 LAYER 5 10 2 Furniture 70 0 62 7 6 CONTINUOUS "
                               "0 LAYER 5 11 2 Frames 70 0 62 7 6 CONTINUOUS 290 0 "
                               "0 LAYER 5 12 2 Frozen 70 1 62 7 6 CONTINUOUS";
    const std::string model = "0 LINE 10 0 20 0 11 50 21 0 0 LINE 8 Furniture 10 0 20 0 11 0 21 50";
    const struct {
        std::string what;
        std::string viewport;
        std::size_t lines;
    } cases[] = {
        {"a viewport", viewport(), 2},
        {"the layout's own viewport", viewport("69 1"), 0},
        {"a viewport that is off", viewport("68 0"), 0},
        {"a layer frozen in the viewport", viewport("331 10"), 1},
        {"a viewport on a layer that does not plot", viewport("8 Frames"), 2},
        {"a viewport on a frozen layer", viewport("8 Frozen"), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convert_layout(c.viewport + model, layers).script.primitives.size(), c.lines)
            << c.what;
}

// A 10 mm stretch of a DASHED line (2 on, 1 off) in a viewport at 1:10.
TEST(Dxf_Conversion, LinetypesInAViewportAreLaidInPaperUnitsUnlessPsltscaleIsOff) {
    const std::string entities = viewport() + "0 LINE 6 DASHED 10 0 20 0 11 100 21 0";
    EXPECT_EQ(spans(convert_layout(entities)),
              (std::vector<std::pair<LONG, LONG>>{{500, 520}, {530, 550}, {560, 580}, {590, 600}}));
    const std::vector<std::pair<LONG, LONG>> model_units =
        spans(convert_layout(entities, "", "9 $PSLTSCALE 70 0"));
    ASSERT_FALSE(model_units.empty());
    EXPECT_EQ(model_units.front(), (std::pair<LONG, LONG>{500, 502}));
}

// The area the polygons of a plot fill, in square pixels, each corner checked by `inside`.
template <typename Inside> double filled_area(const Dxf_Plot& plot, Inside inside) {
    double area = 0;
    for (const Plot_Primitive& primitive : plot.script.primitives) {
        if (!std::holds_alternative<Plot_Polygon>(primitive.shape))
            continue;
        const std::vector<Point> corners = points_of(primitive);
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            area += (static_cast<double>(corners[j].x) * corners[i].y -
                     static_cast<double>(corners[i].x) * corners[j].y) /
                    2;
            EXPECT_TRUE(inside(corners[i].x - 500.0, corners[i].y - 250.0))
                << corners[i].x << ", " << corners[i].y << " beyond the outline";
        }
    }
    return std::fabs(area);
}

// The viewport at 1:1 onto the model's (0, 0), clipped by an L: its rectangle less its upper
// right quarter. A filled square over all of it fills the L.
TEST(Dxf_Conversion, AViewportClippedByAPolylineFillsOnlyWithinIt) {
    const std::string clip = "0 LWPOLYLINE 67 1 5 3C 90 6 70 1 10 30 20 15 10 70 20 15 10 70 20 "
                             "25 10 50 20 25 10 50 20 35 10 30 20 35 ";
    const Dxf_Plot plot =
        convert_layout(clip + viewport("45 20 90 65536 340 3C") +
                       "0 SOLID 10 -100 20 -100 11 100 21 -100 12 -100 22 100 13 100 23 100");
    const auto within_the_l = [](double x, double y) {
        return std::fabs(x) <= 201 && std::fabs(y) <= 101 && !(x > 1 && y > 1);
    };
    // 600 square millimetres: 40 x 10 and 20 x 10.
    EXPECT_NEAR(filled_area(plot, within_the_l), 60000, 60000 * 0.02);
}

// The viewport at 1:1 onto the model's (0, 0), clipped by a curved entity round its centre
// (50, 25) mm, 500, 250 pixels: a filled square over all of it fills the outline alone.
TEST(Dxf_Conversion, AViewportClippedByACurvedEntityFillsOnlyWithinItsOutline) {
    const auto within_circle = [](double x, double y) { return std::hypot(x, y) <= 81; };
    const auto within_ellipse = [](double x, double y) { return std::hypot(x / 151, y / 76) <= 1; };
    const auto within_square = [](double x, double y) {
        return std::fabs(x) <= 81 && std::fabs(y) <= 81;
    };
    const double circle = std::numbers::pi * 80 * 80;
    const struct {
        std::string what;
        std::string entity;
        std::function<bool(double, double)> inside;
        double area;
    } cases[] = {
        {"a circle", "0 CIRCLE 67 1 5 3C 10 50 20 25 40 8 ", within_circle, circle},
        {"an ellipse", "0 ELLIPSE 67 1 5 3C 10 50 20 25 11 15 21 0 40 0.5 41 0 42 6.283185307 ",
         within_ellipse, std::numbers::pi * 150 * 75},
        {"a bulged LWPOLYLINE",
         "0 LWPOLYLINE 67 1 5 3C 90 2 70 1 10 42 20 25 42 1 10 58 20 25 42 1 ", within_circle,
         circle},
        {"a 2D POLYLINE",
         "0 POLYLINE 67 1 5 3C 66 1 70 1 0 VERTEX 67 1 10 42 20 25 42 1 "
         "0 VERTEX 67 1 10 58 20 25 42 1 0 SEQEND 67 1 ",
         within_circle, circle},
        {"a SPLINE of degree 1 round a square",
         "0 SPLINE 67 1 5 3C 70 8 71 1 72 7 73 5 40 0 40 0 40 1 40 2 40 3 40 4 40 4 "
         "10 42 20 17 10 58 20 17 10 58 20 33 10 42 20 33 10 42 20 17 ",
         within_square, 160.0 * 160},
    };
    for (const auto& c : cases) {
        const Dxf_Plot plot =
            convert_layout(c.entity + viewport("45 20 90 65536 340 3C") +
                           "0 SOLID 10 -100 20 -100 11 100 21 -100 12 -100 22 100 13 100 23 100");
        EXPECT_NEAR(filled_area(plot, c.inside), c.area, c.area * 0.02) << c.what;
    }
}

// Without its flag for a continuous pattern, a polyline starts the pattern at each vertex.
TEST(Dxf_Conversion, APolylineRestartsItsPatternAtEachVertexUnlessToldNot) {
    const std::string corner = "90 3 10 0 20 0 10 4 20 0 10 4 20 4";
    const Dxf_Plot restarting =
        convert("0 LWPOLYLINE 6 DASHED 70 0 " + corner, true_scale(), "", "", Linetypes);
    EXPECT_EQ(restarting.script.primitives.size(), 4u);
    const Dxf_Plot continuous =
        convert("0 LWPOLYLINE 6 DASHED 70 128 " + corner, true_scale(), "", "", Linetypes);
    ASSERT_EQ(continuous.script.primitives.size(), 3u);
    // The second dash, from 3 to 5 along the path, turns the corner at (4, 0).
    EXPECT_EQ(points_of(continuous.script.primitives[1]),
              (std::vector<Point>{{30, 0}, {40, 0}, {40, 10}}));
}

// As an arc's, a circle's pattern starts at angle 0 and runs counter-clockwise.
TEST(Dxf_Conversion, ACirclesPatternStartsAtAngleZeroCounterClockwise) {
    const Dxf_Plot plot =
        convert("0 CIRCLE 6 DASHED 10 20 20 20 40 10", true_scale(), "", "", Linetypes);
    ASSERT_FALSE(plot.script.primitives.empty());
    const std::vector<Plot_Primitive> dashes = whole_lines(plot);
    const std::vector<Point> first = points_of(dashes[0]);
    EXPECT_EQ(first.front(), (Point{300, 200}));
    EXPECT_GT(first.back().y, 200);
    // 2 on and 1 off round a circumference of 20 pi.
    EXPECT_EQ(dashes.size(), 21u);
}

TEST(Dxf_Conversion, AComplexLinetypeDrawsItsDashesAndIsReportedAsDrawnInPart) {
    const Dxf_Plot plot =
        convert("0 LINE 6 GAS 10 0 20 0 11 10 21 0", true_scale(), "", "", Linetypes);
    EXPECT_EQ(spans(plot), (std::vector<std::pair<LONG, LONG>>{{0, 20}, {40, 60}, {80, 100}}));
    EXPECT_EQ(skipped_text(plot.omitted.drawn_in_part),
              "1 linetype \"GAS\" (its shapes and texts)");
}

TEST(Dxf_Conversion, TheDefaultWeightIsTheDrawingsOwn) {
    const Dxf_Plot plot = convert("0 LINE 370 -3 10 0 20 0 11 1 21 0", true_scale(), "", "", "",
                                  "9 $LWDEFAULT 70 50");
    ASSERT_EQ(plot.script.primitives.size(), 1u);
    EXPECT_EQ(std::get<Plot_Polyline>(plot.script.primitives[0].shape).weight_pixels, 5 - 1);
}

TEST(Dxf_Conversion, LayersThatDoNotPlotAreLeftOutAndCounted) {
    const std::string layers = "0 LAYER 2 NoPlot 70 0 62 7 290 0 0 LAYER 2 Defpoints 70 0 62 7 "
                               "0 LAYER 2 Shown 70 0 62 7 290 1";
    const Dxf_Plot plot = convert("0 LINE 8 NoPlot 10 0 20 0 11 1 21 0 "
                                  "0 LINE 8 DEFPOINTS 10 0 20 0 11 1 21 0 "
                                  "0 LINE 8 Shown 10 0 20 0 11 1 21 0",
                                  true_scale(), "", layers);
    EXPECT_EQ(plot.script.primitives.size(), 1u);
    EXPECT_EQ(plot.omitted.not_plotted, 2);
}

struct Point_Case {
    std::string name;
    std::string header;
    // The primitives and the x pixels they span, in order.
    std::vector<std::pair<LONG, LONG>> spans;
};

class Dxf_Point_Mode_Test : public ::testing::TestWithParam<Point_Case> {};

// A point at (5, 5) in a drawing 40 mm high.
TEST_P(Dxf_Point_Mode_Test, APointIsDrawnAsItsModeSays) {
    const Dxf_Plot plot = convert("0 LINE 10 0 20 0 11 0 21 40 0 POINT 10 5 20 5", true_scale(), "",
                                  "", "", GetParam().header);
    std::vector<std::pair<LONG, LONG>> all = spans(plot);
    all.erase(all.begin());
    EXPECT_EQ(all, GetParam().spans);
}

INSTANTIATE_TEST_SUITE_P(
    Points, Dxf_Point_Mode_Test,
    ::testing::Values(
        Point_Case{"dot", "", {{50, 50}}}, Point_Case{"nothing", "9 $PDMODE 70 1", {}},
        Point_Case{"cross", "9 $PDMODE 70 3 9 $PDSIZE 40 2", {{30, 70}, {30, 70}}},
        Point_Case{"plus", "9 $PDMODE 70 2 9 $PDSIZE 40 2", {{30, 70}, {50, 50}}},
        Point_Case{"tick", "9 $PDMODE 70 4 9 $PDSIZE 40 2", {{50, 50}}},
        Point_Case{"circled_nothing", "9 $PDMODE 70 33 9 $PDSIZE 40 2", {{40, 60}}},
        Point_Case{"squared_dot", "9 $PDMODE 70 64 9 $PDSIZE 40 2", {{50, 50}, {40, 60}}},
        // 10 % of the 40 mm the drawing is high.
        Point_Case{"relative", "9 $PDMODE 70 3 9 $PDSIZE 40 -10", {{10, 90}, {10, 90}}},
        // 5 % when the size is 0.
        Point_Case{"default_relative", "9 $PDMODE 70 3", {{30, 70}, {30, 70}}}),
    [](const auto& info) { return info.param.name; });

// A shape font's texts in its substitute, a missing font's in the default one, each counted;
// an MTEXT's coloured run in its own colour.
TEST(Dxf_Conversion, TextStylesSayWhatTheirTextsAreDrawnIn) {
    const std::string styles = "0 ENDTAB 0 TABLE 2 STYLE 0 STYLE 2 Shape 70 0 40 0 41 1 50 0 3 "
                               "simplex.shx 0 STYLE 2 Gone 70 0 40 8 41 1 50 0 3 gone.ttf";
    const Dxf_Plot plot = convert("0 TEXT 10 10 20 10 40 5 1 H 7 Shape 0 TEXT 10 10 20 40 40 0 1 H "
                                  "7 Gone 0 MTEXT 10 10 20 80 40 5 1 H{\\C1;H} 7 Shape",
                                  true_scale(), "", "", styles);
    EXPECT_EQ(skipped_text(plot.omitted.drawn_in_part),
              "1 MTEXT in a substitute for \"simplex.shx\", 1 TEXT in a substitute for "
              "\"simplex.shx\", 1 TEXT in the default font for \"gone.ttf\" (not installed)");
    std::set<DWORD> colours;
    for (const Plot_Primitive& primitive : plot.script.primitives)
        colours.insert(primitive.rendition.get_color() & 0xFFFFFF);
    EXPECT_EQ(colours, (std::set<DWORD>{0x000000, 0xFF0000}));
}

} // namespace
