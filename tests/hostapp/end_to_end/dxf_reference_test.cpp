// hdiplot's DXF plots held against an independent reference: ezdxf's drawing front end renders
// the same drawing on the same printable area at the same resolution (ezdxf_reference.py), and
// Ghostscript renders what hdiplot sent to the plot file. Each drawing of
// dxf_reference_drawings.py shows one feature, so a failure names what broke. A drawing whose
// layout is plotted is also probed: at places the drawing's maker found through ezdxf's own
// viewport transformation, both renderings must ink (a stroke's centre, a fill) or stay blank
// (a frozen layer, what a clip cuts away).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/child_process.h"
#include "support/postscript_output.h"

namespace {

const std::string App = std::string(ORVAN_BUILD_DIR) + "/app14";
const std::string Plugin = App + "/drv/ORVAN_LW80R62K_fr18_32_14.hdi";
constexpr int Dpi = 300;
// A pixel inks when it is this far from the paper's white (the sum of its three channels).
constexpr int Ink_Darkness = 96;
// How far apart the two renderings' strokes may be and still count as the same stroke.
constexpr int Tolerance_Pixels = 2;
constexpr double Wanted_Agreement = 0.95;
// The page is also held tile by tile, so that a small part of a drawing cannot go wrong unseen in
// the whole: every tile of this many millimetres a side that inks at least Busy_Tile_Ink pixels in
// either rendering agrees at least Wanted_Tile_Agreement each way.
constexpr double Tile_Millimetres = 10;
constexpr long Busy_Tile_Ink = 150;
constexpr double Wanted_Tile_Agreement = 0.8;
// A probe that must stay blank has no ink this near it.
constexpr double Blank_Millimetres = 0.5;

// Which pixels of a rendering ink, with a count of the inked pixels in any rectangle.
class Ink {
public:
    Ink(int width, int height)
        : m_width(width), m_height(height), m_sums((width + 1) * (height + 1)) {}

    void mark(int x, int y) { m_sums[index(x + 1, y + 1)] = 1; }

    // Once every pixel is marked: each entry becomes the count above and to the left of it.
    void sum() {
        for (int y = 1; y <= m_height; ++y)
            for (int x = 1; x <= m_width; ++x)
                m_sums[index(x, y)] +=
                    m_sums[index(x - 1, y)] + m_sums[index(x, y - 1)] - m_sums[index(x - 1, y - 1)];
    }

    bool at(int x, int y) const { return count(x, y, x, y) > 0; }

    bool near(int x, int y, int reach = Tolerance_Pixels) const {
        return count(x - reach, y - reach, x + reach, y + reach) > 0;
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * (m_width + 1) + x;
    }

    long count(int x0, int y0, int x1, int y1) const {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, m_width - 1), y1 = std::min(y1, m_height - 1);
        if (x0 > x1 || y0 > y1)
            return 0;
        return m_sums[index(x1 + 1, y1 + 1)] - m_sums[index(x0, y1 + 1)] -
               m_sums[index(x1 + 1, y0)] + m_sums[index(x0, y0)];
    }

    int m_width, m_height;
    std::vector<long> m_sums;
};

bool inks(const Rgb& c) {
    return 3 * 255 - (c.red + c.green + c.blue) > Ink_Darkness;
}

// The share of one rendering's ink the other inks within the tolerance, each way.
struct Agreement {
    double reference_inked = 0;
    double plot_inked = 0;
    long reference_ink = 0;
    long plot_ink = 0;
    // The least of both shares in a busy tile, and where that tile is (millimetres from the
    // printable area's lower-left corner).
    double worst_tile = 1;
    double worst_tile_x = 0, worst_tile_y = 0;
};

struct Tile_Counts {
    long reference_ink = 0, reference_covered = 0, plot_ink = 0, plot_covered = 0;

    double worst() const {
        if (reference_ink < Busy_Tile_Ink && plot_ink < Busy_Tile_Ink)
            return 1;
        const double reference_share =
            reference_ink ? static_cast<double>(reference_covered) / reference_ink : 0;
        const double plot_share = plot_ink ? static_cast<double>(plot_covered) / plot_ink : 0;
        return std::min(reference_share, plot_share);
    }
};

// Both renderings' ink over the printable area, its top-left pixel first. The reference covers
// the printable area; the plot the whole paper, the printable area at `geometry`'s place on it.
struct Inks {
    Ink reference, plot;
};

