#include "geometry/dot_inset.h"

#include "geometry/region_polygons.h"
#include "recording_device.h"

#include <heidi/renderer_engine.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>

namespace {

using Pixels = std::set<std::pair<LONG, LONG>>;

constexpr LONG Window = 400;
// The 4 x 4 dot the device draws above 400 dpi.
const Device_Dot Block = device_dot(600);

Plane_Path rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Plane_Path circle(Plane_Point c, double radius, int points, bool clockwise = false) {
    Plane_Path path;
    for (int i = 0; i < points; ++i) {
        const double a = (clockwise ? -2 : 2) * std::numbers::pi * i / points + 0.3;
        path.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    return path;
}

// The pixels of the renderer's fill of the region's polygons, each as one dot.
Pixels single_dots(const std::vector<Plane_Path>& outlines) {
    Recording_Device device(1, Window, Window);
    device.decompose_strips = true;
    HT_Renderer_Engine engine(device);
    for (const auto& polygon : region_polygons(outlines, Fill_Rule::nonzero))
        engine.draw_polygon(HT_Rendition(), polygon);
    return device.dot_pixels();
}

// What the device prints of the region's polygons pulled in for the block dot: the pixels the
// renderer hands it, each as the block.
Pixels printed(const std::vector<Plane_Path>& outlines) {
    Recording_Device device(1, Window, Window);
    device.decompose_strips = true;
    HT_Renderer_Engine engine(device);
    dot_insets(region_polygons(outlines, Fill_Rule::nonzero), Block, [&](const Dot_Inset& inset) {
        const std::vector<HT_DCI_Point> points(inset.points.begin(), inset.points.end());
        if (inset.filled)
            engine.draw_polygon(HT_Rendition(), points);
        else
            engine.draw_polyline(HT_Rendition(), points, 0);
    });
    Pixels blocks;
    for (const auto& [x, y] : device.dot_pixels())
        for (LONG dx = -Block.low; dx <= Block.high; ++dx)
            for (LONG dy = -Block.low; dy <= Block.high; ++dy)
                blocks.insert({x + dx, y + dy});
    return blocks;
}

// How far the pixel of `these` farthest from any of `those` is from them, across or diagonally;
// Beyond_Reach when farther.
constexpr int Beyond_Reach = 5;

int farthest(const Pixels& these, const Pixels& those) {
    int farthest = 0;
    for (const auto& [x, y] : these) {
        int distance = 0;
        const auto near = [&](int d) {
            for (LONG dx = -d; dx <= d; ++dx)
                for (LONG dy = -d; dy <= d; ++dy)
                    if (those.contains({x + dx, y + dy}))
                        return true;
            return false;
        };
        while (distance < Beyond_Reach && !near(distance))
            ++distance;
        farthest = std::max(farthest, distance);
    }
    return farthest;
}

struct Inset_Case {
    std::string name;
    std::vector<Plane_Path> outlines;
    // How far the print may reach past the region, and fall short of it, in pixels.
    int beyond = 1;
    int short_of = 1;
};

class Dot_Inset_Printed : public testing::TestWithParam<Inset_Case> {};

// Both ways within the case's pixels: nothing printed far past the region, nothing of it left
// far from what is printed, so no seam opens between its polygons.
TEST_P(Dot_Inset_Printed, CoversTheRegionWithinItsPixels) {
    const Inset_Case& c = GetParam();
    const Pixels wanted = single_dots(c.outlines);
    const Pixels seen = printed(c.outlines);
    ASSERT_FALSE(wanted.empty());
    EXPECT_LE(farthest(seen, wanted), c.beyond) << "printed past the region";
    EXPECT_LE(farthest(wanted, seen), c.short_of) << "left unprinted";
}

INSTANTIATE_TEST_SUITE_P(
    Regions, Dot_Inset_Printed,
    testing::Values(
        Inset_Case{"Square", {rectangle(20.4, 30.6, 140.2, 150.9)}},
        Inset_Case{"Circle", {circle({150.3, 150.7}, 90, 120)}},
        Inset_Case{"Octagon", {circle({100, 100}, 70, 8)}},
        // Where a hole begins or ends, the trapezoids on either side of it each end their rows as
        // the region's outline does, by a pixel more near its first and last row.
        Inset_Case{"SquareWithAHole",
                   {rectangle(20, 20, 200, 200), circle({110, 110}, 40, 48, true)},
                   1,
                   2},
        Inset_Case{"RingFiveWide",
                   {circle({150, 150}, 100, 160), circle({150, 150}, 95, 160, true)},
                   1,
                   2},
        Inset_Case{"TwoRowsHigh", {rectangle(10, 10.2, 300, 11.4)}},
        Inset_Case{"ThreeRowsHigh", {rectangle(10, 50, 300, 52)}},
        Inset_Case{"TwoColumnsWide", {rectangle(50.2, 10, 51.3, 300)}},
        Inset_Case{"NarrowerThanTheDotEitherWay", {rectangle(100, 100, 102, 101)}},
        // Thinner than the dot across a slant: the dots of a hairline are wider there.
        Inset_Case{"ThinSlantedBand", {{{10, 10}, {300, 200}, {300, 203}, {10, 13}}}, 2, 1}),
    [](const testing::TestParamInfo<Inset_Case>& info) { return info.param.name; });

TEST(Dot_Inset, ASingleDotKeepsTheTrapezoid) {
    const std::vector<HT_DCI_Point> trapezoid{{10, 5, 0}, {40, 5, 0}, {35, 30, 0}, {12, 30, 0}};
    std::vector<std::pair<std::vector<HT_DCI_Point>, bool>> insets;
    dot_insets({trapezoid}, device_dot(300), [&](const Dot_Inset& inset) {
        insets.emplace_back(std::vector<HT_DCI_Point>(inset.points.begin(), inset.points.end()),
                            inset.filled);
    });
    ASSERT_EQ(insets.size(), 1u);
    const auto& [points, filled] = insets[0];
    EXPECT_TRUE(filled);
    ASSERT_EQ(points.size(), trapezoid.size());
    for (std::size_t i = 0; i < trapezoid.size(); ++i)
        EXPECT_TRUE(points[i].x == trapezoid[i].x && points[i].y == trapezoid[i].y);
}

} // namespace
