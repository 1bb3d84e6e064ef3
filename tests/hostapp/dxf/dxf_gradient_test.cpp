/*
 * Checks gradients on a square of side 100, first as a field and then as strokes. The field turns
 * a point into a share between 0 and 1, which says how far the colour there has moved from the
 * first colour to the second. The strokes cover the boundary with lines of one colour, so their
 * positions, count and end colours can be worked out from the same shares.
 */
#include "dxf/dxf_gradient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

// A square 0..100 on both axes.
const std::vector<Plane_Path> Square{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};

struct Share_Case {
    std::string name;
    Dxf_Gradient_Kind kind;
    bool inverted;
    double shift;
    // The share at the left edge's middle, the centre, the right edge's middle, the top middle.
    double left, centre, right, top;
};

class Gradient_Share : public ::testing::TestWithParam<Share_Case> {};

TEST_P(Gradient_Share, RunsAsItsKindSays) {
    const Share_Case& c = GetParam();
    // The angle keeps its default, so the linear cases below expect the share to grow along x.
    Dxf_Gradient g;
    g.kind = c.kind;
    g.inverted = c.inverted;
    g.shift = c.shift;
    const Dxf_Gradient_Field field(g, Square);
    EXPECT_NEAR(field.share({0, 50}), c.left, 1e-9);
    EXPECT_NEAR(field.share({50, 50}), c.centre, 1e-9);
    EXPECT_NEAR(field.share({100, 50}), c.right, 1e-9);
    EXPECT_NEAR(field.share({50, 100}), c.top, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Gradient_Share,
    ::testing::Values(
        Share_Case{"linear", Dxf_Gradient_Kind::linear, false, 0, 0, 0.5, 1, 0.5},
        Share_Case{"inverted_linear", Dxf_Gradient_Kind::linear, true, 0, 1, 0.5, 0, 0.5},
        Share_Case{"shifted_linear", Dxf_Gradient_Kind::linear, false, 0.5, 0, 0, 1, 0},
        Share_Case{"cylinder", Dxf_Gradient_Kind::cylinder, false, 0, 0, 1, 0, 1},
        Share_Case{"spherical", Dxf_Gradient_Kind::spherical, false, 0, 1 - 50 / std::hypot(50, 50),
                   1, 1 - 50 / std::hypot(50, 50), 1 - 50 / std::hypot(50, 50)},
        Share_Case{"hemispherical", Dxf_Gradient_Kind::hemispherical, false, 0,
                   1 - std::hypot(50, 50) / std::hypot(50, 100), 1 - 50 / std::hypot(50, 100),
                   1 - std::hypot(50, 50) / std::hypot(50, 100), 1 - 100 / std::hypot(50, 100)},
        Share_Case{"curved", Dxf_Gradient_Kind::curved, false, 0, 0.75, 0.75, 0.75, 1}),
    [](const auto& info) { return info.param.name; });

// Strokes fill the square a spacing apart, across the direction, red to blue along it, every
// stroke of one colour.
TEST(Gradient_Strokes, FillTheBoundaryFromColourToColour) {
    Dxf_Gradient g;
    g.from = 0xFF0000;
    g.to = 0x0000FF;
    std::vector<Dxf_Gradient_Stroke> strokes = gradient_strokes(g, Square, 1, 2);
    ASSERT_EQ(strokes.size(), 100u);
    // The checks below take the stroke at index i to lie at x = i + 0.5, so they must not depend
    // on the order returned.
    std::sort(strokes.begin(), strokes.end(),
              [](const auto& a, const auto& b) { return a.from.x < b.from.x; });
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const Dxf_Gradient_Stroke& s = strokes[i];
        EXPECT_NEAR(s.from.x, s.to.x, 1e-9) << "a linear gradient's strokes run across it";
        EXPECT_NEAR(s.from.x, static_cast<double>(i) + 0.5, 1e-9);
        EXPECT_NEAR(std::fabs(s.to.y - s.from.y), 100, 1e-9);
        if (i > 0) {
            EXPECT_LE(s.color >> 16, strokes[i - 1].color >> 16) << "red fades along x";
        }
    }
    // The first stroke lies at x = 0.5, a share of 0.005: red is 255 * 0.995 = 253.7, rounded to
    // 0xFE, and blue 1.3, rounded to 1. The last, at 99.5, mirrors it.
    EXPECT_EQ(strokes.front().color, 0xFE0001u);
    EXPECT_EQ(strokes.back().color, 0x0100FEu);
    // A spherical one is cut where its colour changes along each stroke.
    g.kind = Dxf_Gradient_Kind::spherical;
    EXPECT_GT(gradient_strokes(g, Square, 1, 2).size(), 1000u);
    // Turned a quarter, the strokes run along x.
    g.kind = Dxf_Gradient_Kind::linear;
    // The angle is in radians.
    g.angle = std::numbers::pi / 2;
    const std::vector<Dxf_Gradient_Stroke> turned = gradient_strokes(g, Square, 1, 2);
    ASSERT_FALSE(turned.empty());
    EXPECT_NEAR(turned.front().from.y, turned.front().to.y, 1e-9);
}

TEST(Gradient_Strokes, NoneForAnEmptyBoundaryOrSpacing) {
    const Dxf_Gradient g;
    EXPECT_TRUE(gradient_strokes(g, {}, 1, 2).empty());
    // A path of two points encloses no area, so there is nothing to fill.
    EXPECT_TRUE(gradient_strokes(g, {{{0, 0}, {10, 0}}}, 1, 2).empty());
    EXPECT_TRUE(gradient_strokes(g, Square, 0, 2).empty());
}

} // namespace
