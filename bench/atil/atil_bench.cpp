// Large page images at their worst-case size: peak resident memory against the page fully
// allocated, and reading every row back against a memcpy of the same bytes. Usage:
// atil_bench [lines [width height [case]]], where case picks the cases whose name contains it.
#include "child_process.h"
#include "page_case.h"

#include <atil/memory_budget.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs the chosen cases one after another, each inside runInChild, so that the peak memory of one
// page does not count towards the next, and prints one row of figures per case.
int main(int argc, char** argv) {
    int lines = argc > 1 ? std::atoi(argv[1]) : 3000;
    // Width and height count only as a pair: with just "500 20000" on the command line the 20000
    // is ignored and both sides keep their defaults.
    int width = argc > 3 ? std::atoi(argv[2]) : 26400;
    int height = argc > 3 ? std::atoi(argv[3]) : 33000;
    const char* only = argc > 4 ? argv[4] : "";
    Atil::MemoryBudget budget = Atil::memoryBudget();
    std::printf("page %d x %d, tile code 5, budget raw %.0f MB, compressed %.0f MB\n", width,
                height, budget.rawBytes / 1048576.0, budget.compressedBytes / 1048576.0);
    std::printf("%-22s %9s %9s %6s %9s %7s %7s %8s %7s  %s\n", "case", "full MB", "peak MB",
                "peak/", "pixels", "draw s", "read s", "memcpy s", "read/", "tiles raw/lz4/disk");
    std::printf("%-22s %9s %9s %6s %9s %7s %7s %8s %7s\n", "", "", "", "full", "drawn", "", "", "",
                "memcpy");
    const PageCase cases[] = {
        {"bitonal empty", Atil::PixelType::k1Bit, 1, 0},
        {"bitonal lines", Atil::PixelType::k1Bit, 1, lines},
        {"indexed empty", Atil::PixelType::k8Bit, 8, 0},
        {"indexed lines", Atil::PixelType::k8Bit, 8, lines},
        {"true colour empty", Atil::PixelType::k32Bit, 32, 0},
        {"true colour lines", Atil::PixelType::k32Bit, 32, lines},
    };
    for (const PageCase& c : cases) {
        // A case-sensitive substring test: "lines" picks three of the six cases, "indexed" two.
        if (!std::strstr(c.name, only))
            continue;
        PageFigures f{};
        // The figures come back through a block of sizeof f bytes, so PageFigures must hold plain
        // numbers only; a pointer or string in it would refer to the child's memory.
        bool ok = runInChild(
            [&](void* out) { *static_cast<PageFigures*>(out) = runPageCase(c, width, height); }, &f,
            sizeof f);
        if (!ok) {
            std::printf("%-22s failed\n", c.name);
            continue;
        }
        std::printf("%-22s %9.1f %9.1f %6.3f %9llu %7.2f %7.3f %8.3f %7.2f  %u/%u/%u (%.1f MB "
                    "lz4, %.1f MB file)\n",
                    c.name, f.fullPageMB, f.peakMB, f.peakMB / f.fullPageMB,
                    static_cast<unsigned long long>(f.pixelsDrawn), f.drawSeconds, f.readSeconds,
                    f.memcpySeconds, f.readSeconds / f.memcpySeconds, f.rawTiles, f.compressedTiles,
                    f.diskTiles, f.compressedMB, f.diskMB);
        // Shows the finished row at once, since the next case can run for a long time.
        std::fflush(stdout);
    }
    return 0;
}
