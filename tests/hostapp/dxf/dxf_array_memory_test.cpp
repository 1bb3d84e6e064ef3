// Arrays of block inserts that come to millions of primitives, plotted in a child process whose
// address space is held to what it had plus a bound: a plot that holds what the inserts expand
// to, rather than checking and drawing them one at a time, runs out of memory instead of
// exhausting the machine's.

#include "dxf/dxf_conversion.h"
#include "dxf/dxf_reader.h"
#include "support/dxf_fixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace {

// What the plot may take beyond what the test process holds: far below the 1.4 GB an array of
// 2200 x 2200 took when its primitives were kept, and room for the sanitizers' own bookkeeping of
// the memory let go.
#if defined(__SANITIZE_ADDRESS__)
constexpr rlim_t Budget_Bytes = rlim_t{768} << 20;
#else
constexpr rlim_t Budget_Bytes = rlim_t{256} << 20;
#endif

const Dxf_Page Page{1001, 501, 254};

rlim_t address_space_now() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// One 8-vertex polyline inserted as an array of `side` x `side`.
std::string array_drawing(int side) {
    return dxf_drawing("0 INSERT 2 Post 10 0 20 0 70 " + std::to_string(side) + " 71 " +
                           std::to_string(side) + " 44 10 45 10",
                       "0 BLOCK 2 Post 70 0 10 0 20 0 0 LWPOLYLINE 90 8 70 0 "
                       "10 0 20 0 10 4 20 0 10 4 20 4 10 0 20 4 10 1 20 1 10 3 20 1 10 3 20 3 "
                       "10 1 20 3 0 ENDBLK");
}

// In a child held to the budget: "lines N, all drawn" with the primitives the plot counted, or
// the error.
std::string plot_in_bounded_child(int side, Dxf_Plot_Bounds bounds = Dxf_Plot_Limits) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        std::string result;
        const rlimit limit{address_space_now() + Budget_Bytes, RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0) {
            result = "no limit";
        } else {
            try {
                const Dxf_Drawing drawing = read_dxf(array_drawing(side), "array.dxf");
                Dxf_Fonts fonts;
                const Dxf_Checked_Plot plot(drawing, Dxf_Placement_Options{}, Page, fonts,
                                            "array.dxf", {}, nullptr, bounds);
                long drawn = 0;
                plot.draw([&](Plot_Primitive&&) { ++drawn; });
                // A line may be drawn as polylines of several widths.
                result = "lines " + std::to_string(plot.primitives()) +
                         (drawn >= plot.primitives() ? ", all drawn"
                                                     : ", drawn " + std::to_string(drawn));
            } catch (const std::exception& error) {
                result = error.what();
            }
        }
        (void)!write(pipe_ends[1], result.data(), result.size());
        _exit(0);
    }
    close(pipe_ends[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "the child ended by signal " + std::to_string(WTERMSIG(status));
    return result;
}

TEST(Dxf_Array_Memory, AnArrayWithinTheBoundsOfAPlotIsDrawnInBoundedMemory) {
    // The page clear and one polyline an insert.
    EXPECT_EQ(plot_in_bounded_child(2200),
              "lines " + std::to_string(1 + 2200L * 2200L) + ", all drawn");
}

// A fifth of a plot's bounds, so that the refusal of the 3000 x 3000 array comes after no more
// work than the array within them takes.
TEST(Dxf_Array_Memory, AnArrayBeyondTheBoundsOfAPlotIsRefusedBeforeItsMemoryIsTaken) {
    EXPECT_EQ(plot_in_bounded_child(3000, {5'000'000, 40'000'000}),
              "array.dxf: the drawing comes to more than 5000000 primitives or 40000000 points "
              "on the page");
}

} // namespace
