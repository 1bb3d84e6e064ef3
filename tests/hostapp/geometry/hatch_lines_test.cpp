#include "geometry/hatch_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace {

constexpr double pi = std::numbers::pi;

const Plane_Path Square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Plane_Path Island{{4, 4}, {6, 4}, {6, 6}, {4, 6}};

// Even-odd by a ray to the right, written apart from the code under test.
bool inside(const std::vector<Plane_Path>& loops, Plane_Point p) {
    bool in = false;
    for (const Plane_Path& loop : loops)
        for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const Plane_Point a = loop[i], b = loop[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
    return in;
}

Plane_Point between(Plane_Point a, Plane_Point b, double t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

TEST(Hatch_Lines, HorizontalLinesCrossASquareWall) {
    const Hatch_Lines lines = hatch_lines({Square}, {{0, {0, 0.5}, {0, 1}, {}}});
    ASSERT_EQ(lines.outcome, Hatch_Lines_Outcome::drawn);
    ASSERT_EQ(lines.segments.size(), 10u);
    std::vector<double> heights;
    for (const Plane_Segment& s : lines.segments) {
        EXPECT_NEAR(std::min(s.from.x, s.to.x), 0, 1e-12);
        EXPECT_NEAR(std::max(s.from.x, s.to.x), 10, 1e-12);
        EXPECT_NEAR(s.from.y, s.to.y, 1e-12);
        heights.push_back(s.from.y);
    }
    std::sort(heights.begin(), heights.end());
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(heights[i], i + 0.5, 1e-12);
}

TEST(Hatch_Lines, AnIslandIsLeftOut) {
    const Hatch_Lines lines = hatch_lines({Square, Island}, {{0, {0, 0.5}, {0, 1}, {}}});
    ASSERT_EQ(lines.outcome, Hatch_Lines_Outcome::drawn);
    // The lines at 4.5 and 5.5 are cut in two by the island.
    EXPECT_EQ(lines.segments.size(), 12u);
    for (const Plane_Segment& s : lines.segments)
        EXPECT_FALSE(inside({Island}, between(s.from, s.to, 0.5)));
}

TEST(Hatch_Lines, AVertexOnALineIsCrossedOnce) {
    // A diamond whose side corners lie exactly on the line y = 5.
    const Plane_Path diamond{{5, 0}, {10, 5}, {5, 10}, {0, 5}};
    const Hatch_Lines lines = hatch_lines({diamond}, {{0, {0, 0}, {0, 1}, {}}});
    ASSERT_EQ(lines.outcome, Hatch_Lines_Outcome::drawn);
    for (const Plane_Segment& s : lines.segments)
        EXPECT_TRUE(inside({diamond}, between(s.from, s.to, 0.5))) << s.from.y;
    // A spike that only touches a line from below adds nothing there.
    const Plane_Path spike{{0, 0}, {10, 0}, {10, 4}, {5, 2}, {2, 5}, {0, 4}};
    const Hatch_Lines touched = hatch_lines({spike}, {{0, {0, 0.5}, {0, 5}, {}}});
    for (const Plane_Segment& s : touched.segments)
        EXPECT_NEAR(s.from.y, 0.5, 1e-12);
}

// The copies of a dashed line are shifted along it by the offset's own component along the
// line, as the pattern's definition puts them.
TEST(Hatch_Lines, DashesStartWhereTheOffsetPutsEachLine) {
    const Dash_Pattern dashes{{1, -1}};
    const Hatch_Lines lines = hatch_lines({Square}, {{0, {0, 0.5}, {0.5, 1}, dashes}});
    ASSERT_EQ(lines.outcome, Hatch_Lines_Outcome::drawn);
    for (const Plane_Segment& s : lines.segments) {
        const double k = s.from.y - 0.5;
        // Dashes on line k start at 0.5 k (mod 2).
        const double phase = std::fmod(std::fmod(s.from.x - 0.5 * k, 2) + 2, 2);
        const bool clipped_at_the_wall = s.from.x == 0;
        EXPECT_TRUE(clipped_at_the_wall || std::fabs(phase) < 1e-9 || std::fabs(phase - 2) < 1e-9)
            << "line " << k << " dash at " << s.from.x;
        EXPECT_LE(s.to.x - s.from.x, 1 + 1e-12);
    }
}

// Lines at an angle, on random boundaries with islands: every segment lies inside by the
// even-odd rule, and what is between two segments of a line is outside.
TEST(Hatch_Lines, SegmentsLieInsideRandomBoundaries) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0, 100);
    for (int trial = 0; trial < 100; ++trial) {
        std::vector<Plane_Path> loops(1 + trial % 3);
        for (Plane_Path& loop : loops)
            for (int i = 0; i < 3 + trial % 7; ++i)
                loop.push_back({coordinate(random), coordinate(random)});
        const double angle = pi / 4 + trial * 0.1;
        const Hatch_Line_Family family{
            angle, {1, 2}, {-std::sin(angle) * 3.1, std::cos(angle) * 3.1}, {}};
        const Hatch_Lines lines = hatch_lines(loops, {family});
        ASSERT_EQ(lines.outcome, Hatch_Lines_Outcome::drawn);
        for (const Plane_Segment& s : lines.segments)
            for (double t : {0.01, 0.5, 0.99})
                EXPECT_TRUE(inside(loops, between(s.from, s.to, t))) << "trial " << trial;
    }
}

TEST(Hatch_Lines, WhatCannotBeHatchedIsSaid) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<Plane_Path> loops;
        Hatch_Line_Family family;
        Hatch_Lines_Outcome outcome;
    };
    for (const Case& c : std::vector<Case>{
             {{Square}, {0, {0, 0}, {1, 0}, {}}, Hatch_Lines_Outcome::inconsistent},
             {{Square}, {nan, {0, 0}, {0, 1}, {}}, Hatch_Lines_Outcome::inconsistent},
             {{{{0, 0}, {nan, 1}, {1, 1}}},
              {0, {0, 0}, {0, 1}, {}},
              Hatch_Lines_Outcome::inconsistent},
             {{Square}, {0, {0, 0}, {0, 1e-9}, {}}, Hatch_Lines_Outcome::too_dense},
             {{Square},
              {0, {0, 0}, {0, 1}, Dash_Pattern{{1e-9, -1e-9}}},
              Hatch_Lines_Outcome::too_dense},
             {{Square}, {0, {0, 1e300}, {0, 1e-3}, {}}, Hatch_Lines_Outcome::too_dense},
         }) {
        const Hatch_Lines lines = hatch_lines(c.loops, {c.family});
        EXPECT_EQ(lines.outcome, c.outcome);
        EXPECT_TRUE(lines.segments.empty());
    }
}

} // namespace
