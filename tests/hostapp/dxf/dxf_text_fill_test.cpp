/*
 * Draws a letter "O" as outlines, cuts them into convex polygons by the nonzero rule and probes
 * points to see which are covered. The probe points come from the outlines' own bounding box, so
 * they follow the letter wherever mirroring puts it.
 */
#include "dxf/dxf_placement.h"
#include "dxf/dxf_text.h"
#include "geometry/region_polygons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "test_case_name.h"

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// Whether the point lies inside one of the convex polygons (or on its edge).
bool is_filled(const std::vector<std::vector<HT_DCI_Point>>& polygons, double x, double y) {
    // A point is inside a convex polygon when it lies on the same side of all its edges. The test
    // works for either winding, but would give wrong answers for a concave polygon.
    return std::any_of(polygons.begin(), polygons.end(), [&](const auto& polygon) {
        bool left = false, right = false;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const HT_DCI_Point& a = polygon[i];
            const HT_DCI_Point& b = polygon[(i + 1) % polygon.size()];
            // Positive when the point is left of the edge from a to b, negative when right, zero
            // on its line; zero sets neither flag, so edge points count as inside.
            const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
            left = left || cross > 0;
            right = right || cross < 0;
        }
        return !(left && right);
    });
}

class Filled_Text : public testing::TestWithParam<int> {};

// Filled by the nonzero rule, "O" is a ring around an empty counter, also mirrored (backwards,
// upside down, both), where every contour turns the other way.
TEST_P(Filled_Text, LeavesTheCounterOfAnOEmpty) {
    const DL_TextData o(500, 500, 0, Nan, Nan, Nan, 200, 1, GetParam(), 0, 0, "O", "", 0);
    const std::vector<Plane_Path> outlines =
        text_outlines(Outline_Font(default_font_file()), o, 0.25);
    Plane_Box box;
    for (const Plane_Path& path : outlines)
        box.add(path);
    const double left = box.low.x, right = box.high.x, bottom = box.low.y, top = box.high.y;
    const auto polygons = region_polygons(outlines, Fill_Rule::nonzero);
    const double middle_y = (bottom + top) / 2;
    // The letter is 200 high, so 5 units in from an extreme lands within the stroke and 3 units
    // out is clear of it.
    EXPECT_TRUE(is_filled(polygons, left + 5, middle_y));
    EXPECT_TRUE(is_filled(polygons, right - 5, middle_y));
    EXPECT_TRUE(is_filled(polygons, (left + right) / 2, top - 5));
    EXPECT_FALSE(is_filled(polygons, (left + right) / 2, middle_y));
    EXPECT_FALSE(is_filled(polygons, left - 3, middle_y));
    EXPECT_FALSE(is_filled(polygons, right + 3, middle_y));
}

// Bit 2 mirrors the text backwards and bit 4 turns it upside down, so 6 does both.
INSTANTIATE_TEST_SUITE_P(Mirrorings, Filled_Text, testing::Values(0, 2, 4, 6),
                         [](const testing::TestParamInfo<int>& info) {
                             return "mirroring_" + std::to_string(info.param);
                         });

} // namespace
