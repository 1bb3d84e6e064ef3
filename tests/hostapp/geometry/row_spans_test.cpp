#include "geometry/row_spans.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

// Polygons that tile a region share out its pixels: each pixel of the region comes from exactly
// one of them, and none from outside it, whatever the angle of the edges they share.
TEST(Row_Spans, PolygonsThatTileARegionShareItsPixelsOnce) {
    const Plane_Path region = {{0.5, -3.25}, {40.75, 0.5}, {35.5, 30}, {-2, 25.25}};
    const Plane_Point middle{18.25, 11.5};
    std::map<std::pair<long, double>, int> taken;
    for (std::size_t k = 0; k < region.size(); ++k) {
        const Plane_Path piece = {middle, region[k], region[(k + 1) % region.size()]};
        for (double y = -5; y <= 32; ++y)
            for (const Row_Span& span : polygon_row_spans(piece, y))
                for (long x = span.first; x <= span.last; ++x)
                    ++taken[{x, y}];
    }
    std::map<std::pair<long, double>, int> whole;
    for (double y = -5; y <= 32; ++y)
        for (const Row_Span& span : polygon_row_spans(region, y))
            for (long x = span.first; x <= span.last; ++x)
                ++whole[{x, y}];
    EXPECT_GT(whole.size(), 900u);
    EXPECT_EQ(taken, whole);
}

// A pixel on the left edge is inside, one on the right edge outside; a hole splits the row.
TEST(Row_Spans, TheEdgesAndHolesDecideTheRuns) {
    const Plane_Path square = {{2, 0}, {8, 0}, {8, 10}, {2, 10}};
    EXPECT_EQ(polygon_row_spans(square, 5), (std::vector<Row_Span>{{2, 7}}));
    EXPECT_TRUE(polygon_row_spans(square, 11).empty());
    // A frame drawn as one outline: in, round the hole, back out.
    const Plane_Path frame = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0},
                              {3, 3}, {3, 7},  {7, 7},   {7, 3},  {3, 3}};
    EXPECT_EQ(polygon_row_spans(frame, 5), (std::vector<Row_Span>{{0, 2}, {7, 9}}));
}

TEST(Row_Spans, CommonSpansHoldTheColumnsOfBoth) {
    const struct {
        std::vector<Row_Span> a, b, common;
    } cases[] = {
        {{{0, 9}}, {{3, 4}, {8, 12}}, {{3, 4}, {8, 9}}},
        {{{0, 2}, {5, 7}}, {{3, 4}}, {}},
        {{{0, 2}, {4, 9}}, {{1, 5}, {7, 7}}, {{1, 2}, {4, 5}, {7, 7}}},
        {{}, {{0, 1}}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common_spans(c.a, c.b), c.common);
        EXPECT_EQ(common_spans(c.b, c.a), c.common);
    }
}

} // namespace
