/*
 * Tests region_polygons by comparing what its polygons cover with an answer worked out separately
 * from the same outlines. Most cases turn outlines and a fill rule into polygons, draw these
 * through the renderer engine onto a recording device, and compare the recorded pixels with
 * winding numbers counted row by row. Pixels within a pixel of the region's boundary are left out
 * of that comparison. An outline of thousands of points is checked by looking up sampled pixels
 * among the polygons instead of drawing them. Smaller tests pin down polygon counts, corner
 * rounding, extreme coordinates and outlines without area.
 */
#include "geometry/region_polygons.h"

#include "recording_device.h"

#include <heidi/renderer_engine.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <string>

namespace {

using Polygons = std::vector<std::vector<HT_DCI_Point>>;

struct Segment {
    Plane_Point a, b;
};

// Projects p onto the line through s and clamps the share t to 0..1, so beyond either end the
// distance is to that end. A segment of no length takes t = 0, which avoids dividing by zero and
// gives the distance to its single point.
double distance(Plane_Point p, const Segment& s) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0
                         ? std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2, 0.0, 1.0)
                         : 0.0;
    return std::hypot(p.x - s.a.x - t * dx, p.y - s.a.y - t * dy);
}

// The modulo joins the last point back to the first, so outlines need not repeat their first
// point. One that does repeat it, or has a single point, yields a segment of no length, which the
// code using these segments has to tolerate.
std::vector<Segment> segments(const std::vector<Plane_Path>& outlines) {
    std::vector<Segment> result;
    for (const Plane_Path& o : outlines)
        for (std::size_t i = 0; i < o.size(); ++i)
            result.push_back({o[i], o[(i + 1) % o.size()]});
    return result;
}

// The winding number of the outlines around p, counted on a ray to the right.
int winding(const std::vector<Segment>& edges, Plane_Point p) {
    int w = 0;
    for (const Segment& s : edges) {
        // The lower end of an edge counts and the upper does not, so a ray through a corner where
        // two edges carry on upwards meets one crossing, not two. Horizontal edges are neither up
        // nor down, which also keeps the division below from being by zero.
        const bool up = s.a.y <= p.y && s.b.y > p.y, down = s.b.y <= p.y && s.a.y > p.y;
        if (!up && !down)
            continue;
        // For the square (0,0) to (10,10) in its unreversed order and p = (5,5), the right side
        // goes up at x = 10 and adds 1, while the left side at x = 0 is not right of p, so the
        // result is 1. Reversed, the square gives -1.
        const double x = s.a.x + (p.y - s.a.y) / (s.b.y - s.a.y) * (s.b.x - s.a.x);
        if (x > p.x)
            w += up ? 1 : -1;
    }
    return w;
}

Plane_Path regular(Plane_Point center, double radius, int points, bool clockwise) {
    Plane_Path path;
    for (int i = 0; i < points; ++i) {
        // The direction changes only the sign of the step; both directions start at the same
        // point, 0.1 radian round from the x axis.
        const double a = (clockwise ? -2 : 2) * std::numbers::pi * i / points + 0.1;
        path.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    return path;
}

Plane_Path square(double x, double y, double side, bool clockwise) {
    Plane_Path path{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    // Reversing the order of the corners leaves the shape alone and negates its winding number,
    // which is how a square becomes a hole under the nonzero rule.
    if (clockwise)
        std::reverse(path.begin(), path.end());
    return path;
}

// Width and height of the recorded page in pixels. Shapes have to fit in it: 50 mm at 600 dpi is
// about 1181 pixels.
constexpr LONG Window = 1200;

// The pixels the host renderer draws for the polygons, one dot per pixel.
std::set<std::pair<LONG, LONG>> rendered(const Polygons& polygons) {
    Recording_Device device(1, Window, Window);
    device.decompose_strips = true;
    HT_Renderer_Engine engine(device);
    for (const auto& polygon : polygons)
        engine.draw_polygon(HT_Rendition(), polygon);
    // As a set, the result holds a pixel once even if several polygons draw it, so comparisons of
    // these sets say nothing about polygons overlapping.
    return device.dot_pixels();
}

double cross(const HT_DCI_Point& a, const HT_DCI_Point& b, const HT_DCI_Point& c) {
    // The conversion comes before the subtraction because corners may be as far out as 2^30 either
    // way, and a difference of 2^31 does not fit a 32-bit LONG.
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Three or four corners turning one way, with an area.
bool convex_with_area(const std::vector<HT_DCI_Point>& polygon) {
    if (polygon.size() < 3 || polygon.size() > 4)
        return false;
    // A running sum of the turns, not the area itself: for the triangle (0,0), (4,0), (0,3) each
    // of the three turns is 12, twice the area of 6, and the sum is 36. Only its being above zero
    // matters, as that rules out corners all on one line.
    double area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const double turn =
            cross(polygon[i], polygon[(i + 1) % polygon.size()], polygon[(i + 2) % polygon.size()]);
        // A turn of zero passes, so a corner may lie in the middle of a side, but the corners must
        // go round in the direction that makes the cross product positive.
        if (turn < 0)
            return false;
        area += turn;
    }
    return area > 0;
}

// Where s crosses t, as the share of s's length, or nothing.
std::optional<double> crossing(const Segment& s, const Segment& t) {
    const double rx = s.b.x - s.a.x, ry = s.b.y - s.a.y, qx = t.b.x - t.a.x, qy = t.b.y - t.a.y;
    // Solves s.a + u * r = t.a + v * q for u and v. With s from (0,0) to (10,0) and t from (4,-5)
    // to (4,5), d is 100, u is 0.4 and v is 0.5, so s is cut at 0.4 of its length.
    const double d = rx * qy - ry * qx;
    // Parallel edges have no single crossing. Where they lie along one another, Boundary_Cells
    // cuts them at each other's ends instead.
    if (d == 0)
        return std::nullopt;
    const double wx = t.a.x - s.a.x, wy = t.a.y - s.a.y;
    const double u = (wx * qy - wy * qx) / d, v = (wx * ry - wy * rx) / d;
    // The ends of s are left out since they are cuts already, while the ends of t count, so an
    // edge that merely touches s in its middle still cuts it.
    if (u <= 0 || u >= 1 || v < 0 || v > 1)
        return std::nullopt;
    return u;
}

// Where p lies along s, as the share of s's length.
double along(const Segment& s, Plane_Point p) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, length2 = dx * dx + dy * dy;
    // The clamp keeps a cut in 0..1 even when p lies a hair beyond an end of s.
    return length2 > 0 ? std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2, 0.0, 1.0)
                       : 0.0;
}

