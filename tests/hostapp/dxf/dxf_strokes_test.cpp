/*
 * Checks polylines from dot_strokes by drawing them through the renderer into a recording device
 * and measuring what would appear on paper. A parameterized test turns one stroke through several
 * directions, paints each recorded pixel as a full device dot, and compares the measured width
 * with the requested one. The plain tests at the end look at the polylines directly: when a path
 * is split, and which weights the pieces carry.
 */
#include "dxf/dxf_strokes.h"

#include "recording_device.h"

#include <heidi/renderer_engine.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A stroke of 300 centred in 700 pixels stays about 200 pixels inside the edges at any angle, so
// its width is not clipped.
constexpr LONG Window = 700;
constexpr double Length = 300;

// What the device prints of the strokes: every pixel the renderer hands it, as its dot.
std::vector<bool> printed(const std::vector<Plot_Polyline>& strokes, const Device_Dot& dot) {
    Recording_Device device(1, Window, Window);
    device.decompose_strips = true;
    HT_Renderer_Engine engine(device);
    for (const Plot_Polyline& stroke : strokes)
        engine.draw_polyline(HT_Rendition(), stroke.points, stroke.weight_pixels);
    // Row by row, a pixel is at y * Window + x; width_across reads the grid with the same formula.
    // Dots reaching over the border are cut off, which keeps the index in range.
    std::vector<bool> pixels(static_cast<std::size_t>(Window * Window));
    for (const auto& [x, y] : device.dot_pixels())
        for (LONG dx = -dot.low; dx <= dot.high; ++dx)
            for (LONG dy = -dot.low; dy <= dot.high; ++dy)
                if (x + dx >= 0 && x + dx < Window && y + dy >= 0 && y + dy < Window)
                    pixels[static_cast<std::size_t>((y + dy) * Window + x + dx)] = true;
    return pixels;
}

// Across the stroke from `from` to `to`: the mean of the printed pixels of the columns over its
// middle half (of the rows, for a stroke nearer upright), times the share of a column across it.
double width_across(const std::vector<bool>& pixels, HT_DCI_Point from, HT_DCI_Point to) {
    // At 45 degrees a column cuts the stroke slantwise and counts about 1.41 times its width;
    // multiplying by |dx| / length, about 0.71, gives the width back.
    const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    const bool columns = std::abs(dx) >= std::abs(dy);
    // The smaller end is taken because a stroke at 135 degrees runs towards lower x. Keeping to
    // the middle half leaves the stroke's ends out of the mean.
    const LONG first = columns ? std::min(from.x, to.x) : std::min(from.y, to.y);
    const LONG span = columns ? std::abs(to.x - from.x) : std::abs(to.y - from.y);
    double sum = 0;
    int lines = 0;
    for (LONG along = first + span / 4; along <= first + 3 * span / 4; ++along, ++lines)
        for (LONG across = 0; across < Window; ++across)
            sum += pixels[static_cast<std::size_t>(columns ? across * Window + along
                                                           : along * Window + across)];
    return sum / lines * (columns ? std::abs(dx) : std::abs(dy)) / length;
}

using Stroke_Case = std::tuple<int, int, double>;

// The tuple holds dpi, degrees and width in pixels, in that order.
class Dot_Strokes_Printed : public testing::TestWithParam<Stroke_Case> {};

// A finer width prints as the hairline does, one dot across.
TEST_P(Dot_Strokes_Printed, AsWideAsTheirWidthAcrossInAnyDirection) {
    const auto [dpi, degrees, width] = GetParam();
    const Device_Dot dot = device_dot(dpi);
    const double angle = degrees * std::numbers::pi / 180;
    // The ends fall on whole pixels, so the real angle can differ slightly from the nominal one;
    // width_across works from these rounded ends.
    const LONG half_x = std::lround(Length / 2 * std::cos(angle));
    const LONG half_y = std::lround(Length / 2 * std::sin(angle));
    const HT_DCI_Point from{Window / 2 - half_x, Window / 2 - half_y, 0};
    const HT_DCI_Point to{Window / 2 + half_x, Window / 2 + half_y, 0};
    // The hairline is measured in the same direction and at the same dpi, so it gives the least
    // width this dot can print there.
    const double hairline = width_across(printed(dot_strokes({from, to}, 0, dot), dot), from, to);
    const double seen = width_across(printed(dot_strokes({from, to}, width, dot), dot), from, to);
    EXPECT_NEAR(seen, std::max(width, hairline), 1.0) << "the hairline " << hairline;
}

// Test names allow no decimal point, so the width is given in hundredths: 3.07 becomes 307, as in
// At300Turned7Width307.
std::string stroke_case_name(const testing::TestParamInfo<Stroke_Case>& info) {
    return "At" + std::to_string(std::get<0>(info.param)) + "Turned" +
           std::to_string(std::get<1>(info.param)) + "Width" +
           std::to_string(static_cast<int>(std::lround(std::get<2>(info.param) * 100)));
}

// 0.13, 0.35, 1.00 and 2.11 mm at 600 dpi; at 300 the widths of 0.26, 0.70, 2.00 and 4.22 mm.
INSTANTIATE_TEST_SUITE_P(Directions, Dot_Strokes_Printed,
                         testing::Combine(testing::Values(300, 600),
                                          testing::Values(0, 7, 22, 30, 45, 60, 83, 90, 135),
                                          testing::Values(3.07, 8.27, 23.62, 49.84)),
                         stroke_case_name);

// Neither doubling back nor a quarter turn to upright splits the path.
TEST(Dot_Strokes, ALineOfOneDirectionIsOnePolyline) {
    const std::vector<Plot_Polyline> strokes =
        dot_strokes({{0, 0, 0}, {100, 0, 0}, {0, 0, 0}, {0, 50, 0}}, 10, device_dot(600));
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].points.size(), 4u);
}

// The second leg runs at 45 degrees and gets a smaller weight than the level one. A polyline has a
// single weight, so the path splits, and both pieces share the corner at x = 100.
TEST(Dot_Strokes, ATurnAcrossTheRowsStartsAPolylineWhereTheLastEnds) {
    const std::vector<Plot_Polyline> strokes =
        dot_strokes({{0, 0, 0}, {100, 0, 0}, {200, 100, 0}}, 10, device_dot(600));
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[1].points.front().x, 100);
    EXPECT_LT(strokes[1].weight_pixels, strokes[0].weight_pixels);
}

// The same corner as in the test before, but at 0.8 pixels the weight passes through unchanged and
// nothing is split.
TEST(Dot_Strokes, AHairlineStaysOnePolylineAsItIs) {
    const std::vector<Plot_Polyline> strokes =
        dot_strokes({{0, 0, 0}, {100, 0, 0}, {200, 100, 0}}, 0.8, device_dot(600));
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].weight_pixels, 0.8);
    EXPECT_EQ(strokes[0].points.size(), 3u);
}

} // namespace
