// The clip test of every pixel of a page, A3 at 300 dots per inch unless shrunk, for a clip
// region of many edges against a rectangle of four, measured in the same run: the host asks
// about a filled area row by row when it is wider than high and column by column in tiles
// otherwise, so both orders are measured. Usage: clip_bench [percent [edges]]: the page's sides
// in percent of A3, the edges of the many-edged region (a polygon round the page's centre).
#include <heidi/contour_set.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "page_measures.h"

namespace {

constexpr int A3_Width = 3508;
constexpr int A3_Height = 4961;
// The side of the square triangles a large fill is cut into, which the host scans by columns.
constexpr int Tile = 256;

struct Page {
    int width;
    int height;
};

HT_Contour_Set_Data rectangle(const Page& page) {
    const float left = page.width * 0.1f, right = page.width * 0.9f;
    const float bottom = page.height * 0.1f, top = page.height * 0.9f;
    return HT_Contour_Set_Data(
        {{{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}}});
}

// A polygon of `edges` corners on the ellipse that fits the rectangle above.
HT_Contour_Set_Data polygon(const Page& page, int edges) {
    std::vector<HT_DC_Point> corners;
    for (int i = 0; i < edges; ++i) {
        const double angle = 2 * std::numbers::pi * i / edges;
        corners.push_back({static_cast<float>(page.width * (0.5 + 0.4 * std::cos(angle))),
                           static_cast<float>(page.height * (0.5 + 0.4 * std::sin(angle))), 0});
    }
    return HT_Contour_Set_Data({corners});
}

struct Count {
    std::uint64_t inside = 0;
    double seconds = 0;
};

Count along_rows(const HT_Contour_Set_Data& clip, const Page& page) {
    Count count;
    const Bench_Clock::time_point start = Bench_Clock::now();
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            count.inside += clip.point_inside(static_cast<float>(x), static_cast<float>(y), 0);
    count.seconds = secondsSince(start);
    return count;
}

Count along_tile_columns(const HT_Contour_Set_Data& clip, const Page& page) {
    Count count;
    const Bench_Clock::time_point start = Bench_Clock::now();
    for (int bottom = 0; bottom < page.height; bottom += Tile)
        for (int x = 0; x < page.width; ++x)
            for (int y = bottom; y < bottom + Tile && y < page.height; ++y)
                count.inside += clip.point_inside(static_cast<float>(x), static_cast<float>(y), 0);
    count.seconds = secondsSince(start);
    return count;
}

void print_row(const char* order, int edges, const Count& many, const Count& four) {
    std::printf("%-14s %6d %12llu %9.3f %12llu %9.3f %8.2f\n", order, edges,
                static_cast<unsigned long long>(many.inside), many.seconds,
                static_cast<unsigned long long>(four.inside), four.seconds,
                many.seconds / four.seconds);
}

} // namespace

int main(int argc, char** argv) {
    const int percent = argc > 1 ? std::atoi(argv[1]) : 100;
    const int edges = argc > 2 ? std::atoi(argv[2]) : 1000;
    if (percent < 1 || percent > 100 || edges < 3) {
        std::fprintf(stderr, "usage: clip_bench [percent 1..100 [edges 3..]]\n");
        return 2;
    }
    const Page page{A3_Width * percent / 100, A3_Height * percent / 100};
    std::printf("page %d x %d pixels (%d%% of A3 at 300 dpi), every pixel asked once per order\n",
                page.width, page.height, percent);
    std::printf("%-14s %6s %12s %9s %12s %9s %8s\n", "order", "edges", "inside", "s", "inside (4)",
                "s (4)", "ratio");
    // Each region is made afresh for each order, so that no order starts with rows the other
    // has already asked about.
    print_row("rows", edges, along_rows(polygon(page, edges), page),
              along_rows(rectangle(page), page));
    print_row("tile columns", edges, along_tile_columns(polygon(page, edges), page),
              along_tile_columns(rectangle(page), page));
    return 0;
}