// The pieces of the outlines between their crossings (and the ends of edges along them) that have
// the region on one side only, sorted into square cells with what lies within a pixel of them.
class Boundary_Cells {
public:
    // Side of a cell in pixels. It affects only how many pieces a lookup goes through, not the
    // answer, because add() and near() share the same key().
    static constexpr double Cell = 8;

    // Cuts each edge wherever the winding number beside it can change, then keeps the pieces that
    // bound the region. Every edge is compared with every other, and each piece is tested against
    // all edges again, so the cost rises steeply with the number of edges.
    Boundary_Cells(const std::vector<Segment>& edges, const std::function<bool(int)>& filled) {
        for (const Segment& s : edges) {
            std::vector<double> cuts{0, 1};
            for (const Segment& t : edges) {
                if (const auto u = crossing(s, t))
                    cuts.push_back(*u);
                // Where another edge runs along this one, its ends cut it too.
                for (Plane_Point end : {t.a, t.b})
                    if (distance(end, s) < 1e-6)
                        cuts.push_back(along(s, end));
            }
            // Sorted, neighbouring cuts enclose one piece each. The same cut may appear several
            // times, for instance at a shared corner; the pieces of no length this gives are
            // turned down by bounds_region().
            std::sort(cuts.begin(), cuts.end());
            for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
                const Segment piece{between(s, cuts[i]), between(s, cuts[i + 1])};
                // Pieces with the region on both sides are dropped on purpose, so that pixels
                // along an inner edge, such as those round the middle of a nonzero pentagram, are
                // still checked and a gap there is noticed.
                if (bounds_region(edges, filled, piece))
                    add(piece);
            }
        }
    }

    // Looking in the one cell that holds p is enough, because add() has entered each piece in
    // every cell that its one-pixel surroundings can reach.
    bool near(Plane_Point p) const {
        const auto cell = m_cells.find(key(p.x, p.y));
        if (cell == m_cells.end())
            return false;
        return std::any_of(cell->second.begin(), cell->second.end(),
                           [&](const Segment& s) { return distance(p, s) <= 1.0; });
    }

private:
    static Plane_Point between(const Segment& s, double t) {
        return {s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
    }

    static bool bounds_region(const std::vector<Segment>& edges,
                              const std::function<bool(int)>& filled, const Segment& s) {
        const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, length = std::hypot(dx, dy);
        // A piece of no length has no direction to take a normal from, and the division below
        // would be by zero.
        if (length == 0)
            return false;
        // A step of a millionth of a pixel to either side of the piece. Edges lying along one
        // another are all crossed by it together, so their windings are taken as a sum.
        const double nx = -dy / length * 1e-6, ny = dx / length * 1e-6;
        // The middle can speak for the whole piece because no other edge crosses it between two
        // cuts.
        const Plane_Point m = between(s, 0.5);
        return filled(winding(edges, {m.x + nx, m.y + ny})) !=
               filled(winding(edges, {m.x - nx, m.y - ny}));
    }

    static std::pair<long, long> key(double x, double y) {
        // Taking the floor first puts negative coordinates in the cell below zero: x = -1 belongs
        // to cell -1, where plain truncation would merge it with cell 0.
        return {std::lround(std::floor(x / Cell)), std::lround(std::floor(y / Cell))};
    }

    void add(const Segment& s) {
        // The box round the piece is widened by the one pixel that near() reaches; the two must
        // change together. A vertical piece at x = 7.5 spans 6.5 to 8.5 and so enters cells 0 and
        // 1, where a pixel at x = 8 finds it. A long slanted piece also enters cells it never
        // touches, which costs time but does not change the result.
        const auto [x0, y0] = key(std::min(s.a.x, s.b.x) - 1, std::min(s.a.y, s.b.y) - 1);
        const auto [x1, y1] = key(std::max(s.a.x, s.b.x) + 1, std::max(s.a.y, s.b.y) + 1);
        for (long x = x0; x <= x1; ++x)
            for (long y = y0; y <= y1; ++y)
                m_cells[{x, y}].push_back(s);
    }

    std::map<std::pair<long, long>, std::vector<Segment>> m_cells;
};

