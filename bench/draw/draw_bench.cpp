// The drawing actions on a full sheet (A1 unless shrunk) through the device's action table, each
// against a plain-memory baseline doing the same work in the same run: dots of random lines
// against plain stores of the same pixels, a window filled with triangle strips against storing
// every page pixel once, and the pixel image actions over the whole page against a memcpy of
// the same bytes, and the pixel image actions with three colour substitution rules in use against
// the same images without them, and the parts of the dot path of a filled area, each per call
// against a floor of 4 x 4 block stores through a function pointer (draw_cases.h). Usage:
// draw_bench [percent [lines [fill [case]]]]: the sheet's sides in percent of A1, the number of
// random lines, the percentage of the window's rows (from the top) that the strips fill, and the
// cases whose name contains `case`. Every filled pixel is a dot, at 600 dots per inch a 4 x 4 one,
// so a whole A1 window of strips takes tens of seconds per colour system; the default fills a tenth
// of it.
#include "child_process.h"

#include <heidi/error.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw_cases.h"

namespace {

constexpr float A1_Width_mm = 594.0f;
constexpr float A1_Height_mm = 841.0f;
constexpr LONG Indexed = 0, True_Colour = 1, Bitonal = 2;

enum class Kind { Dots, Fill, Image, Conversion, Dot_Path };

struct Bench_Case {
    const char* name;
    Kind kind;
    float dots_per_inch;
    LONG color_system;
    Dot_Path_Part part = Dot_Path_Part::Dot;
};

constexpr Bench_Case Cases[] = {
    {"dot 300 indexed", Kind::Dots, 300, Indexed},
    {"dot 300 true colour", Kind::Dots, 300, True_Colour},
    {"dot 300 bitonal", Kind::Dots, 300, Bitonal},
    {"dot4x4 600 indexed", Kind::Dots, 600, Indexed},
    {"dot4x4 600 true colour", Kind::Dots, 600, True_Colour},
    {"dot4x4 600 bitonal", Kind::Dots, 600, Bitonal},
    {"strips 300 indexed", Kind::Fill, 300, Indexed},
    {"strips 300 true colour", Kind::Fill, 300, True_Colour},
    {"strips 300 bitonal", Kind::Fill, 300, Bitonal},
    {"strips 600 indexed", Kind::Fill, 600, Indexed},
    {"strips 600 true colour", Kind::Fill, 600, True_Colour},
    {"strips 600 bitonal", Kind::Fill, 600, Bitonal},
    {"image 101 indexed", Kind::Image, 600, Indexed},
    {"image 97 true colour", Kind::Image, 600, True_Colour},
    {"image 105 bitonal", Kind::Image, 600, Bitonal},
    {"image 101 3 rules", Kind::Conversion, 600, Indexed},
    {"image 97 3 rules", Kind::Conversion, 600, True_Colour},
    {"path query", Kind::Dot_Path, 600, True_Colour, Dot_Path_Part::Query},
    {"path joins", Kind::Dot_Path, 600, True_Colour, Dot_Path_Part::Joins},
    {"path column joins", Kind::Dot_Path, 600, True_Colour, Dot_Path_Part::Column_Joins},
    {"path host fill", Kind::Dot_Path, 600, True_Colour, Dot_Path_Part::Host_Fill},
    {"path dot4x4 indexed", Kind::Dot_Path, 600, Indexed},
    {"path dot4x4 true colour", Kind::Dot_Path, 600, True_Colour},
    {"path dot4x4 bitonal", Kind::Dot_Path, 600, Bitonal},
    {"path dot4x4 columns", Kind::Dot_Path, 600, True_Colour, Dot_Path_Part::Column_Dot},
};

const char* baseline_name(Kind kind) {
    switch (kind) {
    case Kind::Dots:
        return "stores";
    case Kind::Fill:
        return "store page";
    case Kind::Conversion:
        return "no rules";
    case Kind::Dot_Path:
        return "4x4 floor";
    default:
        return "memcpy";
    }
}

const char* work_unit(Kind kind) {
    switch (kind) {
    case Kind::Dots:
        return "dots";
    case Kind::Fill:
        return "pixels";
    case Kind::Dot_Path:
        return "calls";
    default:
        return "bytes";
    }
}

struct Run_Settings {
    float scale;
    int lines;
    int fill_percent;
};

Case_Figures run(const Bench_Case& c, const Run_Settings& settings) {
    const Sheet sheet{A1_Width_mm * settings.scale, A1_Height_mm * settings.scale, c.dots_per_inch,
                      c.color_system};
    switch (c.kind) {
    case Kind::Dots:
        return run_dot_case(sheet, settings.lines);
    case Kind::Fill:
        return run_fill_case(sheet, settings.fill_percent);
    case Kind::Conversion:
        return run_conversion_case(sheet);
    case Kind::Dot_Path:
        return run_dot_path_case(sheet, c.part, settings.fill_percent);
    default:
        return run_image_case(sheet);
    }
}

// Only the ASCII of a location name, for the console.
void print_report(const HT_Exception& report) {
    std::fprintf(stderr, "error report %d at ", report.message_id());
    for (const WCHAR* c = report.location(); c && *c; ++c)
        std::fputc(*c < 0x80 ? static_cast<char>(*c) : '?', stderr);
    std::fputc('\n', stderr);
}

// A case that raises a report has no figures.
Case_Figures run_reported(const Bench_Case& c, const Run_Settings& settings) {
    try {
        return run(c, settings);
    } catch (const HT_Exception& report) {
        print_report(report);
        return Case_Figures{};
    }
}

void print_row(const Bench_Case& c, const Case_Figures& f) {
    const double per_unit = f.work ? 1e9 / static_cast<double>(f.work) : 0;
    std::printf("%-24s %8.1f %11llu %-6s %8.3f %8.3f %-10s %7.2f %8.2f %8.2f\n", c.name, f.peak_mb,
                static_cast<unsigned long long>(f.work), work_unit(c.kind), f.action_seconds,
                f.baseline_seconds, baseline_name(c.kind), f.action_seconds / f.baseline_seconds,
                f.action_seconds * per_unit, f.baseline_seconds * per_unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const int percent = argc > 1 ? std::atoi(argv[1]) : 100;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 2000;
    const int fill_percent = argc > 3 ? std::atoi(argv[3]) : 10;
    const char* only = argc > 4 ? argv[4] : "";
    if (percent < 1 || percent > 100 || lines < 0 || fill_percent < 1 || fill_percent > 100) {
        std::fprintf(stderr, "usage: draw_bench [percent 1..100 [lines [fill 1..100 [case]]]]\n");
        return 2;
    }
    if (!Platform_Attach_Executable()) {
        std::fprintf(stderr, "the module's start-up refused to load (resource module missing?)\n");
        return 1;
    }
    const Run_Settings settings{percent / 100.0f, lines, fill_percent};
    std::printf("sheet %.0f x %.0f mm (%d%% of A1), %d random lines for the dots, strips over the "
                "top %d%% of the window\n",
                A1_Width_mm * settings.scale, A1_Height_mm * settings.scale, percent, lines,
                fill_percent);
    std::printf("%-24s %8s %11s %-6s %8s %8s %-10s %7s %8s %8s\n", "case", "peak MB", "work", "",
                "action s", "base s", "baseline", "action/", "action", "base");
    std::printf("%-24s %8s %11s %-6s %8s %8s %-10s %7s %8s %8s\n", "", "", "", "", "", "", "",
                "base", "ns/unit", "ns/unit");
    for (const Bench_Case& c : Cases) {
        if (!std::strstr(c.name, only))
            continue;
        Case_Figures f{};
        const bool ok = runInChild(
            [&](void* out) { *static_cast<Case_Figures*>(out) = run_reported(c, settings); }, &f,
            sizeof f);
        if (!ok || !f.created) {
            std::printf("%-24s failed\n", c.name);
            continue;
        }
        print_row(c, f);
    }
    Platform_Detach_Executable();
    return 0;
}
