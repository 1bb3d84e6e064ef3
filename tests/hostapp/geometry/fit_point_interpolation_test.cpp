#include "geometry/fit_point_interpolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

constexpr double pi = std::numbers::pi;

double distance(Plane_Point a, Plane_Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double distance_to_path(Plane_Point p, const Plane_Path& path) {
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Plane_Point a = path[i], b = path[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t = length2 > 0
                             ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0)
                             : 0.0;
        nearest = std::min(nearest, distance(p, {a.x + t * dx, a.y + t * dy}));
    }
    return nearest;
}

double chords(const std::vector<Plane_Point>& points) {
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += distance(points[i - 1], points[i]);
    return total;
}

// The first derivative of a clamped cubic at its start and end, from its control points.
Plane_Point start_derivative(const Spline_Definition& s) {
    const double scale = 3 / (s.knots[4] - s.knots[0]);
    return {scale * (s.control_points[1].x - s.control_points[0].x),
            scale * (s.control_points[1].y - s.control_points[0].y)};
}
Plane_Point end_derivative(const Spline_Definition& s) {
    const std::size_t m = s.control_points.size(), k = s.knots.size();
    const double scale = 3 / (s.knots[k - 1] - s.knots[k - 5]);
    return {scale * (s.control_points[m - 1].x - s.control_points[m - 2].x),
            scale * (s.control_points[m - 1].y - s.control_points[m - 2].y)};
}

double angle_between(Plane_Point a, Plane_Point b) {
    return std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
}

struct Fit_Case {
    std::string name;
    std::vector<Plane_Point> fit;
    bool closed = false;
};

class Through_Fit_Points : public testing::TestWithParam<Fit_Case> {};

