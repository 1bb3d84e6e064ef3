/*
 * Checks three ways of cutting plane polygons: a path clipped to a boundary, a boundary split into
 * convex pieces, and a fill with a hole clipped to a window. Results are mostly measured by total
 * length or area, so the tests don't depend on which vertex a piece starts from or which way it
 * runs. An L with one inward corner stands for the concave boundaries, a square for the convex
 * ones.
 */
#include "geometry/polygon_clipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// An L: the square 0..10 without its upper-right quarter.
const Plane_Path L_Shape = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
const Plane_Path Square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Shoelace sum over the edges, with j trailing i from the last vertex so that the closing edge
// counts. The absolute value makes either winding give the same area.
double area(const Plane_Path& polygon) {
    double twice = 0;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        twice += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
    return std::fabs(twice / 2);
}

// Pieces are open paths: no edge is added from the last point back to the first.
double length(const std::vector<Plane_Path>& pieces) {
    double total = 0;
    for (const Plane_Path& piece : pieces)
        for (std::size_t i = 1; i < piece.size(); ++i)
            total += std::hypot(piece[i].x - piece[i - 1].x, piece[i].y - piece[i - 1].y);
    return total;
}

struct Path_Case {
    std::string name;
    Plane_Path path;
    std::size_t pieces;
    double length;
};

class Clip_Path : public ::testing::TestWithParam<Path_Case> {};

// Midpoints are tested rather than ends, because a cut piece ends on the boundary itself.
TEST_P(Clip_Path, KeepsWhatLiesInsideTheBoundary) {
    const Path_Case& c = GetParam();
    const std::vector<Plane_Path> pieces = clip_path(c.path, L_Shape);
    EXPECT_EQ(pieces.size(), c.pieces);
    EXPECT_NEAR(length(pieces), c.length, 1e-9);
    for (const Plane_Path& piece : pieces)
        for (std::size_t i = 1; i < piece.size(); ++i)
            EXPECT_TRUE(inside_polygon(
                L_Shape, {(piece[i].x + piece[i - 1].x) / 2, (piece[i].y + piece[i - 1].y) / 2}));
}

// For in_and_out_twice, the first stretch runs from y = 10 down to 8 and from x = 2 to 5, the
// second from y = 5 down to 2.
INSTANTIATE_TEST_SUITE_P(
    Paths, Clip_Path,
    ::testing::Values(
        Path_Case{"across_the_upper_arm", {{-5, 7}, {15, 7}}, 1, 5},
        Path_Case{"across_the_lower_arm", {{-5, 2}, {15, 2}}, 1, 10},
        // Out of the upper arm and into the lower one through the notch: two stretches.
        Path_Case{"in_and_out_twice", {{2, 12}, {2, 8}, {8, 8}, {8, 2}}, 2, 2 + 3 + 3},
        Path_Case{"wholly_inside", {{1, 1}, {4, 4}}, 1, std::hypot(3, 3)},
        Path_Case{"wholly_outside", {{6, 6}, {9, 9}}, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(Convex_Pieces, TileTheBoundary) {
    for (const Plane_Path& boundary : {Square, L_Shape}) {
        const std::vector<Plane_Path> pieces = convex_pieces(boundary);
        ASSERT_FALSE(pieces.empty());
        double total = 0;
        for (const Plane_Path& piece : pieces)
            total += area(piece);
        EXPECT_NEAR(total, area(boundary), 1e-9);
    }
    EXPECT_EQ(convex_pieces(Square).size(), 1u);
    // Three points on one line enclose nothing, so there are no pieces.
    EXPECT_TRUE(convex_pieces({{0, 0}, {1, 1}, {2, 2}}).empty());
}

TEST(Clip_Outlines, CutsAFillToTheWindowAndKeepsItsHoles) {
    // A ring: 4..16 with a hole 8..12, clipped to the square 0..10.
    const std::vector<Plane_Path> ring = {{{4, 4}, {16, 4}, {16, 16}, {4, 16}},
                                          {{8, 8}, {8, 12}, {12, 12}, {12, 8}}};
    const std::vector<Plane_Path> clipped = clip_outlines(ring, Square);
    // Stops here on a wrong count, since the lines below index both outlines. The outer one comes
    // first: 4..10 each way is 36, and the hole's 8..10 is 4.
    ASSERT_EQ(clipped.size(), 2u);
    EXPECT_NEAR(area(clipped[0]), 36, 1e-9);
    EXPECT_NEAR(area(clipped[1]), 4, 1e-9);
    for (const Plane_Path& outline : clipped)
        for (const Plane_Point& p : outline)
            EXPECT_TRUE(p.x >= 0 && p.x <= 10 && p.y >= 0 && p.y <= 10);
    // A clockwise window clips the same.
    const Plane_Path clockwise(Square.rbegin(), Square.rend());
    EXPECT_NEAR(area(clip_outlines(ring, clockwise)[0]), 36, 1e-9);
    EXPECT_TRUE(clip_outlines({{{20, 20}, {30, 20}, {30, 30}}}, Square).empty());
}

} // namespace
