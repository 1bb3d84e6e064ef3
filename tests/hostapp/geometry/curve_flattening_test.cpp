#include "geometry/curve_flattening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

namespace {

constexpr double pi = std::numbers::pi;
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

Plane_Point between(Plane_Point a, Plane_Point b, double t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

double distance(Plane_Point a, Plane_Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double distance_to_segment(Plane_Point p, Plane_Point a, Plane_Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return distance(p, between(a, b, t));
}

// How far the chords stray from the curve: the largest distance of a chord's quarter, half and
// three-quarter points from the curve.
double largest_stray(const Plane_Path& path, const std::function<double(Plane_Point)>& off_curve) {
    double largest = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        for (double t : {0.25, 0.5, 0.75})
            largest = std::max(largest, off_curve(between(path[i], path[i + 1], t)));
    return largest;
}

// Distance from a curve sampled densely by `at` over [0, 1].
std::function<double(Plane_Point)> off_sampled(const std::function<Plane_Point(double)>& at) {
    auto samples = std::make_shared<Plane_Path>();
    for (int i = 0; i <= 20000; ++i)
        samples->push_back(at(i / 20000.0));
    return [samples](Plane_Point p) {
        double nearest = inf;
        for (std::size_t i = 0; i + 1 < samples->size(); ++i)
            nearest = std::min(nearest, distance_to_segment(p, (*samples)[i], (*samples)[i + 1]));
        return nearest;
    };
}

// The angle the path turns through around `center`, counter-clockwise positive.
double swept(const Plane_Path& path, Plane_Point center) {
    double total = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const double ax = path[i].x - center.x, ay = path[i].y - center.y;
        const double bx = path[i + 1].x - center.x, by = path[i + 1].y - center.y;
        total += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    }
    return total;
}

bool same(Plane_Point a, Plane_Point b) {
    return a.x == b.x && a.y == b.y;
}

struct Arc_Case {
    std::string name;
    double start, end, sweep;
};

class Arc : public testing::TestWithParam<Arc_Case> {};

TEST_P(Arc, RunsCounterClockwiseFromStartToEndWithinTheTolerance) {
    const Arc_Case& c = GetParam();
    const Plane_Point center{3, -2};
    const double radius = 50, tolerance = 0.01;
    const Plane_Path path = flatten_arc(center, radius, c.start, c.end, tolerance);
    ASSERT_GE(path.size(), 2u);
    EXPECT_NEAR(path.front().x, center.x + radius * std::cos(c.start), 1e-9);
    EXPECT_NEAR(path.front().y, center.y + radius * std::sin(c.start), 1e-9);
    EXPECT_NEAR(path.back().x, center.x + radius * std::cos(c.start + c.sweep), 1e-9);
    EXPECT_NEAR(path.back().y, center.y + radius * std::sin(c.start + c.sweep), 1e-9);
    EXPECT_NEAR(swept(path, center), c.sweep, 1e-9);
    for (const Plane_Point& p : path)
        EXPECT_NEAR(distance(p, center), radius, 1e-9);
    EXPECT_LE(largest_stray(path, [&](Plane_Point p) { return radius - distance(p, center); }),
              tolerance * (1 + 1e-9));
    // No more chords than the tolerance needs.
    const double widest = 2 * std::acos(1 - tolerance / radius);
    EXPECT_LE(path.size(), std::ceil(c.sweep / widest) + 2);
    EXPECT_EQ(same(path.front(), path.back()), c.sweep == 2 * pi);
}

INSTANTIATE_TEST_SUITE_P(
    Flattening, Arc,
    testing::Values(Arc_Case{"Quarter", 0, pi / 2, pi / 2},
                    Arc_Case{"EndBeforeStartGoesOnRound", pi / 2, 0, 3 * pi / 2},
                    Arc_Case{"AcrossZero", -pi / 2, pi / 2, pi},
                    Arc_Case{"FullCircle", 0.3, 0.3 + 2 * pi, 2 * pi},
                    Arc_Case{"StartEqualToEndIsFull", 1, 1, 2 * pi},
                    Arc_Case{"FullAsWrittenWithFifteenDigits", 0, 6.28318530717959, 2 * pi},
                    Arc_Case{"MoreThanAFullTurnIsFull", 0, 7 * pi, 2 * pi},
                    Arc_Case{"TinyArc", 0, 1e-6, 1e-6}),
    [](const auto& info) { return info.param.name; });

TEST(Arc_Flattening, TheNumberOfPointsIsBoundedWhateverTheTolerance) {
    for (double tolerance : {1e-12, 0.0, -1.0, nan}) {
        const Plane_Path path = flatten_arc({0, 0}, 1e6, 0, 2 * pi, tolerance);
        EXPECT_GT(path.size(), 1000u) << tolerance;
        EXPECT_LE(path.size(), Max_Curve_Points) << tolerance;
    }
    // A tolerance beyond the circle's size still gives one chord per quarter turn.
    EXPECT_EQ(flatten_arc({0, 0}, 1, 0, 2 * pi, 1e9).size(), 5u);
    EXPECT_EQ(flatten_arc({0, 0}, 1, 0, 2 * pi, inf).size(), 5u);
}

TEST(Arc_Flattening, NonFiniteOrNegativeInputGivesNothing) {
    EXPECT_TRUE(flatten_arc({nan, 0}, 1, 0, 1, 0.1).empty());
    EXPECT_TRUE(flatten_arc({0, 0}, inf, 0, 1, 0.1).empty());
    EXPECT_TRUE(flatten_arc({0, 0}, -1, 0, 1, 0.1).empty());
    EXPECT_TRUE(flatten_arc({0, 0}, 1, nan, 1, 0.1).empty());
    EXPECT_TRUE(flatten_arc({0, 0}, 1, 0, inf, 0.1).empty());
}

struct Bulge_Case {
    std::string name;
    double bulge;
    Plane_Point center;
};

class Bulge : public testing::TestWithParam<Bulge_Case> {};

// From (0, 0) to (2, 0): the arc's middle lies bulge times half the chord to the right of it
// (counter-clockwise) or to the left (clockwise).
TEST_P(Bulge, IsTheArcOfTheIncludedAngleThroughBothEnds) {
    const Bulge_Case& c = GetParam();
    const Plane_Point from{0, 0}, to{2, 0};
    const double tolerance = 0.001;
    const Plane_Path path = flatten_bulge(from, to, c.bulge, tolerance);
    ASSERT_GE(path.size(), 3u);
    EXPECT_TRUE(same(path.front(), from));
    EXPECT_TRUE(same(path.back(), to));
    const double radius = distance(from, c.center);
    for (const Plane_Point& p : path)
        EXPECT_NEAR(distance(p, c.center), radius, 1e-9);
    EXPECT_NEAR(swept(path, c.center), 4 * std::atan(c.bulge), 1e-9);
    double lowest = 0, highest = 0;
    for (const Plane_Point& p : path)
        lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
    const double middle = c.bulge > 0 ? -lowest : highest;
    EXPECT_NEAR(middle, std::abs(c.bulge), tolerance);
    EXPECT_LE(largest_stray(path, [&](Plane_Point p) { return radius - distance(p, c.center); }),
              tolerance * (1 + 1e-9));
}

const double quarter = std::tan(pi / 8), three_quarters = std::tan(3 * pi / 8);

INSTANTIATE_TEST_SUITE_P(
    Flattening, Bulge,
    testing::Values(Bulge_Case{"OneIsACounterClockwiseHalfCircle", 1, {1, 0}},
                    Bulge_Case{"MinusOneIsAClockwiseHalfCircle", -1, {1, 0}},
                    Bulge_Case{"QuarterCounterClockwise", quarter, {1, 1}},
                    Bulge_Case{"QuarterClockwise", -quarter, {1, -1}},
                    Bulge_Case{"ThreeQuartersCounterClockwise", three_quarters, {1, -1}},
                    Bulge_Case{"ThreeQuartersClockwise", -three_quarters, {1, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(Bulge_Flattening, NoBulgeOrNoLengthIsTheStraightSegment) {
    const Plane_Path straight = flatten_bulge({1, 2}, {5, 7}, 0, 0.01);
    ASSERT_EQ(straight.size(), 2u);
    EXPECT_TRUE(same(straight[0], {1, 2}));
    EXPECT_TRUE(same(straight[1], {5, 7}));
    EXPECT_EQ(flatten_bulge({1, 2}, {1, 2}, 1, 0.01).size(), 2u);
    EXPECT_TRUE(flatten_bulge({1, 2}, {5, 7}, nan, 0.01).empty());
    EXPECT_TRUE(flatten_bulge({1, inf}, {5, 7}, 1, 0.01).empty());
    // Nearly a full turn on a chord of 1: a circle of about 1e300.
    const Plane_Path huge = flatten_bulge({0, 0}, {1, 0}, 1e300, 1e-12);
    EXPECT_GT(huge.size(), 2u);
    EXPECT_LE(huge.size(), Max_Curve_Points);
    for (const Plane_Point& p : huge)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Ellipse_Flattening, AFullEllipseClosesAndHoldsTheTolerance) {
    const Plane_Point center{10, 5}, major{3, 4};
    const double ratio = 0.25, tolerance = 0.005;
    const Plane_Path path = flatten_ellipse(center, major, ratio, 0, 2 * pi, tolerance);
    ASSERT_GT(path.size(), 10u);
    EXPECT_TRUE(same(path.front(), path.back()));
    EXPECT_NEAR(path.front().x, 13, 1e-12);
    EXPECT_NEAR(path.front().y, 9, 1e-12);
    // The minor axis is a quarter turn counter-clockwise from the major one.
    const auto at = [&](double u) {
        const double t = 2 * pi * u;
        return Plane_Point{center.x + major.x * std::cos(t) - ratio * major.y * std::sin(t),
                           center.y + major.y * std::cos(t) + ratio * major.x * std::sin(t)};
    };
    for (const Plane_Point& p : path) {
        const double along = ((p.x - center.x) * major.x + (p.y - center.y) * major.y) / 25;
        const double across = (-(p.x - center.x) * major.y + (p.y - center.y) * major.x) / 25;
        EXPECT_NEAR(along * along + across * across / (ratio * ratio), 1, 1e-9);
    }
    EXPECT_LE(largest_stray(path, off_sampled(at)), tolerance * 1.01);
}

TEST(Ellipse_Flattening, AnArcRunsFromTheStartParameterToTheEndOne) {
    const Plane_Path path = flatten_ellipse({0, 0}, {0, 3}, 1.0 / 3, pi / 2, pi, 0.01);
    ASSERT_GE(path.size(), 2u);
    EXPECT_NEAR(path.front().x, -1, 1e-12);
    EXPECT_NEAR(path.front().y, 0, 1e-12);
    EXPECT_NEAR(path.back().x, 0, 1e-12);
    EXPECT_NEAR(path.back().y, -3, 1e-12);
    EXPECT_NEAR(swept(path, {0, 0}), pi / 2, 1e-9);
}

TEST(Ellipse_Flattening, OddInputIsBoundedOrEmpty) {
    EXPECT_TRUE(flatten_ellipse({0, 0}, {nan, 1}, 0.5, 0, 1, 0.1).empty());
    EXPECT_TRUE(flatten_ellipse({0, 0}, {1, 1}, inf, 0, 1, 0.1).empty());
    EXPECT_LE(flatten_ellipse({0, 0}, {1e200, 0}, 1e100, 0, 2 * pi, 1e-12).size(),
              Max_Curve_Points);
    // Points that overflow make no ellipse.
    EXPECT_TRUE(flatten_ellipse({1e308, 0}, {1e308, 0}, 1, 0, 2 * pi, 1).empty());
    const Plane_Path flat = flatten_ellipse({0, 0}, {2, 0}, 0, 0, 2 * pi, 0.1);
    for (const Plane_Point& p : flat)
        EXPECT_EQ(p.y, 0);
}

// B-spline basis functions by the Cox-de Boor recursion, for curves the tests evaluate on their
// own.
double basis(const std::vector<double>& knots, std::size_t i, int degree, double u) {
    if (degree == 0) {
        const bool last =
            u == knots.back() && knots[i] < knots[i + 1] && knots[i + 1] == knots.back();
        return (knots[i] <= u && u < knots[i + 1]) || last ? 1 : 0;
    }
    const auto p = static_cast<std::size_t>(degree);
    double value = 0;
    if (knots[i + p] > knots[i])
        value += (u - knots[i]) / (knots[i + p] - knots[i]) * basis(knots, i, degree - 1, u);
    if (knots[i + p + 1] > knots[i + 1])
        value += (knots[i + p + 1] - u) / (knots[i + p + 1] - knots[i + 1]) *
                 basis(knots, i + 1, degree - 1, u);
    return value;
}

std::function<Plane_Point(double)> evaluated(const Spline_Definition& s) {
    return [s](double t) {
        const std::size_t n = s.control_points.size();
        const double u = s.knots[static_cast<std::size_t>(s.degree)] +
                         t * (s.knots[n] - s.knots[static_cast<std::size_t>(s.degree)]);
        double x = 0, y = 0, w = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double b =
                basis(s.knots, i, s.degree, u) * (s.weights.empty() ? 1 : s.weights[i]);
            x += b * s.control_points[i].x, y += b * s.control_points[i].y, w += b;
        }
        return Plane_Point{x / w, y / w};
    };
}

Spline_Definition wiggly_cubic() {
    Spline_Definition s;
    s.control_points = {{0, 0}, {3, 8}, {5, -6}, {9, 9}, {12, -3}, {13, 4}, {18, 0}, {20, 10}};
    s.knots = {0, 0, 0, 0, 1, 2, 2.5, 4, 5, 5, 5, 5};
    return s;
}

TEST(Spline_Flattening, AClampedCubicHoldsTheToleranceFromFirstToLastControlPoint) {
    const Spline_Definition s = wiggly_cubic();
    for (double tolerance : {0.1, 0.001}) {
        const Plane_Path path = flatten_spline(s, tolerance);
        ASSERT_GT(path.size(), 5u);
        EXPECT_NEAR(distance(path.front(), s.control_points.front()), 0, 1e-12);
        EXPECT_NEAR(distance(path.back(), s.control_points.back()), 0, 1e-12);
        EXPECT_LE(largest_stray(path, off_sampled(evaluated(s))), tolerance * 1.01);
    }
}

// A rational quadratic B-spline of nine control points is exactly the unit circle; without its
// weights it would be a rounded square.
TEST(Spline_Flattening, WeightsMakeARationalSplineACircle) {
    Spline_Definition s;
    s.degree = 2;
    s.control_points = {{1, 0},   {1, 1},  {0, 1},  {-1, 1}, {-1, 0},
                        {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    const double h = std::sqrt(0.5);
    s.weights = {1, h, 1, h, 1, h, 1, h, 1};
    s.knots = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
    const double tolerance = 1e-4;
    const Plane_Path path = flatten_spline(s, tolerance);
    ASSERT_GT(path.size(), 20u);
    for (const Plane_Point& p : path)
        EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-12);
    EXPECT_LE(largest_stray(path, [](Plane_Point p) { return 1 - std::hypot(p.x, p.y); }),
              tolerance * 1.01);
    EXPECT_NEAR(swept(path, {0, 0}), 2 * pi, 1e-9);
}

TEST(Spline_Flattening, APeriodicClosedSplineClosesWithoutARepeatedPoint) {
    Spline_Definition s;
    s.closed = true;
    const Plane_Path square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    s.control_points = square;
    s.control_points.insert(s.control_points.end(), square.begin(), square.begin() + 3);
    for (int k = 0; k <= 10; ++k)
        s.knots.push_back(k);
    const Plane_Path path = flatten_spline(s, 0.01);
    ASSERT_GT(path.size(), 8u);
    EXPECT_TRUE(same(path.front(), path.back()));
    EXPECT_GT(distance(path[path.size() - 2], path.back()), 0.01);
    EXPECT_NEAR(swept(path, {5, 5}), 2 * pi, 1e-9);
}

TEST(Spline_Flattening, AClosedSplineWhoseEndsDoNotMeetIsClosedByAChord) {
    Spline_Definition s = wiggly_cubic();
    s.closed = true;
    const Plane_Path path = flatten_spline(s, 0.01);
    ASSERT_GT(path.size(), 3u);
    EXPECT_TRUE(same(path.front(), path.back()));
    EXPECT_NEAR(distance(path[path.size() - 2], s.control_points.back()), 0, 1e-12);
}

struct Inconsistent_Case {
    std::string name;
    std::function<void(Spline_Definition&)> spoil;
};

class Inconsistent_Spline : public testing::TestWithParam<Inconsistent_Case> {};

TEST_P(Inconsistent_Spline, GivesNothing) {
    Spline_Definition s = wiggly_cubic();
    GetParam().spoil(s);
    EXPECT_TRUE(flatten_spline(s, 0.01).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Flattening, Inconsistent_Spline,
    testing::Values(
        Inconsistent_Case{"OneKnotTooMany", [](Spline_Definition& s) { s.knots.push_back(5); }},
        Inconsistent_Case{"OneKnotTooFew", [](Spline_Definition& s) { s.knots.pop_back(); }},
        Inconsistent_Case{"NoKnots", [](Spline_Definition& s) { s.knots.clear(); }},
        Inconsistent_Case{"DecreasingKnots", [](Spline_Definition& s) { s.knots[5] = 0.5; }},
        Inconsistent_Case{"EmptyDomain",
                          [](Spline_Definition& s) { s.knots.assign(s.knots.size(), 1); }},
        Inconsistent_Case{"DegreeZero",
                          [](Spline_Definition& s) {
                              s.degree = 0;
                              s.knots.resize(s.control_points.size() + 1);
                          }},
        Inconsistent_Case{"DegreeAboveTheLargest",
                          [](Spline_Definition& s) {
                              s.degree = Max_Spline_Degree + 1;
                              s.control_points.resize(40, {1, 1});
                              s.knots.resize(40 + Max_Spline_Degree + 2);
                              for (std::size_t k = 0; k < s.knots.size(); ++k)
                                  s.knots[k] = static_cast<double>(k);
                          }},
        Inconsistent_Case{"FewerControlPointsThanTheOrder",
                          [](Spline_Definition& s) {
                              s.control_points.resize(3);
                              s.knots = {0, 0, 0, 1, 1, 1, 1};
                          }},
        Inconsistent_Case{"WeightsMissing",
                          [](Spline_Definition& s) {
                              s.weights = {1, 1, 1};
                          }},
        Inconsistent_Case{"ZeroWeight",
                          [](Spline_Definition& s) {
                              s.weights.assign(s.control_points.size(), 1);
                              s.weights[2] = 0;
                          }},
        Inconsistent_Case{"NegativeWeight",
                          [](Spline_Definition& s) {
                              s.weights.assign(s.control_points.size(), 1);
                              s.weights[2] = -1;
                          }},
        Inconsistent_Case{"NonFiniteControlPoint",
                          [](Spline_Definition& s) { s.control_points[3].y = nan; }},
        Inconsistent_Case{"NonFiniteKnot", [](Spline_Definition& s) { s.knots.back() = inf; }},
        Inconsistent_Case{"NonFiniteWeight",
                          [](Spline_Definition& s) {
                              s.weights.assign(s.control_points.size(), 1);
                              s.weights[0] = nan;
                          }},
        Inconsistent_Case{"OneFitPoint",
                          [](Spline_Definition& s) {
                              s.control_points.clear();
                              s.fit_points = {{1, 1}};
                          }},
        Inconsistent_Case{"FitPointsAllAlike",
                          [](Spline_Definition& s) {
                              s.control_points.clear();
                              s.fit_points = {{1, 1}, {1, 1}, {1, 1}};
                          }},
        Inconsistent_Case{"NonFiniteFitPoint",
                          [](Spline_Definition& s) {
                              s.control_points.clear();
                              s.fit_points = {{1, 1}, {nan, 2}, {3, 1}};
                          }},
        Inconsistent_Case{"Nothing",
                          [](Spline_Definition& s) {
                              s.control_points.clear();
                              s.fit_points.clear();
                          }}),
    [](const auto& info) { return info.param.name; });

double distance_to_path(Plane_Point p, const Plane_Path& path) {
    double nearest = inf;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        nearest = std::min(nearest, distance_to_segment(p, path[i], path[i + 1]));
    return nearest;
}

TEST(Spline_Flattening, FitPointsAreAllPassedThrough) {
    for (bool closed : {false, true}) {
        Spline_Definition s;
        s.closed = closed;
        s.fit_points = {{0, 0}, {10, 1}, {11, 10}, {10.5, 10.2}, {0, 20}, {-5, 5}};
        const Plane_Path path = flatten_spline(s, 0.01);
        ASSERT_GT(path.size(), 20u) << closed;
        for (const Plane_Point& fit : s.fit_points)
            EXPECT_LT(distance_to_path(fit, path), 1e-9) << closed;
        EXPECT_TRUE(same(path.front(), s.fit_points.front())) << closed;
        const Plane_Point end = closed ? s.fit_points.front() : s.fit_points.back();
        EXPECT_TRUE(same(path.back(), end)) << closed;
    }
}

// Fit points evenly spaced on a line give the line; repeated points are one.
TEST(Spline_Flattening, FitPointsOnALineGiveTheLine) {
    Spline_Definition s;
    s.fit_points = {{0, 0}, {1, 2}, {1, 2}, {2, 4}, {3, 6}};
    const Plane_Path path = flatten_spline(s, 1e-6);
    ASSERT_GE(path.size(), 2u);
    for (const Plane_Point& p : path) {
        EXPECT_NEAR(p.y, 2 * p.x, 1e-9);
        EXPECT_GE(p.x, -1e-12);
        EXPECT_LE(p.x, 3 + 1e-12);
    }
}

TEST(Spline_Flattening, TheNumberOfPointsIsBoundedWhateverTheTolerance) {
    Spline_Definition wide = wiggly_cubic();
    for (Plane_Point& p : wide.control_points)
        p = {p.x * 1e6, p.y * 1e6};
    for (double tolerance : {1e-12, 0.0, nan}) {
        const Plane_Path path = flatten_spline(wide, tolerance);
        EXPECT_GT(path.size(), 1000u);
        EXPECT_LE(path.size(), Max_Curve_Points);
    }
    // More spans than points allowed: sampled evenly.
    Spline_Definition many;
    many.degree = 1;
    for (int i = 0; i < 100000; ++i)
        many.control_points.push_back({static_cast<double>(i), static_cast<double>(i % 7)});
    many.knots.push_back(0);
    for (int i = 0; i < 100000; ++i)
        many.knots.push_back(i);
    many.knots.push_back(99999);
    for (bool closed : {false, true}) {
        many.closed = closed;
        const Plane_Path path = flatten_spline(many, 0.01);
        EXPECT_GT(path.size(), Max_Curve_Points - 3);
        EXPECT_LE(path.size(), Max_Curve_Points);
        EXPECT_EQ(path[Max_Curve_Points - 2].x, 99999);
    }
}

} // namespace
