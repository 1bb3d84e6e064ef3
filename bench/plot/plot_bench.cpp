// A typical drawing plotted as a new user plots it, `hdiplot plot ... --output /dev/null`, at
// 600 dpi on A1 and A0 in the three colour systems, against Ghostscript rasterising the same
// drawing written as PostScript, in the same run: banded `bitrgb` (24 bits) or `pbmraw` for the
// drawing alone (an indexed page against both `bitrgb` and the 8-bit grey `bit`, each row saying
// which), and `png16m` (which also deflates the page) for the whole plot. hdiplot runs
// twice per case: end to end, and with the render module's band work switched off
// (ORVAN_MAKER_BAND_WORK=none), which leaves the plug-in and the host. Each figure is the median
// of the runs; peak resident memory is each process's own. A growth table follows: 1 k, 10 k and
// 100 k lines on A1 with band work off, each against the row before (time growth for ten times the
// lines), and A3 / A0 for the same drawing.
//
// Usage: plot_bench [runs [lines]] (defaults 5 and 5000); the drawings go to a temporary folder
// that is removed at the end.
#include "program_runs.h"
#include "scratch_folder.h"
#include "typical_drawing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Paper {
    const char* name;
    const char* size; // the capability file's roll paper size
    double width_mm, height_mm;
};

// 5 mm margins all round, so that the printable area is known to the drawing. The sizes are
// those of device group B (Device_ID 2), the only one with A0.
constexpr double Margin_Mm = 5;
constexpr Paper A3{"A3", "A3_Portrait_Papier_roul._(297.00_x_420.00_mm)", 297, 420};
constexpr Paper A1{"A1", "A1_Portrait_Papier_roul._(594.00_x_841.00_mm)", 594, 841};
constexpr Paper A0{"A0", "A0_Portrait_Papier_roul._(841.00_x_1189.00_mm)", 841, 1189};

struct Ghostscript_Device {
    const char* name;    // as the tables say which device a row compares with
    const char* options; // the banded device and its options
};

constexpr Ghostscript_Device Rgb_24{"bitrgb 24", "-sDEVICE=bitrgb -dGrayValues=256"};
constexpr Ghostscript_Device Grey_8{"grey 8", "-sDEVICE=bit -dGrayValues=256"};
constexpr Ghostscript_Device Pbm{"pbmraw", "-sDEVICE=pbmraw"};

struct Colour_System {
    const char* name;
    const char* key; // of the plot configuration
    // The banded devices the drawing alone is compared with. An indexed page has no device of its
    // own: it is held in 8 bits and read back as 24-bit pixels, so it is compared with both.
    std::vector<const Ghostscript_Device*> ghostscript;
};

const Colour_System True_Colour{"true colour", "true_color", {&Rgb_24}};
const Colour_System Indexed{"indexed", "indexed", {&Rgb_24, &Grey_8}};
const Colour_System Bitonal{"bitonal", "bitonal", {&Pbm}};

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

class Bench {
public:
    Bench(int runs, fs::path folder) : m_runs(runs), m_folder(std::move(folder)) {}

    // A folder holding the drawing for this paper and line count, made on first use.
    fs::path drawing(const Paper& paper, int lines) {
        const fs::path folder = m_folder / (std::string(paper.name) + "_" + std::to_string(lines));
        if (fs::exists(folder))
            return folder;
        fs::create_directories(folder);
        const Sheet sheet{paper.width_mm - 2 * Margin_Mm, paper.height_mm - 2 * Margin_Mm, 600};
        const Typical_Drawing d = make_typical_drawing(sheet, lines);
        write_plot_script(d, folder.string());
        write_postscript(d, sheet, folder.string());
        return folder;
    }

    Run_Figures hdiplot(const Paper& paper, const Colour_System& colours, int lines,
                        const char* band_work) {
        const fs::path folder = drawing(paper, lines);
        const fs::path cfg = folder / (std::string(colours.key) + ".cfg");
        std::ofstream(cfg) << "source = P0\nsize = " << paper.size
                           << "\nprintable_area = " << Margin_Mm << ' '
                           << paper.width_mm - Margin_Mm << ' ' << Margin_Mm << ' '
                           << paper.height_mm - Margin_Mm
                           << "\nresolution = 600\ncolor_system = " << colours.key
                           << "\ncustom.Device_ID = long 2\n";
        std::vector<std::string> environment;
        if (band_work)
            environment.push_back(std::string("ORVAN_MAKER_BAND_WORK=") + band_work);
        return median_of(m_runs,
                         {ORVAN_APP14_FOLDER "hdiplot", "--language", "fr-FR", "plot",
                          ORVAN_APP14_FOLDER "drv/ORVAN_LW80R62K_fr18_32_14.hdi", cfg.string(),
                          (folder / "drawing.plot").string(), "--output", "/dev/null"},
                         environment);
    }

