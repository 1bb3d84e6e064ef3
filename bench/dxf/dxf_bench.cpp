// A large DXF drawing (large_drawing.py: 100 k entities of the mix of a real CAD drawing) plotted
// as a user plots one, `hdiplot plot ... drawing.dxf --output /dev/null`, fitted on A0 at 600 dpi
// in true colour, end to end and with the render module's band work switched off
// (ORVAN_MAKER_BAND_WORK=none); and, in the same run, hdiplot's DXF reader alone on the same
// drawing and page: dxflib's reading into the drawing, the check (the conversion into the
// renderer's primitives once, each let go: blocks, placement, flattening, filled regions, text
// outlines), then the same primitives made again as a plot draws them, the renderer left out. It
// prints the reader's share of the whole plot. When LibreCAD is installed (scripts/install-deps.sh
// --bench-peers), the same drawing goes through what a user would pick instead: LibreCAD's
// `dxf2pdf`, fitted, then Ghostscript's png16m at the same resolution on the same printable area;
// the ratio is hdiplot's time to theirs. Each figure is the median of the runs; peak resident
// memory is each process's own.
//
// Usage: dxf_bench [runs [entities]] (defaults 3 and 100000); the drawing goes to a temporary
// folder that is removed at the end.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "dxf/dxf_conversion.h"
#include "dxf/dxf_fonts.h"
#include "dxf/dxf_reader.h"
#include "page_measures.h"
#include "program_runs.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A0 roll paper of device group B (Device_ID 2), the only one with A0, with 5 mm margins all
// round.
constexpr double Margin_Mm = 5;
constexpr double Width_Mm = 841, Height_Mm = 1189;
constexpr double Dpi = 600;
const char* const Librecad = "/usr/bin/librecad";

constexpr double Points_Per_Mm = 72 / 25.4;

struct Reader_Figures {
    double reading = 0;
    double checking = 0;
    double making = 0;
    double peak_mb = 0;
    long primitives = 0;
    bool ok = false;
};

// Reading and conversion in a child of their own, so that the peak memory is the reader's.
Reader_Figures read_once(const fs::path& drawing) {
    Reader_Figures figures;
    const bool delivered = runInChild(
        [&](void* result) {
            Reader_Figures& f = *static_cast<Reader_Figures*>(result);
            try {
                const Bench_Clock::time_point start = Bench_Clock::now();
                const Dxf_Drawing read = read_dxf_file(drawing);
                f.reading = secondsSince(start);
                const Bench_Clock::time_point checking = Bench_Clock::now();
                Dxf_Fonts font;
                const Dxf_Page page{std::round((Width_Mm - 2 * Margin_Mm) * Dpi / 25.4),
                                    std::round((Height_Mm - 2 * Margin_Mm) * Dpi / 25.4), Dpi};
                const Dxf_Checked_Plot plot(read, Dxf_Placement_Options{}, page, font,
                                            drawing.string());
                f.checking = secondsSince(checking);
                const Bench_Clock::time_point making = Bench_Clock::now();
                plot.draw([&](Plot_Primitive&&) { ++f.primitives; });
                f.making = secondsSince(making);
                f.ok = true;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "dxf_bench: %s\n", e.what());
            }
            f.peak_mb = peakResidentMB();
        },
        &figures, sizeof figures);
    figures.ok = figures.ok && delivered;
    return figures;
}

Reader_Figures median_reading(int runs, const fs::path& drawing) {
    std::vector<Reader_Figures> all;
    for (int i = 0; i < runs; ++i)
        all.push_back(read_once(drawing));
    std::sort(all.begin(), all.end(), [](const Reader_Figures& a, const Reader_Figures& b) {
        return a.reading + a.checking + a.making < b.reading + b.checking + b.making;
    });
    Reader_Figures m = all[all.size() / 2];
    for (const Reader_Figures& f : all) {
        m.ok = m.ok && f.ok;
        m.peak_mb = std::max(m.peak_mb, f.peak_mb);
    }
    return m;
}

Run_Figures plot(int runs, const fs::path& folder, const fs::path& drawing,
                 const std::vector<std::string>& environment) {
    const fs::path cfg = folder / "a0.cfg";
    std::ofstream(cfg) << "source = P0\nsize = A0_Portrait_Papier_roul._(841.00_x_1189.00_mm)"
                       << "\nprintable_area = " << Margin_Mm << ' ' << Width_Mm - Margin_Mm << ' '
                       << Margin_Mm << ' ' << Height_Mm - Margin_Mm << "\nresolution = " << Dpi
                       << "\ncolor_system = true_color\ncustom.Device_ID = long 2\n";
    return median_of(runs,
                     {ORVAN_APP14_FOLDER "hdiplot", "--language", "fr-FR", "plot",
                      ORVAN_APP14_FOLDER "drv/ORVAN_LW80R62K_fr18_32_14.hdi", cfg.string(),
                      drawing.string(), "--output", "/dev/null"},
                     environment);
}