// The winding numbers of the pixel centres of row y from x = first on.
std::vector<int> row_windings(const std::vector<Segment>& edges, LONG y, LONG first, LONG last) {
    std::vector<std::pair<double, int>> crossings;
    // Starts as the sum over all crossings of the row, the winding number to the left of
    // everything; each crossing is taken off again as x passes it. One sort then serves the whole
    // row.
    int right = 0;
    for (const Segment& s : edges) {
        // Has to stay the same half-open rule as in winding(), so that both count a corner lying
        // on the row alike.
        const bool up = s.a.y <= y && s.b.y > y, down = s.b.y <= y && s.a.y > y;
        if (!up && !down)
            continue;
        crossings.emplace_back(s.a.x + (y - s.a.y) / (s.b.y - s.a.y) * (s.b.x - s.a.x),
                               up ? 1 : -1);
        right += up ? 1 : -1;
    }
    std::sort(crossings.begin(), crossings.end());
    std::vector<int> windings;
    std::size_t passed = 0;
    for (LONG x = first; x <= last; ++x) {
        // A crossing exactly at x counts as passed, matching the strict comparison in winding().
        // With sides at x = 2 (down, -1) and x = 8 (up, +1) the sum starts at 0, becomes 1 at
        // pixel 2 and 0 again at pixel 8, so pixels 2 to 7 are inside.
        for (; passed < crossings.size() && crossings[passed].first <= x; ++passed)
            right -= crossings[passed].second;
        windings.push_back(right);
    }
    return windings;
}

