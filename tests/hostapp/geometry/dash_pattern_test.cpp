#include "geometry/dash_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

double length_of(const Plane_Path& path) {
    double length = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        length += std::hypot(path[i + 1].x - path[i].x, path[i + 1].y - path[i].y);
    return length;
}

struct Straight_Case {
    std::string name;
    std::vector<double> elements;
    double phase;
    // Expected pieces along a line from (0, 0) to (10, 0), as x ranges; a dot has from == to.
    std::vector<std::pair<double, double>> pieces;
};

class Straight_Line : public ::testing::TestWithParam<Straight_Case> {};

TEST_P(Straight_Line, InksThePiecesOfThePattern) {
    const Straight_Case& c = GetParam();
    const auto pieces = dash_path({{0, 0}, {10, 0}}, Dash_Pattern{c.elements}, c.phase);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_EQ(pieces[i].size(), 2u) << "piece " << i;
        EXPECT_NEAR(pieces[i].front().x, c.pieces[i].first, 1e-12) << "piece " << i;
        EXPECT_NEAR(pieces[i].back().x, c.pieces[i].second, 1e-12) << "piece " << i;
        EXPECT_EQ(pieces[i].front().y, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dashes, Straight_Line,
    ::testing::Values(
        Straight_Case{"dashed", {2, -1}, 0, {{0, 2}, {3, 5}, {6, 8}, {9, 10}}},
        Straight_Case{"centre", {5, -1, 1, -1}, 0, {{0, 5}, {6, 7}, {8, 10}}},
        Straight_Case{"dotted", {0, -3}, 0, {{0, 0}, {3, 3}, {6, 6}, {9, 9}}},
        Straight_Case{"dash_dot", {3, -1, 0, -1}, 0, {{0, 3}, {4, 4}, {5, 8}, {9, 9}}},
        Straight_Case{"phase_inside_a_dash", {2, -1}, 1, {{0, 1}, {2, 4}, {5, 7}, {8, 10}}},
        Straight_Case{
            "phase_inside_a_space", {2, -1}, 2.5, {{0.5, 2.5}, {3.5, 5.5}, {6.5, 8.5}, {9.5, 10}}},
        Straight_Case{"negative_phase", {2, -1}, -1, {{1, 3}, {4, 6}, {7, 9}}},
        Straight_Case{"pattern_longer_than_the_line", {12, -1}, 0, {{0, 10}}}),
    [](const auto& info) { return info.param.name; });

TEST(Dash_Path, ADashOverACornerFollowsIt) {
    const auto pieces = dash_path({{0, 0}, {4, 0}, {4, 4}}, Dash_Pattern{{3, -2}});
    // 0-3, then 5-8 along the path: (4, 1) to (4, 4).
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_EQ(pieces[0].size(), 2u);
    ASSERT_EQ(pieces[1].size(), 2u);
    EXPECT_NEAR(pieces[1][0].y, 1, 1e-12);
    EXPECT_NEAR(pieces[1][1].y, 4, 1e-12);
    const auto corner = dash_path({{0, 0}, {4, 0}, {4, 4}}, Dash_Pattern{{5, -1}});
    ASSERT_EQ(corner.size(), 2u);
    ASSERT_EQ(corner[0].size(), 3u) << "the dash keeps the corner it crosses";
    EXPECT_EQ(corner[0][1].x, 4);
    EXPECT_EQ(corner[0][1].y, 0);
    EXPECT_NEAR(corner[0][2].y, 1, 1e-12);
}

TEST(Dash_Path, WhatCannotBeDashedIsDrawnWhole) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Plane_Path line{{0, 0}, {10, 0}};
    for (const auto& elements : std::vector<std::vector<double>>{
             {}, {-1, -2}, {0, 0}, {nan, -1}, {1, -std::numeric_limits<double>::infinity()}}) {
        const auto pieces = dash_path(line, Dash_Pattern{elements});
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].size(), 2u);
    }
    // A million dashes on one line print grey; it is drawn as one line instead.
    const auto fine = dash_path({{0, 0}, {1e6, 0}}, Dash_Pattern{{0.5, -0.5}});
    EXPECT_EQ(fine.size(), 1u);
    const auto nan_phase = dash_path(line, Dash_Pattern{{1, -1}}, nan);
    EXPECT_EQ(nan_phase.size(), 1u);
}

// Whatever the path, the pieces ink the pattern's share of it and lie on it in order.
TEST(Dash_Path, PiecesInkThePatternsShareOfRandomPaths) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    for (int trial = 0; trial < 200; ++trial) {
        Plane_Path path;
        for (int i = 0; i < 2 + trial % 9; ++i)
            path.push_back({coordinate(random), coordinate(random)});
        const Dash_Pattern pattern{{1.5, -0.5, 0, -0.5}};
        const auto pieces = dash_path(path, pattern);
        double inked = 0;
        for (const Plane_Path& piece : pieces)
            inked += length_of(piece);
        const double length = length_of(path);
        // 1.5 of every 2.5, give or take the last repetition.
        EXPECT_NEAR(inked, length * 1.5 / 2.5, 1.5) << "trial " << trial;
        EXPECT_GE(static_cast<double>(pieces.size()), 2 * std::floor(length / 2.5));
    }
}

} // namespace