    Run_Figures ghostscript(const Paper& paper, const std::string& device, int lines) {
        const fs::path folder = drawing(paper, lines);
        std::vector<std::string> argv = {
            "/usr/bin/gs", "-q",           "-dSAFER",
            "-dBATCH",     "-dNOPAUSE",    "--permit-file-read=" + folder.string() + "/",
            "-r600",       "-dMaxBitmap=0"};
        for (const std::string& w : words(device))
            argv.push_back(w);
        argv.insert(argv.end(), {"-sOutputFile=/dev/null", (folder / "drawing.ps").string()});
        return median_of(m_runs, argv);
    }

private:
    int m_runs;
    fs::path m_folder;
};

const char* mark(const Run_Figures& f) {
    return f.ok ? "" : " (failed)";
}

void main_table(Bench& bench, int lines) {
    std::printf("\n%d lines, medians (s), ratios to Ghostscript, peak resident memory (MB)\n",
                lines);
    std::printf("| case | gs banded device | hdiplot | no band work | gs banded | gs png16m | no "
                "band work / banded | hdiplot / png16m | MB hdiplot | MB gs banded |\n|---|---|---|"
                "---|---|---|---|---|---|---|\n");
    for (const Paper* paper : {&A1, &A0})
        for (const Colour_System* colours : {&True_Colour, &Indexed, &Bitonal}) {
            const Run_Figures whole = bench.hdiplot(*paper, *colours, lines, nullptr);
            const Run_Figures drawing = bench.hdiplot(*paper, *colours, lines, "none");
            const Run_Figures png = bench.ghostscript(*paper, "-sDEVICE=png16m", lines);
            for (const Ghostscript_Device* device : colours->ghostscript) {
                const Run_Figures banded = bench.ghostscript(*paper, device->options, lines);
                std::printf("| %s %s | %s | %.2f%s | %.2f%s | %.2f%s | %.2f%s | %.2f | %.2f | %.0f "
                            "| %.0f |\n",
                            paper->name, colours->name, device->name, whole.seconds, mark(whole),
                            drawing.seconds, mark(drawing), banded.seconds, mark(banded),
                            png.seconds, mark(png), drawing.seconds / banded.seconds,
                            whole.seconds / png.seconds, whole.peak_mb, banded.peak_mb);
                std::fflush(stdout);
            }
        }
}

// The row's hdiplot time; `before` is that of the row before it on the same sheet (0 for none),
// whose growth to this one is printed against the growth in lines.
double growth_row(Bench& bench, const Paper& paper, int lines, double before, int lines_before) {
    const Run_Figures drawing = bench.hdiplot(paper, True_Colour, lines, "none");
    const Run_Figures banded = bench.ghostscript(paper, Rgb_24.options, lines);
    const double megapixels = (paper.width_mm - 2 * Margin_Mm) * (paper.height_mm - 2 * Margin_Mm) *
                              (600 / 25.4) * (600 / 25.4) / 1e6;
    std::printf("| %s | %d | %.0f | %.2f%s | %.2f%s | %.2f | %.1f | %.0f |", paper.name, lines,
                megapixels, drawing.seconds, mark(drawing), banded.seconds, mark(banded),
                drawing.seconds / banded.seconds, 1000 * drawing.seconds / megapixels,
                drawing.peak_mb);
    if (before > 0)
        std::printf(" %.1f x for %.0f x |\n", drawing.seconds / before,
                    static_cast<double>(lines) / lines_before);
    else
        std::printf(" |\n");
    std::fflush(stdout);
    return drawing.seconds;
}

void growth_table(Bench& bench, int lines) {
    std::printf(
        "\nGrowth, true colour, no band work against gs bitrgb 24 bit, up to 100 k lines\n");
    std::printf("| sheet | lines | page Mpixel | hdiplot s | gs s | ratio | ms per Mpixel | MB | "
                "time growth for line growth |\n|---|---|---|---|---|---|---|---|---|\n");
    double before = 0;
    int lines_before = 0;
    for (int n : {1000, 10000, 100000}) {
        before = growth_row(bench, A1, n, before, lines_before);
        lines_before = n;
    }
    for (const Paper* paper : {&A3, &A0})
        growth_row(bench, *paper, lines, 0, 0);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int lines = argc > 2 ? std::max(100, std::atoi(argv[2])) : 5000;
    return run_in_scratch_folder("plot_bench", [&](const fs::path& folder) {
        Bench bench(runs, folder);
        main_table(bench, lines);
        growth_table(bench, lines);
    });
}