// The curve passes through every fit point, from the first to the last (the first again when
// closed), as a cubic of two control points more than it has fit points.
TEST_P(Through_Fit_Points, TheCurvePassesThroughEveryFitPoint) {
    const Fit_Case& c = GetParam();
    const Spline_Definition s = interpolate_fit_points(c.fit, c.closed, {}, {});
    const std::size_t points = c.fit.size() + (c.closed ? 1 : 0);
    ASSERT_EQ(s.control_points.size(), points + 2);
    EXPECT_EQ(s.degree, 3);
    const Plane_Path path = flatten_spline(s, 1e-4);
    ASSERT_GE(path.size(), 2u);
    for (const Plane_Point& fit : c.fit)
        EXPECT_LT(distance_to_path(fit, path), 1e-9) << fit.x << " " << fit.y;
    EXPECT_LT(distance(path.front(), c.fit.front()), 1e-12);
    EXPECT_LT(distance(path.back(), c.closed ? c.fit.front() : c.fit.back()), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Interpolation, Through_Fit_Points,
    testing::Values(Fit_Case{"TwoPoints", {{0, 0}, {10, 5}}},
                    Fit_Case{"ThreePoints", {{0, 0}, {10, 5}, {20, -3}}},
                    Fit_Case{"Wave", {{0, 0}, {10, 5}, {20, -3}, {35, 4}, {40, 10}, {50, 0}}},
                    Fit_Case{"UnevenlySpaced", {{0, 0}, {0.1, 0.2}, {30, 1}, {30.5, 0}, {60, 8}}},
                    Fit_Case{"BackOnItself", {{0, 0}, {10, 0}, {0, 0.5}}},
                    Fit_Case{"ClosedTriangle", {{0, 0}, {10, 0}, {5, 8}}, true},
                    Fit_Case{"ClosedWave", {{0, 0}, {10, 5}, {20, -3}, {35, 4}, {40, 10}}, true}),
    [](const auto& info) { return info.param.name; });

// A given tangent fixes the direction of the curve's end, whatever its length; its derivative
// there is as long as the fit points' chords together.
TEST(Fit_Point_Interpolation, GivenTangentsDecideTheEndsDirections) {
    const std::vector<Plane_Point> fit = {{0, 0}, {10, 5}, {20, -3}, {35, 4}, {50, 0}};
    const Plane_Point start{0, 3}, end{-1, -1};
    const Spline_Definition s = interpolate_fit_points(fit, false, start, end);
    ASSERT_FALSE(s.control_points.empty());
    const Plane_Point d0 = start_derivative(s), d1 = end_derivative(s);
    EXPECT_NEAR(angle_between(d0, start), 0, 1e-12);
    EXPECT_NEAR(angle_between(d1, end), 0, 1e-12);
    EXPECT_NEAR(std::hypot(d0.x, d0.y), chords(fit), 1e-9);
    EXPECT_NEAR(std::hypot(d1.x, d1.y), chords(fit), 1e-9);
    // Only one given: the other end is estimated, not taken from it.
    const Spline_Definition one = interpolate_fit_points(fit, false, start, {});
    EXPECT_NEAR(angle_between(start_derivative(one), start), 0, 1e-12);
    EXPECT_GT(angle_between(end_derivative(one), end), 0.1);
    // A tangent of no length is none.
    const Spline_Definition none = interpolate_fit_points(fit, false, Plane_Point{0, 0}, {});
    const Spline_Definition estimated = interpolate_fit_points(fit, false, {}, {});
    EXPECT_NEAR(angle_between(start_derivative(none), start_derivative(estimated)), 0, 1e-12);
}

// Without tangents, fit points evenly round a circle give nearly the circle, its ends leaving
// along the circle's tangents; closed, the curve goes on through its start without a corner.
TEST(Fit_Point_Interpolation, EstimatedTangentsFollowTheFitPoints) {
    const double radius = 100;
    for (bool closed : {false, true}) {
        const int count = closed ? 8 : 7;
        const double sweep = closed ? 2 * pi : pi;
        std::vector<Plane_Point> fit;
        for (int i = 0; i < count; ++i) {
            const double a = sweep * i / (closed ? count : count - 1);
            fit.push_back({radius * std::cos(a), radius * std::sin(a)});
        }
        const Spline_Definition s = interpolate_fit_points(fit, closed, {}, {});
        ASSERT_FALSE(s.control_points.empty()) << closed;
        for (const Plane_Point& p : flatten_spline(s, 1e-3))
            EXPECT_NEAR(std::hypot(p.x, p.y), radius, 0.01 * radius) << closed;
        const Plane_Point start = start_derivative(s), end = end_derivative(s);
        const double along_circle = angle_between(start, {0, 1});
        EXPECT_LT(along_circle, closed ? 1e-9 : 0.1) << closed;
        const Plane_Point end_tangent{-std::sin(sweep), std::cos(sweep)};
        EXPECT_LT(angle_between(end, end_tangent), closed ? 1e-9 : 0.1) << closed;
    }
}

// Points on a line, however spaced, give the line and no overshoot past its ends.
TEST(Fit_Point_Interpolation, FitPointsOnALineGiveTheLine) {
    const Spline_Definition s =
        interpolate_fit_points({{0, 0}, {1, 2}, {1.5, 3}, {4, 8}, {5, 10}}, false, {}, {});
    ASSERT_FALSE(s.control_points.empty());
    for (const Plane_Point& p : flatten_spline(s, 1e-9)) {
        EXPECT_NEAR(p.y, 2 * p.x, 1e-9);
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.x, 5 + 1e-9);
    }
}

TEST(Fit_Point_Interpolation, TooFewOrNonFinitePointsGiveNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::string name;
        std::vector<Plane_Point> fit;
        std::optional<Plane_Point> start;
    } cases[] = {
        {"none", {}, {}},
        {"one", {{1, 1}}, {}},
        {"one repeated", {{1, 1}, {1, 1}, {1, 1}}, {}},
        {"not a number", {{0, 0}, {nan, 1}, {2, 0}}, {}},
        {"beyond doubles", {{0, 0}, {1e308, 1e308}, {-1e308, -1e308}}, {}},
        {"infinite tangent", {{0, 0}, {1, 1}}, Plane_Point{inf, 0}},
    };
    for (const auto& c : cases)
        for (bool closed : {false, true})
            EXPECT_TRUE(interpolate_fit_points(c.fit, closed, c.start, {}).control_points.empty())
                << c.name << (closed ? " closed" : "");
}

} // namespace