Inks inks_of(const Rendered_Page& reference, const Rendered_Page& plot,
             const Page_Geometry& geometry) {
    const int width = reference.width, height = reference.height;
    Inks result{Ink(width, height), Ink(width, height)};
    const auto [left, top] = geometry.rendered(0, geometry.length_mm(), Dpi);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (inks(reference.at(x, y)))
                result.reference.mark(x, y);
            if (inks(plot.at(left + x, top + y)))
                result.plot.mark(x, y);
        }
    result.reference.sum();
    result.plot.sum();
    return result;
}

Agreement agreement(const Inks& both, int width, int height, const Page_Geometry& geometry) {
    const Ink& reference_ink = both.reference;
    const Ink& plot_ink = both.plot;
    Agreement result;
    long reference_covered = 0, plot_covered = 0;
    const int tile = static_cast<int>(Tile_Millimetres * Dpi / 25.4);
    const int columns = (width + tile - 1) / tile;
    std::vector<Tile_Counts> tiles(static_cast<std::size_t>(columns) *
                                   ((height + tile - 1) / tile));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Tile_Counts& counts = tiles[static_cast<std::size_t>(y / tile) * columns + x / tile];
            if (reference_ink.at(x, y)) {
                const bool covered = plot_ink.near(x, y);
                ++result.reference_ink;
                reference_covered += covered;
                ++counts.reference_ink;
                counts.reference_covered += covered;
            }
            if (plot_ink.at(x, y)) {
                const bool covered = reference_ink.near(x, y);
                ++result.plot_ink;
                plot_covered += covered;
                ++counts.plot_ink;
                counts.plot_covered += covered;
            }
        }
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (const double worst = tiles[i].worst(); worst < result.worst_tile) {
            result.worst_tile = worst;
            result.worst_tile_x = static_cast<double>(i % columns) * Tile_Millimetres;
            result.worst_tile_y =
                geometry.length_mm() - static_cast<double>(i / columns + 1) * Tile_Millimetres;
        }
    result.reference_inked =
        result.reference_ink ? static_cast<double>(reference_covered) / result.reference_ink : 1;
    result.plot_inked = result.plot_ink ? static_cast<double>(plot_covered) / result.plot_ink : 1;
    return result;
}

// A place on the paper, millimetres from the printable area's lower-left corner, that inks or
// stays blank, and what is there.
struct Probe {
    double x = 0, y = 0;
    bool inked = false;
    std::string what;
};

std::vector<Probe> read_probes(const std::string& text) {
    std::vector<Probe> probes;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Probe probe;
        int inked = 0;
        fields >> probe.x >> probe.y >> inked;
        std::getline(fields >> std::ws, probe.what);
        probe.inked = inked != 0;
        probes.push_back(probe);
    }
    return probes;
}

// Whether the rendering inks at the probe: within the stroke tolerance for one that inks, within
// Blank_Millimetres for one that stays blank.
bool inks_at(const Ink& ink, const Probe& probe, int height) {
    const int x = static_cast<int>(std::lround(probe.x * Dpi / 25.4));
    const int y = height - 1 - static_cast<int>(std::lround(probe.y * Dpi / 25.4));
    return ink.near(x, y,
                    probe.inked ? Tolerance_Pixels
                                : static_cast<int>(std::lround(Blank_Millimetres * Dpi / 25.4)));
}

class Dxf_Reference_Test : public ::testing::TestWithParam<std::string> {
public:
    void SetUp() override {
        char pattern[] = "/tmp/hdiplot_dxf_reference_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    Finished_Program python(const std::vector<std::string>& arguments) const {
        std::vector<std::string> command = {ORVAN_EZDXF_PYTHON};
        command.insert(command.end(), arguments.begin(), arguments.end());
        // matplotlib keeps its caches in the home folder, which a test must not touch.
        return run_program(command, folder, {"MPLCONFIGDIR=" + folder, "HOME=" + folder});
    }

    std::string folder;
};