// LibreCAD's dxf2pdf, fitted on its page, then Ghostscript fitting that page on the printable area
// at the resolution hdiplot plots at; one time and peak for the two.
std::optional<Run_Figures> librecad(int runs, const fs::path& folder, const fs::path& drawing) {
    if (!fs::exists(Librecad))
        return std::nullopt;
    const fs::path pdf = folder / (drawing.stem().string() + ".pdf");
    const std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen",
                                                  "XDG_RUNTIME_DIR=" + folder.string()};
    const auto points = [](double mm) { return std::to_string(std::lround(mm * Points_Per_Mm)); };
    std::vector<Run_Figures> all;
    for (int i = 0; i < runs; ++i) {
        const Run_Figures pdf_made = run_once(
            {Librecad, "dxf2pdf", "-a", "-t", folder.string(), drawing.string()}, environment);
        const Run_Figures rastered =
            run_once({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                      "--permit-file-read=" + folder.string() + "/", "-sDEVICE=png16m",
                      "-r" + std::to_string(static_cast<int>(Dpi)),
                      "-dDEVICEWIDTHPOINTS=" + points(Width_Mm - 2 * Margin_Mm),
                      "-dDEVICEHEIGHTPOINTS=" + points(Height_Mm - 2 * Margin_Mm), "-dFIXEDMEDIA",
                      "-dPDFFitPage", "-sOutputFile=/dev/null", pdf.string()});
        all.push_back({pdf_made.seconds + rastered.seconds,
                       std::max(pdf_made.peak_mb, rastered.peak_mb),
                       pdf_made.ok && rastered.ok && fs::exists(pdf)});
        fs::remove(pdf);
    }
    return median_figures(std::move(all));
}

const char* mark(bool ok) {
    return ok ? "" : " (failed)";
}

void measure(int runs, int entities, const fs::path& folder) {
    const fs::path drawing = folder / "large.dxf";
    const Run_Figures made = run_once(
        {ORVAN_EZDXF_PYTHON, ORVAN_LARGE_DRAWING, drawing.string(), std::to_string(entities)});
    if (!made.ok)
        throw std::runtime_error("large_drawing.py could not make the drawing");
    const Run_Figures whole = plot(runs, folder, drawing, {});
    const Run_Figures no_band_work = plot(runs, folder, drawing, {"ORVAN_MAKER_BAND_WORK=none"});
    const Reader_Figures reader = median_reading(runs, drawing);
    const double reader_seconds = reader.reading + reader.checking + reader.making;
    const std::optional<Run_Figures> peer = librecad(runs, folder, drawing);

    std::printf("\n%d entities (%.1f MB of DXF, made in %.1f s), fitted on A0 at 600 dpi, true "
                "colour; medians of %d runs\n",
                entities, static_cast<double>(fs::file_size(drawing)) / 1e6, made.seconds, runs);
    std::printf("| part | s | share of the whole plot | share without band work | peak MB |\n"
                "|---|---|---|---|---|\n");
    std::printf("| whole plot, hdiplot end to end | %.2f%s | 100 %% | | %.0f |\n", whole.seconds,
                mark(whole.ok), whole.peak_mb);
    std::printf("| hdiplot without the render module's band work | %.2f%s | %.1f %% | 100 %% | "
                "%.0f |\n",
                no_band_work.seconds, mark(no_band_work.ok),
                100 * no_band_work.seconds / whole.seconds, no_band_work.peak_mb);
    const auto row = [&](const char* part, double seconds) {
        std::printf("| %s | %.2f%s | %.1f %% | %.1f %% | |\n", part, seconds, mark(reader.ok),
                    100 * seconds / whole.seconds, 100 * seconds / no_band_work.seconds);
    };
    row("reading: dxflib into the drawing", reader.reading);
    row("check: the primitives made once and let go", reader.checking);
    row("the primitives made again as they are drawn", reader.making);
    std::printf("| the reader: reading, check and drawing's primitives | %.2f%s | **%.1f %%** | "
                "%.1f %% | %.0f |\n",
                reader_seconds, mark(reader.ok), 100 * reader_seconds / whole.seconds,
                100 * reader_seconds / no_band_work.seconds, reader.peak_mb);
    std::printf("\nprimitives handed to the renderer: %ld\n", reader.primitives);
    if (!peer) {
        std::printf("\nLibreCAD is not installed (%s): no ratio against it; "
                    "scripts/install-deps.sh --bench-peers installs it\n",
                    Librecad);
        return;
    }
    std::printf("\n| peer, same drawing and page | s | peak MB | hdiplot / peer | hdiplot without "
                "band work / peer |\n|---|---|---|---|---|\n"
                "| LibreCAD dxf2pdf, fitted, then gs png16m at %.0f dpi | %.2f%s | %.0f | "
                "**%.2f** | %.2f |\n",
                Dpi, peer->seconds, mark(peer->ok), peer->peak_mb, whole.seconds / peer->seconds,
                no_band_work.seconds / peer->seconds);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int entities = argc > 2 ? std::max(100, std::atoi(argv[2])) : 100000;
    return run_in_scratch_folder("dxf_bench",
                                 [&](const fs::path& folder) { measure(runs, entities, folder); });
}