// Every pixel whose centre lies more than a pixel inside the region is drawn, and none more than
// a pixel outside it; at least `least_inside` of them are inside.
void expect_region_drawn(const std::vector<Plane_Path>& outlines, Fill_Rule rule,
                         const std::function<bool(int)>& filled, int least_inside = 1000) {
    const Polygons polygons = region_polygons(outlines, rule);
    // Shape comes first: a failed assertion leaves this function before anything is drawn, though
    // not the test that called it.
    for (const auto& polygon : polygons)
        ASSERT_TRUE(convex_with_area(polygon));
    const auto drawn = rendered(polygons);
    const std::vector<Segment> edges = segments(outlines);
    const Boundary_Cells boundary(edges, filled);
    double low_x = Window, low_y = Window, high_x = 0, high_y = 0;
    for (const Segment& s : edges) {
        // The starts of the segments are enough for the bounds, since in a closed outline each
        // point is the start of one segment.
        low_x = std::min(low_x, s.a.x), high_x = std::max(high_x, s.a.x);
        low_y = std::min(low_y, s.a.y), high_y = std::max(high_y, s.a.y);
    }
    // Two pixels of margin on each side bring pixels into the scan that lie outside the outlines
    // but beyond the one-pixel band that is skipped.
    const LONG first = static_cast<LONG>(low_x) - 2, last = static_cast<LONG>(high_x) + 2;
    int missing = 0, stray = 0, checked = 0;
    for (LONG y = static_cast<LONG>(low_y) - 2; y <= static_cast<LONG>(high_y) + 2; ++y) {
        const std::vector<int> windings = row_windings(edges, y, first, last);
        for (LONG x = first; x <= last; ++x) {
            // Polygon corners are whole pixels, and rounding to the nearest one can move a corner
            // by up to about 0.71 pixel, so what happens this close to the boundary is not held
            // against the polygons.
            if (boundary.near({static_cast<double>(x), static_cast<double>(y)}))
                continue;
            const bool inside = filled(windings[static_cast<std::size_t>(x - first)]);
            const bool is_drawn = drawn.count({x, y}) > 0;
            missing += inside && !is_drawn;
            stray += !inside && is_drawn;
            checked += inside;
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(stray, 0);
    // Guards against a comparison that passes because hardly any pixel was inside. Callers with
    // tiny or random shapes pass 0.
    EXPECT_GE(checked, least_inside);
}

bool odd(int w) {
    // Compared with 0 rather than 1, because -1 % 2 is -1 in C++ and outlines wound the other way
    // have negative numbers.
    return w % 2 != 0;
}
bool not_zero(int w) {
    return w != 0;
}

std::function<bool(int)> filled_by(Fill_Rule rule) {
    return rule == Fill_Rule::even_odd ? odd : not_zero;
}

std::string rule_name(Fill_Rule rule) {
    return rule == Fill_Rule::even_odd ? "EvenOdd" : "Nonzero";
}

// Outlines of random points over a 50 mm square, crossing each other and themselves many times.
std::vector<Plane_Path> scribbles(double mm, unsigned seed) {
    // A fixed seed repeats the same outlines on every run with the same library, so a failure can
    // be reproduced.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(1, 50 * mm);
    std::vector<Plane_Path> outlines(3);
    for (Plane_Path& outline : outlines)
        for (int i = 0; i < 12; ++i)
            outline.push_back({place(random), place(random)});
    return outlines;
}

std::vector<Plane_Path> two_circles(double mm, bool second_clockwise) {
    // The centres are about 14.6 mm apart, less than the two radii together, so the circles cross.
    // Wound the same way, the overlap has winding number 2, filled under nonzero and empty under
    // even-odd; wound opposite ways it has 0 and is empty under both.
    return {regular({18 * mm, 20 * mm}, 16 * mm, 200, false),
            regular({32 * mm + 0.3, 24 * mm}, 15 * mm, 170, second_clockwise)};
}

// A five-pointed star drawn in one stroke: its middle is wound twice.
std::vector<Plane_Path> pentagram(double mm) {
    Plane_Path star;
    for (int i = 0; i < 5; ++i) {
        // Each step is two fifths of a turn, so five steps visit all five points and go round the
        // centre twice.
        const double a = 4 * std::numbers::pi * i / 5 + 0.2;
        star.push_back({25 * mm + 24 * mm * std::cos(a), 25 * mm + 24 * mm * std::sin(a)});
    }
    return {star};
}

// The outlines are built from the pixels per millimetre, so that one case can be run at several
// resolutions. The name becomes part of the test's name and must be unique among the cases
// instantiated together.
struct Region_Case {
    std::string name;
    std::function<std::vector<Plane_Path>(double pixels_per_mm)> outlines;
    Fill_Rule rule;
};

class Region_Drawn : public testing::TestWithParam<std::tuple<Region_Case, int>> {};

TEST_P(Region_Drawn, EveryPixelOfTheRegionAndNoneOfItsHoles) {
    const auto& [region, dpi] = GetParam();
    const double mm = dpi / 25.4;
    expect_region_drawn(region.outlines(mm), region.rule, filled_by(region.rule));
}

const Region_Case region_cases[] = {
    {"SquareWithSquareHole",
     [](double mm) {
         // The hole runs the other way round, so inside it the numbers add up to 1 - 1 = 0, which
         // nonzero leaves empty.
         return std::vector<Plane_Path>{square(10.3, 12.7, 40 * mm, false),
                                        square(10.3 + 12 * mm, 12.7 + 15.5 * mm, 16 * mm, true)};
     },
     Fill_Rule::nonzero},
    {"RingOfManyPoints",
     [](double mm) {
         // At 300 dpi the outer circle has a radius of about 283 pixels, so each of its 720 edges
         // is only about 2.5 pixels long.
         const Plane_Point c{25 * mm + 3.37, 25 * mm + 1.61};
         return std::vector<Plane_Path>{regular(c, 24 * mm, 720, false),
                                        regular(c, 15 * mm, 500, true)};
     },
     Fill_Rule::nonzero},
    {"RingBothWaysRoundEvenOdd",
     [](double mm) {
         // Both circles run the same way, so the hole has winding number 2 and is a hole only
         // because of the even-odd rule.
         const Plane_Point c{25 * mm + 0.5, 25 * mm + 0.5};
         return std::vector<Plane_Path>{regular(c, 24 * mm, 300, false),
                                        regular(c, 15 * mm, 200, false)};
     },
     Fill_Rule::even_odd},
    {"OverlappingCirclesEvenOdd", [](double mm) { return two_circles(mm, false); },
     Fill_Rule::even_odd},
    {"OverlappingCirclesSameWayNonzero", [](double mm) { return two_circles(mm, false); },
     Fill_Rule::nonzero},
    {"OverlappingCirclesOppositeWaysNonzero", [](double mm) { return two_circles(mm, true); },
     Fill_Rule::nonzero},
    {"OverlappingSquaresEvenOdd",
     [](double mm) {
         // The squares run opposite ways, so their overlap has winding number 0 and stays empty.
         return std::vector<Plane_Path>{square(5.5, 5.5, 30 * mm, false),
                                        square(5.5 + 15 * mm, 5.5 + 10 * mm, 30 * mm, true)};
     },
     Fill_Rule::even_odd},
    {"PentagramNonzero", pentagram, Fill_Rule::nonzero},
    {"PentagramEvenOdd", pentagram, Fill_Rule::even_odd},
    {"QuadsTouchingAlongASlantedEdge",
     [](double mm) {
         // Both outlines contain the edge between low and high, one running up it and the other
         // down. The region lies on both sides, so the pixels along this slanted edge are checked
         // and neither quad may leave a gap there.
         const Plane_Point low{20 * mm + 0.7, 3.3}, high{29 * mm + 0.2, 40 * mm};
         return std::vector<Plane_Path>{Plane_Path{{4.2, 3.3}, low, high, {4.2, 40 * mm}},
                                        Plane_Path{low,
                                                   {45 * mm, 3.3},
                                                   {47 * mm, 11.3 * mm},
                                                   {45 * mm, 17.9 * mm},
                                                   {48 * mm, 27.1 * mm},
                                                   {45 * mm, 40 * mm},
                                                   high}};
     },
     Fill_Rule::even_odd},
    {"QuadsSharingPartOfASlantedEdge",
     [](double mm) {
         const auto on_edge = [mm](double t) {
             return Plane_Point{20 * mm + 0.7 + 9 * mm * t, 3.3 + (40 * mm - 3.3) * t};
         };
         // The second quad touches only the middle half of the first one's slanted side. Its
         // corners there are computed points, which may miss the line by a rounding error, and the
         // outer quarters of the side remain boundary.
         const Plane_Point low = on_edge(0.25), high = on_edge(0.75);
         return std::vector<Plane_Path>{
             Plane_Path{{4.2, 3.3}, on_edge(0), on_edge(1), {4.2, 40 * mm}},
             Plane_Path{low, {45 * mm, low.y}, {45 * mm, high.y}, high}};
     },
     Fill_Rule::nonzero},
    {"RandomCrossingOutlinesEvenOdd", [](double mm) { return scribbles(mm, 3); },
     Fill_Rule::even_odd},
    {"RandomCrossingOutlinesNonzero", [](double mm) { return scribbles(mm, 4); },
     Fill_Rule::nonzero},
};

INSTANTIATE_TEST_SUITE_P(
    Dpi, Region_Drawn, testing::Combine(testing::ValuesIn(region_cases), testing::Values(300, 600)),
    [](const auto& info) {
        // Gives names such as PentagramNonzeroAt300.
        return std::get<0>(info.param).name + "At" + std::to_string(std::get<1>(info.param));
    });

TEST(Region_Polygons, ASquareWithASquareHoleIsFourRectangles) {
    const Polygons polygons =
        region_polygons({square(0, 0, 30, false), square(10, 10, 10, true)}, Fill_Rule::nonzero);
    // The rows above and below the hole give one rectangle each and the rows beside it give two,
    // so the sides of the hole must not split the full-width parts.
    EXPECT_EQ(polygons.size(), 4u);
    for (const auto& polygon : polygons)
        EXPECT_EQ(polygon.size(), 4u);
}

// Trapezoids between the same two edges are one polygon, so a ring's polygons number about its
// points, not its rows.
TEST(Region_Polygons, ARingGivesAboutOnePolygonPerPoint) {
    const Polygons polygons =
        region_polygons({regular({500, 500}, 400, 64, false), regular({500, 500}, 250, 40, true)},
                        Fill_Rule::nonzero);
    EXPECT_GT(polygons.size(), 10u);
    // 104 is the 64 points of the outer circle plus the 40 of the inner one.
    EXPECT_LE(polygons.size(), 104u);
}

TEST(Region_Polygons, CornersAreWholePixelsOfTheRoundedOutline) {
    const Polygons polygons =
        region_polygons({{{0.4, 0.4}, {9.6, 0.4}, {9.6, 5.5}, {0.4, 5.5}}}, Fill_Rule::even_odd);
    ASSERT_EQ(polygons.size(), 1u);
    std::set<std::pair<LONG, LONG>> corners;
    for (const HT_DCI_Point& p : polygons[0])
        corners.emplace(p.x, p.y);
    // 0.4 goes to 0, 9.6 to 10 and the half in 5.5 up to 6. Comparing sets leaves the starting
    // corner and the direction open.
    EXPECT_EQ(corners, (std::set<std::pair<LONG, LONG>>{{0, 0}, {10, 0}, {10, 6}, {0, 6}}));
}

TEST(Region_Polygons, NonFinitePointsAreDroppedAndHugeOnesHeld) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Polygons kept = region_polygons(
        {{{0, 0}, {nan, 5}, {10, 0}, {10, inf}, {10, 10}, {0, 10}}}, Fill_Rule::nonzero);
    ASSERT_EQ(kept.size(), 1u);
    // Without the two non-finite points a square from 0 to 10 remains. The renderer draws the
    // pixels on its edges too, hence 11 * 11 = 121.
    EXPECT_EQ(rendered(kept).size(), 121u);
    const Polygons huge =
        region_polygons({{{-1e300, -1e300}, {1e300, -1e300}, {0, 1e300}}}, Fill_Rule::nonzero);
    for (const auto& polygon : huge)
        for (const HT_DCI_Point& p : polygon) {
            // Converted to double before taking the absolute value, since the lowest LONG has no
            // positive counterpart.
            EXPECT_LE(std::abs(static_cast<double>(p.x)), 1 << 30);
            EXPECT_LE(std::abs(static_cast<double>(p.y)), 1 << 30);
        }
    // Huge points have to be brought into range rather than dropped: an empty result would pass
    // the loop above without checking anything.
    EXPECT_FALSE(huge.empty());
}

// A glyph's box and its hole with a stray point far to the right, as a text once handed them
// over: two edges met at a crossing put back in order again and again, without end.
TEST(Region_Polygons, EdgesMeetingAtABandsLowerLineAreOrderedOnce) {
    const std::vector<Plane_Path> outlines = {{{-2.3314683517128287e-15, 63.30625941581274},
                                               {5.8888888888888866, 63.30625941581274},
                                               {5.8888888888888866, 69.195148304701632},
                                               {-2.3314683517128287e-15, 69.195148304701632},
                                               {-2.3314683517128287e-15, 63.30625941581274}},
                                              {{1.4722222222222199, 64.778481638034961},
                                               {4.4166666666666643, 64.778481638034961},
                                               {4.4166666666666643, 64.778481638034961},
                                               {5.4576849834135261, 65.209685543510332},
                                               {5.8888888888888866, 66.25070386025719},
                                               {5.4576849834135261, 67.291722177004047},
                                               {4.4166666666666652, 67.722926082479404},
                                               {4.4166666666666643, 67.722926082479404},
                                               {1.4722222222222199, 67.722926082479404},
                                               {1.4722222222222199, 64.778481638034961},
                                               {159, 67.722926082479404}}};
    const auto drawn = rendered(region_polygons(outlines, Fill_Rule::even_odd));
    // The box below and above its hole is filled, the hole not, and the way out to the stray
    // point and back encloses nothing.
    EXPECT_TRUE(drawn.count({3, 64}));
    EXPECT_TRUE(drawn.count({3, 68}));
    EXPECT_FALSE(drawn.count({3, 66}));
    // The right side of the box at 5.89 rounds to 6, so any pixel beyond that would come from the
    // line to the stray point at x = 159.
    for (const auto& [x, y] : drawn)
        EXPECT_LE(x, 6);
}

TEST(Region_Polygons, OutlinesWithoutAreaGiveNothing) {
    EXPECT_TRUE(region_polygons({}, Fill_Rule::nonzero).empty());
    EXPECT_TRUE(region_polygons({{}, {{1, 1}}, {{0, 0}, {5, 5}}}, Fill_Rule::nonzero).empty());
    EXPECT_TRUE(region_polygons({{{0, 0}, {5, 5}, {10, 10}}}, Fill_Rule::even_odd).empty());
    // The same square twice, both ways round: nothing is inside under nonzero.
    EXPECT_TRUE(
        region_polygons({square(0, 0, 10, false), square(0, 0, 10, true)}, Fill_Rule::nonzero)
            .empty());
}

// A star of `points` points drawn in one stroke, each line going `step` points on: {31/12} and
// {31/13} stars of a few pixels are the shapes whose crossings once kept the sweep at one height
// without end in the optimised build.
struct Star_Case {
    // Points and step should share no factor, or the stroke closes early and misses some points.
    // The radius is in pixels, and centre serves as both x and y.
    int points;
    int step;
    double radius;
    double centre;
};

Plane_Path star(const Star_Case& s) {
    Plane_Path path;
    for (int i = 0; i < s.points; ++i) {
        // The step stays below half of the points, so the stroke winds step times round the
        // centre: 12 times for {31/12}, empty there under even-odd but filled under nonzero, and
        // 13 times for {31/13}, filled under both.
        const double a = 2 * std::numbers::pi * s.step * i / s.points;
        path.push_back({s.centre + s.radius * std::cos(a), s.centre + s.radius * std::sin(a)});
    }
    return path;
}

class Star_Drawn : public testing::TestWithParam<std::tuple<Star_Case, Fill_Rule>> {};

TEST_P(Star_Drawn, EveryPixelOfTheStarAndNoneOutside) {
    const auto& [shape, rule] = GetParam();
    // No minimum of inside pixels is asked for, because a star of radius 1 has no pixel centre
    // more than a pixel inside it.
    expect_region_drawn({star(shape)}, rule, filled_by(rule), 0);
}

// Each centre exceeds its radius and the largest star ends at 450, so all of them lie within the
// recorded page.
const Star_Case star_cases[] = {
    {31, 12, 1, 10},  {31, 12, 8, 10},    {31, 12, 16, 20},  {31, 12, 2, 50}, {31, 12, 4, 50},
    {31, 12, 64, 70}, {31, 12, 4, 100},   {31, 12, 8, 100},  {31, 13, 2, 50}, {31, 13, 4, 100},
    {31, 13, 40, 60}, {31, 15, 30, 40},   {31, 2, 25, 30.5}, {5, 2, 3, 10},   {5, 2, 24, 25.5},
    {62, 29, 50, 60}, {97, 48, 200, 250},
};

INSTANTIATE_TEST_SUITE_P(Stars, Star_Drawn,
                         testing::Combine(testing::ValuesIn(star_cases),
                                          testing::Values(Fill_Rule::even_odd, Fill_Rule::nonzero)),
                         [](const auto& info) {
                             const Star_Case& s = std::get<0>(info.param);
                             // Test names cannot contain a point, so centres are written in
                             // halves: 30.5 gives 61 halves and becomes 30_5. Radii are cut to
                             // whole numbers, so two cases differing only in a fraction of the
                             // radius would clash.
                             const long halves = std::lround(s.centre * 2);
                             const std::string centre =
                                 std::to_string(halves / 2) + (halves % 2 ? "_5" : "");
                             return "Points" + std::to_string(s.points) + "Step" +
                                    std::to_string(s.step) + "Radius" +
                                    std::to_string(static_cast<int>(s.radius)) + "At" + centre +
                                    rule_name(std::get<1>(info.param));
                         });

// Outlines of a few random points on a grid, so that points lie on other edges and edges run
// along one another far more often than by chance: half pixels in a small square for odd seeds,
// a coarse lattice for even ones.
std::vector<Plane_Path> small_scribbles(unsigned seed) {
    std::mt19937 random(seed);
    const bool fine = seed % 2 != 0;
    // Odd seeds give coordinates from 1 to 60 in steps of 0.5, even ones from 30 to 240 in steps
    // of 15.
    std::uniform_int_distribution<int> step(2, fine ? 120 : 16);
    std::uniform_int_distribution<int> count(3, fine ? 9 : 12);
    const double grid = fine ? 0.5 : 15;
    // One to three outlines: seed 5, for instance, gives 1 + 2 = 3.
    std::vector<Plane_Path> outlines(1 + seed % 3);
    for (Plane_Path& outline : outlines)
        for (int i = count(random); i > 0; --i)
            outline.push_back({step(random) * grid, step(random) * grid});
    return outlines;
}

class Small_Random_Drawn : public testing::TestWithParam<std::tuple<unsigned, Fill_Rule>> {};

TEST_P(Small_Random_Drawn, AsThePixelCentresInsideByTheRule) {
    const auto& [seed, rule] = GetParam();
    // The random outlines may enclose very little, or only thin slivers, so no minimum of inside
    // pixels is set.
    expect_region_drawn(small_scribbles(seed), rule, filled_by(rule), 0);
}

// The end of the range is excluded, so seeds 1 to 60 run under both rules, half of them on the
// fine grid and half on the coarse one.
INSTANTIATE_TEST_SUITE_P(Seeds, Small_Random_Drawn,
                         testing::Combine(testing::Range(1u, 61u),
                                          testing::Values(Fill_Rule::even_odd, Fill_Rule::nonzero)),
                         [](const auto& info) {
                             return "Seed" + std::to_string(std::get<0>(info.param)) +
                                    rule_name(std::get<1>(info.param));
                         });

// Outlines along one another: the same outline twice, or a copy of it turned the other way round,
// bound the region along the same lines, so the region is what the winding numbers say and the
// sweep, exact, gives the same pixels as for the outline once.
struct Repeat_Case {
    // Only the last copy is reversed, so n copies multiply each winding number by n, or by n - 2
    // with the reversal. The field filled says whether the result should equal the single outline
    // or be empty.
    std::string name;
    int copies;
    bool reversed;
    Fill_Rule rule;
    bool filled;
};

class Repeated_Outline : public testing::TestWithParam<Repeat_Case> {};

TEST_P(Repeated_Outline, IsDrawnByItsWindingNumbers) {
    const Repeat_Case& c = GetParam();
    const double mm = 300 / 25.4;
    // The square is wound clockwise, so negative winding numbers are covered as well.
    for (const Plane_Path& shape : {pentagram(mm)[0], regular({300, 300}, 200.3, 7, false),
                                    square(10.25, 20.75, 300, true)}) {
        std::vector<Plane_Path> outlines(static_cast<std::size_t>(c.copies), shape);
        if (c.reversed)
            std::reverse(outlines.back().begin(), outlines.back().end());
        const auto drawn = rendered(region_polygons(outlines, c.rule));
        // Compared pixel by pixel with no tolerance at the boundary, unlike expect_region_drawn():
        // repeating an outline must not move any edge.
        if (c.filled)
            EXPECT_EQ(drawn, rendered(region_polygons({shape}, c.rule)));
        else
            EXPECT_TRUE(drawn.empty());
    }
}

// Twice any number is even, so two copies vanish under even-odd, while three keep its parity. With
// one copy reversed, two cancel to 0 and three leave the single outline's number.
const Repeat_Case repeat_cases[] = {
    {"TwiceEvenOdd", 2, false, Fill_Rule::even_odd, false},
    {"TwiceNonzero", 2, false, Fill_Rule::nonzero, true},
    {"ThriceEvenOdd", 3, false, Fill_Rule::even_odd, true},
    {"ThriceNonzero", 3, false, Fill_Rule::nonzero, true},
    {"TwiceOneReversedNonzero", 2, true, Fill_Rule::nonzero, false},
    {"ThriceOneReversedNonzero", 3, true, Fill_Rule::nonzero, true},
};

INSTANTIATE_TEST_SUITE_P(Copies, Repeated_Outline, testing::ValuesIn(repeat_cases),
                         [](const auto& info) { return info.param.name; });

// Points along one line within an outline, outlines sharing parts of their edges, an outline
// running back along itself and a point of one outline on another's edge.
const Region_Case collinear_cases[] = {
    {"SquareWithPointsAlongItsSides",
     [](double) {
         // A plain rectangle whose extra points split its sides without bending them.
         return std::vector<Plane_Path>{{{20, 20},
                                         {60, 20},
                                         {100, 20},
                                         {100, 60},
                                         {100, 340},
                                         {60, 340},
                                         {20, 340},
                                         {20, 90}}};
     },
     Fill_Rule::nonzero},
    {"SquaresSharingHalfASide",
     [](double) {
         // The squares meet along x = 220 from y = 120 to 220 only, half the side of each.
         return std::vector<Plane_Path>{square(20, 20, 200, false), square(220, 120, 200, false)};
     },
     Fill_Rule::even_odd},
    {"TrianglesAlongOneSlantedLine",
     [](double) {
         // Each triangle has a side on the line y = x. The third runs the opposite way to the
         // second, so where they overlap, at (200,150) for example, 1 - 1 = 0 leaves a hole under
         // nonzero.
         return std::vector<Plane_Path>{Plane_Path{{20, 20}, {320, 320}, {20, 320}},
                                        Plane_Path{{120, 120}, {420, 120}, {220, 220}},
                                        Plane_Path{{70, 70}, {270, 270}, {270, 20}}};
     },
     Fill_Rule::nonzero},
    {"OutlineRunningBackAlongItself",
     [](double) {
         // The stretch of the diagonal between (160,160) and (250,250) is run once each way. The
         // two passes cancel, so the region continues across it and must show no seam.
         return std::vector<Plane_Path>{
             {{20, 20}, {300, 20}, {300, 300}, {160, 160}, {250, 250}, {20, 300}}};
     },
     Fill_Rule::even_odd},
    {"PointOnAnotherOutlinesEdge",
     [](double) {
         return std::vector<Plane_Path>{square(20, 20, 300, false),
                                        Plane_Path{{170, 20}, {400, 200}, {250, 400}}};
     },
     Fill_Rule::even_odd},
};

// These outlines have fixed pixel coordinates and ignore the scale, so one resolution is enough
// and the name leaves it out.
INSTANTIATE_TEST_SUITE_P(AlongOneLine, Region_Drawn,
                         testing::Combine(testing::ValuesIn(collinear_cases), testing::Values(300)),
                         [](const auto& info) { return std::get<0>(info.param).name; });

// Whether p lies inside the convex polygon or on its sides.
bool covers(const std::vector<HT_DCI_Point>& polygon, Plane_Point p) {
    // A point of a convex polygon is never to the left of one side and to the right of another. A
    // turn of zero sets neither flag, which makes the sides count as inside. Corners may go either
    // way round, but the polygon must be convex and have an area.
    bool left = false, right = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const HT_DCI_Point& a = polygon[i];
        const HT_DCI_Point& b = polygon[(i + 1) % polygon.size()];
        const double turn = (static_cast<double>(b.x) - a.x) * (p.y - a.y) -
                            (static_cast<double>(b.y) - a.y) * (p.x - a.x);
        left = left || turn > 0;
        right = right || turn < 0;
    }
    return !(left && right);
}