TEST_P(Dxf_Reference_Test, ThePlotInksWhatEzdxfDraws) {
    const std::string name = GetParam();
    const Finished_Program made = python({ORVAN_DXF_REFERENCE_DRAWINGS, name, folder});
    ASSERT_EQ(made.exit_status, 0) << describe(made);
    std::ofstream(path("plot.cfg")) << "source = P0\nsize = A4_Portrait_Papier_roul._(210.00_x_"
                                       "297.00_mm)\nresolution = "
                                    << Dpi
                                    << "\ncolor_system = true_color\ngrey = false\nplot_file = "
                                       "page.ps\n";
    // A layout plots at its own scale, 1:1 in paper millimetres from the printable area's corner.
    const bool layout = std::filesystem::exists(path(name + ".layout"));
    const std::string layout_name = layout ? file_text(path(name + ".layout")) : "";
    std::vector<std::string> plot_command = {
        App + "/hdiplot", "--language",       "fr-FR", "plot", Plugin,
        path("plot.cfg"), path(name + ".dxf")};
    const std::vector<std::string> placement =
        layout
            ? std::vector<std::string>{"--layout", layout_name}
            : std::vector<std::string>{"--scale", "1:1", "--units", "mm", "--origin", "lower-left"};
    plot_command.insert(plot_command.end(), placement.begin(), placement.end());
    const Finished_Program plotted = run_program(plot_command, folder);
    ASSERT_EQ(plotted.exit_status, 0) << describe(plotted);
    const std::vector<std::string> jobs = split_jobs(file_text(path("page.ps")));
    ASSERT_EQ(jobs.size(), 1u);
    const std::optional<Page_Geometry> geometry = Page_Geometry::of(jobs[0]);
    ASSERT_TRUE(geometry);
    const Rendered_Page plot = render_page(jobs[0], folder, Dpi);
    ASSERT_TRUE(plot.failure.empty()) << plot.failure;

    const std::string reference_drawing = std::filesystem::exists(path(name + ".reference.dxf"))
                                              ? path(name + ".reference.dxf")
                                              : path(name + ".dxf");
    std::vector<std::string> render = {ORVAN_EZDXF_REFERENCE,
                                       reference_drawing,
                                       path("reference.ppm"),
                                       std::to_string(geometry->width_mm()),
                                       std::to_string(geometry->length_mm()),
                                       std::to_string(Dpi)};
    if (layout)
        render.push_back(layout_name);
    const Finished_Program rendered = python(render);
    ASSERT_EQ(rendered.exit_status, 0) << describe(rendered);
    Rendered_Page reference;
    ASSERT_TRUE(read_ppm(file_text(path("reference.ppm")), reference));

    const Inks both = inks_of(reference, plot, *geometry);
    const Agreement seen = agreement(both, reference.width, reference.height, *geometry);
    ASSERT_GT(seen.reference_ink, 0) << "the reference draws nothing";
    EXPECT_GE(seen.reference_inked, Wanted_Agreement)
        << "of the reference's " << seen.reference_ink << " inked pixels";
    EXPECT_GE(seen.plot_inked, Wanted_Agreement)
        << "of the plot's " << seen.plot_ink << " inked pixels";
    EXPECT_GE(seen.worst_tile, Wanted_Tile_Agreement)
        << "in the " << Tile_Millimetres << " mm tile from (" << seen.worst_tile_x << ", "
        << seen.worst_tile_y << ") mm";

    if (!layout)
        return;
    const std::vector<Probe> probes = read_probes(file_text(path(name + ".probes")));
    ASSERT_FALSE(probes.empty());
    for (const Probe& probe : probes) {
        const std::string where = " at (" + std::to_string(probe.x) + ", " +
                                  std::to_string(probe.y) + ") mm: " + probe.what;
        EXPECT_EQ(inks_at(both.reference, probe, reference.height), probe.inked)
            << "the reference" << where;
        EXPECT_EQ(inks_at(both.plot, probe, reference.height), probe.inked) << "the plot" << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Features, Dxf_Reference_Test,
                         ::testing::Values("linetypes", "lineweights", "points", "not_plotted",
                                           "dimensions", "hatches", "wireframes", "wipeouts",
                                           "leaders", "text_styles", "mtext_codes", "layouts",
                                           "multileader_mtext", "multileader_block",
                                           "multileader_leaders", "multileader_dogleg", "images",
                                           "curved_clips", "tilted_planes", "fit_splines",
                                           "architectural_plan", "mechanical_part"),
                         [](const auto& info) { return info.param; });

} // namespace
