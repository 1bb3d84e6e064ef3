// A whole page from the start of the picture to the end of its output, as the host plots an A1
// sheet: begin_picture, the bench's drawing through the device's actions, and end_picture with
// the maker's render module, whose stream goes to a port mapped to /dev/null so that the
// conversion of the page's rows, the module's own work and its deflate are measured and not a
// disk. Each case is timed against a memcpy of the page's bytes at 4 bytes per pixel in the same
// run, and runs in a child process of its own for its peak memory. Usage:
// output_bench [lines [strips [case [output file]]]]: the lines and filled strips of the drawing,
// the cases whose name contains `case`, and a file to receive the stream instead of /dev/null
// (its size is then reported).
#include "child_process.h"
#include "page_measures.h"

#include <heidi/error.h>
#include <heidi/res_color_mem_entry.h>
#include <windows.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cad_drawing.h"
#include "output_device.h"

namespace {

constexpr char Null_Sink[] = "/dev/null";

struct Bench_Case {
    const char* name;
    float dots_per_inch;
    LONG color_system;
};

constexpr Bench_Case Cases[] = {
    {"600 true colour", 600, HT_Res_Color_Mem_Entry::True_Color},
    {"600 indexed", 600, HT_Res_Color_Mem_Entry::Indexed_Color},
    {"600 bitonal", 600, HT_Res_Color_Mem_Entry::Bitonal},
    {"300 true colour", 300, HT_Res_Color_Mem_Entry::True_Color},
    {"300 indexed", 300, HT_Res_Color_Mem_Entry::Indexed_Color},
    {"300 bitonal", 300, HT_Res_Color_Mem_Entry::Bitonal},
};

struct Run_Settings {
    Drawing_Plan plan;
    const char* destination;
};

// Plain data: it comes back from the child through a pipe.
struct Page_Figures {
    bool created;
    bool output_failed;
    double begin_seconds;
    double draw_seconds;
    double end_seconds;
    double memcpy_seconds;
    double peak_mb;
    double page_mb; // width x height x 4
    std::uint64_t dots;
    std::uint64_t stream_bytes; // 0 when the stream went to /dev/null
};

std::uint64_t file_size(const char* path) {
    struct stat facts {};
    return stat(path, &facts) == 0 ? static_cast<std::uint64_t>(facts.st_size) : 0;
}

// Only the ASCII of a report's texts, for the console.
void print_ascii(const WCHAR* text) {
    for (const WCHAR* c = text; c && *c; ++c)
        std::fputc(*c < 0x80 ? static_cast<char>(*c) : '?', stderr);
}

void print_report(const HT_Exception& report) {
    std::fprintf(stderr, "error report %d at ", report.message_id());
    print_ascii(report.location());
    std::fputs(": ", stderr);
    print_ascii(report.detail());
    std::fputc('\n', stderr);
}

Page_Figures plot_page(const Bench_Case& c, const Run_Settings& settings) {
    Page_Figures f{};
    const Plot_Sheet sheet{c.dots_per_inch, c.color_system};
    std::int64_t width = 0, height = 0;
    {
        Output_Device device(sheet, settings.destination);
        RASTER_Driver& driver = device.driver();
        width = std::int64_t{driver.m_window_width} + 1;
        height = std::int64_t{driver.m_window_height} + 1;
        const Cad_Drawing drawing(driver, settings.plan);

        const Bench_Clock::time_point begin = Bench_Clock::now();
        device.begin_picture();
        const Bench_Clock::time_point drawn = Bench_Clock::now();
        f.dots = drawing.draw(driver);
        const Bench_Clock::time_point ended = Bench_Clock::now();
        driver.end_picture();
        f.end_seconds = secondsSince(ended);
        f.draw_seconds = std::chrono::duration<double>(ended - drawn).count();
        f.begin_seconds = std::chrono::duration<double>(drawn - begin).count();
        f.peak_mb = peakResidentMB();
        f.output_failed = device.output_failed();
        f.created = true;
    }
    if (std::strcmp(settings.destination, Null_Sink) != 0)
        f.stream_bytes = file_size(settings.destination);
    const std::uint64_t page_bytes = static_cast<std::uint64_t>(width * height) * 4;
    f.page_mb = static_cast<double>(page_bytes) / (1 << 20);
    volatile std::uint32_t sink = memcpyEveryRow(static_cast<std::size_t>(width) * 4,
                                                 static_cast<int>(height), f.memcpy_seconds);
    (void)sink;
    return f;
}

// A case that raises a report has no figures.
Page_Figures plot_reported(const Bench_Case& c, const Run_Settings& settings) {
    try {
        return plot_page(c, settings);
    } catch (const HT_Exception& report) {
        print_report(report);
        return Page_Figures{};
    }
}

void print_heading() {
    std::printf("%-16s %7s %7s %9s %6s %6s %6s %6s %6s %7s %7s %7s\n", "case", "page MB", "peak MB",
                "dots", "begin", "draw", "end", "total", "memcpy", "draw/", "end/", "total/");
    std::printf("%-16s %7s %7s %9s %6s %6s %6s %6s %6s %7s %7s %7s\n", "", "", "", "", "s", "s",
                "s", "s", "s", "memcpy", "memcpy", "memcpy");
}

void print_row(const Bench_Case& c, const Page_Figures& f) {
    const double total = f.begin_seconds + f.draw_seconds + f.end_seconds;
    std::printf("%-16s %7.0f %7.1f %9llu %6.3f %6.2f %6.2f %6.2f %6.3f %7.1f %7.1f %7.1f", c.name,
                f.page_mb, f.peak_mb, static_cast<unsigned long long>(f.dots), f.begin_seconds,
                f.draw_seconds, f.end_seconds, total, f.memcpy_seconds,
                f.draw_seconds / f.memcpy_seconds, f.end_seconds / f.memcpy_seconds,
                total / f.memcpy_seconds);
    if (f.stream_bytes)
        std::printf("  stream %.1f MB", static_cast<double>(f.stream_bytes) / (1 << 20));
    if (f.output_failed)
        std::printf("  output failed");
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int strips = argc > 2 ? std::atoi(argv[2]) : 300;
    const char* only = argc > 3 ? argv[3] : "";
    const char* destination = argc > 4 ? argv[4] : Null_Sink;
    if (lines < 0 || strips < 0 || !*destination) {
        std::fprintf(stderr, "usage: output_bench [lines [strips [case [output file]]]]\n");
        return 2;
    }
    if (!Platform_Attach_Executable()) {
        std::fprintf(stderr, "the module's start-up refused to load (resource module missing?)\n");
        return 1;
    }
    const Run_Settings settings{{lines, strips}, destination};
    std::printf("A1 portrait on the roll (594 x 841 mm), %d lines, %d filled strips, 2 images; "
                "stream to %s\n",
                lines, strips, destination);
    print_heading();
    for (const Bench_Case& c : Cases) {
        if (!std::strstr(c.name, only))
            continue;
        Page_Figures f{};
        const bool ok = runInChild(
            [&](void* out) { *static_cast<Page_Figures*>(out) = plot_reported(c, settings); }, &f,
            sizeof f);
        if (!ok || !f.created) {
            std::printf("%-16s failed\n", c.name);
            continue;
        }
        print_row(c, f);
    }
    Platform_Detach_Executable();
    return 0;
}