// Outlines of many random points cross each other about a tenth of the square of their points
// times: the sweep ends, and the polygons cover the pixel centres inside by the rule, checked at
// random pixel centres away from every edge (looked up among the polygons of their row, which is
// far cheaper than drawing the polygons under the sanitizers).
class Many_Random_Points : public testing::TestWithParam<Fill_Rule> {};

TEST_P(Many_Random_Points, AreFilledByTheRule) {
    const Fill_Rule rule = GetParam();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(1, Window - 2);
    Plane_Path outline;
    for (int i = 0; i < 3000; ++i)
        outline.push_back({place(random), place(random)});
    const Polygons polygons = region_polygons({outline}, rule);
    // For each row, the indices of the polygons reaching it, so that a pixel is tested against
    // those few and not against all.
    std::vector<std::vector<std::size_t>> by_row(Window);
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        ASSERT_TRUE(convex_with_area(polygons[i]));
        const auto [low, high] = std::minmax_element(
            polygons[i].begin(), polygons[i].end(),
            [](const HT_DCI_Point& a, const HT_DCI_Point& b) { return a.y < b.y; });
        // Clamped to the page, because the row is used as an index. The sampled pixels lie between
        // 1 and Window - 2, so they always find a row.
        for (LONG y = std::max<LONG>(low->y, 0); y <= std::min<LONG>(high->y, Window - 1); ++y)
            by_row[static_cast<std::size_t>(y)].push_back(i);
    }
    const std::vector<Segment> edges = segments({outline});
    const std::function<bool(int)> filled = filled_by(rule);
    std::uniform_int_distribution<LONG> pixel(1, Window - 2);
    int inside = 0, outside = 0;
    for (int tried = 0; tried < 4000; ++tried) {
        const Plane_Point p{static_cast<double>(pixel(random)), static_cast<double>(pixel(random))};
        // Measured against every edge directly, inner ones included. Building Boundary_Cells would
        // compare all 3000 edges with one another, about nine million pairs, before testing any
        // piece.
        if (std::any_of(edges.begin(), edges.end(),
                        [&](const Segment& s) { return distance(p, s) <= 1.0; }))
            continue;
        const std::vector<std::size_t>& row = by_row[static_cast<std::size_t>(p.y)];
        const bool is_covered = std::any_of(row.begin(), row.end(),
                                            [&](std::size_t i) { return covers(polygons[i], p); });
        const bool is_inside = filled(winding(edges, p));
        EXPECT_EQ(is_covered, is_inside) << p.x << ", " << p.y;
        (is_inside ? inside : outside) += 1;
    }
    // Both counts must be well above zero, or the comparison would also pass for polygons covering
    // everything or nothing.
    EXPECT_GT(inside, 50);
    EXPECT_GT(outside, 50);
}

INSTANTIATE_TEST_SUITE_P(ThreeThousand, Many_Random_Points,
                         testing::Values(Fill_Rule::even_odd, Fill_Rule::nonzero),
                         [](const auto& info) { return rule_name(info.param); });

} // namespace
