// The filled region of random outlines cut into polygons, against std::sort of as many edges as
// the outlines have, in the same run: the ratio of the two shows how the sweep grows beyond
// n log n. Two kinds of outline: one of random points over a square (a page's scribble), whose
// edges cross each other about n^2 / 10 times, so that the polygons alone grow as n^2; and one
// round a centre at random distances, whose edges never cross. Each figure is the mean of as many
// runs as fill a fifth of a second.
//
// Usage: region_bench [largest] (default 300000): the most points of an outline of either kind.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

#include "geometry/region_polygons.h"
#include "page_measures.h"

namespace {

// 50 mm at 600 dpi, in pixels.
constexpr double Side = 1181;

Plane_Path random_points(int points, std::mt19937& random) {
    std::uniform_real_distribution<double> place(1, Side);
    Plane_Path outline;
    for (int i = 0; i < points; ++i)
        outline.push_back({place(random), place(random)});
    return outline;
}

Plane_Path round_a_centre(int points, std::mt19937& random) {
    std::uniform_real_distribution<double> turn(0, 2 * std::numbers::pi);
    std::uniform_real_distribution<double> distance(0.2 * Side / 2, Side / 2);
    std::vector<double> angles(static_cast<std::size_t>(points));
    for (double& a : angles)
        a = turn(random);
    std::sort(angles.begin(), angles.end());
    Plane_Path outline;
    for (double a : angles) {
        const double r = distance(random);
        outline.push_back({Side / 2 + r * std::cos(a), Side / 2 + r * std::sin(a)});
    }
    return outline;
}

struct Timing {
    double seconds;
    std::size_t result;
};

template <class Work> Timing mean_time(Work&& work) {
    int runs = 0;
    std::size_t result = 0;
    const Bench_Clock::time_point start = Bench_Clock::now();
    do {
        result = work();
        ++runs;
    } while (secondsSince(start) < 0.2);
    return {secondsSince(start) / runs, result};
}

// Edges as the sweep holds them, sorted by their lower ends as it first sorts them.
struct Edge {
    double x0, y0, x1, y1;
    int direction;
};

Timing sort_edges(const Plane_Path& outline) {
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Plane_Point a = outline[i], b = outline[(i + 1) % outline.size()];
        edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
    }
    return mean_time([&] {
        std::vector<Edge> sorted = edges;
        std::sort(sorted.begin(), sorted.end(),
                  [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
        return static_cast<std::size_t>(sorted.front().y0 < sorted.back().y0);
    });
}

void measure(const char* kind, Plane_Path (*make)(int, std::mt19937&),
             const std::vector<int>& sizes, int largest) {
    std::mt19937 random(1);
    double last_ratio = 0;
    int last_points = 0;
    for (int points : sizes) {
        if (points > largest)
            break;
        const Plane_Path outline = make(points, random);
        const Timing sweep =
            mean_time([&] { return region_polygons({outline}, Fill_Rule::even_odd).size(); });
        const Timing sort = sort_edges(outline);
        const double ratio = sweep.seconds / sort.seconds;
        std::printf("%-16s %7d %10zu %11.6f %11.6f %10.1f", kind, points, sweep.result,
                    sweep.seconds, sort.seconds, ratio);
        if (last_points > 0)
            std::printf(" %10.2f", std::log(ratio / last_ratio) /
                                       std::log(static_cast<double>(points) / last_points));
        std::printf("\n");
        last_ratio = ratio;
        last_points = points;
    }
}

} // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 300000;
    if (largest < 300) {
        std::fprintf(stderr, "usage: region_bench [largest 300..]\n");
        return 2;
    }
    std::printf("even-odd fill of one outline; ratio = sweep / std::sort of as many edges;\n"
                "growth = exponent of the ratio's growth from the row above\n");
    std::printf("%-16s %7s %10s %11s %11s %10s %10s\n", "outline", "points", "polygons", "sweep s",
                "sort s", "ratio", "growth");
    measure("round a centre", round_a_centre, {300, 3000, 30000, 300000}, largest);
    measure("random points", random_points, {300, 3000, 30000}, largest);
    std::printf("peak resident memory %.0f MB\n", peakResidentMB());
    return 0;
}
