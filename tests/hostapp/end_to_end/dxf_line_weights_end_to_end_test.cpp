// Line weights end to end at 300 and at 600 dpi: dxf_line_weights_drawing.py draws lines of four
// weights in three directions, hairlines, a wide polyline, a circle and a filled square with
// ezdxf; hdiplot plots them at 1:1, and Ghostscript renders the plot output back for the widths
// printed, which are the weights within a device pixel (the hairline's width where a weight is
// finer than the device's dot), and for where the square's edges fall.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>

#include "support/child_process.h"
#include "support/postscript_output.h"

namespace {

const std::string App = std::string(ORVAN_BUILD_DIR) + "/app14";
const std::string Plugin = App + "/drv/ORVAN_LW80R62K_fr18_32_14.hdi";
// A device pixel, as the widths printed may differ from the weights.
constexpr double Tolerance = 1.0;

struct Plotted {
    Page_Geometry geometry;
    Rendered_Page page;
};

class Dxf_Line_Weights_Test : public ::testing::TestWithParam<int> {
public:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/hdiplot_weights_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Its home is the test's folder: the libraries ezdxf loads keep their settings there.
        const Finished_Program made =
            run_program({ORVAN_EZDXF_PYTHON, ORVAN_DXF_LINE_WEIGHTS_DRAWING, folder}, folder,
                        {"HOME=" + folder});
        ASSERT_EQ(made.exit_status, 0) << describe(made);
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(folder);
        plotted.clear();
    }

    void SetUp() override {
        ASSERT_FALSE(folder.empty());
        dpi = GetParam();
        if (!plotted.contains(dpi)) {
            ASSERT_NO_FATAL_FAILURE(plot());
        }
        ASSERT_TRUE(plotted.contains(dpi));
    }

    // A4 portrait roll paper in true colour; the drawing at 1:1 from the printable area's
    // lower-left corner, rendered at the plot's resolution.
    void plot() {
        const std::string configuration = folder + "/plot.cfg";
        std::ofstream(configuration)
            << "source = P0\nsize = A4_Portrait_Papier_roul._(210.00_x_297.00_mm)\nresolution = "
            << dpi << "\ncolor_system = true_color\ngrey = false\nplot_file = page.ps\n";
        const Finished_Program run =
            run_program({App + "/hdiplot", "--language", "fr-FR", "plot", Plugin, configuration,
                         folder + "/weights.dxf", "--scale", "1:1"},
                        folder);
        ASSERT_EQ(run.exit_status, 0) << describe(run);
        const std::vector<std::string> jobs = split_jobs(file_text(folder + "/page.ps"));
        ASSERT_EQ(jobs.size(), 1u);
        const std::optional<Page_Geometry> geometry = Page_Geometry::of(jobs[0]);
        ASSERT_TRUE(geometry) << "the job lacks its paper geometry";
        Plotted page{*geometry, render_page(jobs[0], folder, dpi)};
        ASSERT_TRUE(page.page.failure.empty()) << page.page.failure;
        plotted.emplace(dpi, std::move(page));
    }

    const Plotted& page() const { return plotted.at(dpi); }

    bool inked(int column, int row) const {
        const Rgb seen = page().page.at(column, row);
        return seen.red < 128 || seen.green < 128 || seen.blue < 128;
    }

    // Inked pixels in a run through the pixel of (x_mm, y_mm), or one within two pixels of it
    // (where a pixel's place may have been rounded either way), along a row (across a line
    // that runs up) or a column.
    int run_through(double x_mm, double y_mm, bool along_row) const {
        auto [column, row] = page().geometry.rendered(x_mm, y_mm, dpi);
        const int dx = along_row ? 1 : 0, dy = along_row ? 0 : 1;
        for (const int step : {0, -1, 1, -2, 2})
            if (inked(column + step * dx, row + step * dy)) {
                column += step * dx;
                row += step * dy;
                break;
            }
        if (!inked(column, row))
            return 0;
        int run = 1;
        for (int c = column - dx, r = row - dy; inked(c, r) && run < 2000; c -= dx, r -= dy)
            ++run;
        for (int c = column + dx, r = row + dy; inked(c, r) && run < 2000; c += dx, r += dy)
            ++run;
        return run;
    }

    // The width across a line from a to b (at 45 degrees or steeper), from the runs along the
    // rows through the middle half of it: a row meets it over its width divided by the sine of
    // its angle.
    double width_across(double ax, double ay, double bx, double by) const {
        const double sine = std::abs(by - ay) / std::hypot(bx - ax, by - ay);
        constexpr int Samples = 41;
        double sum = 0;
        for (int i = 0; i < Samples; ++i) {
            const double t = 0.25 + 0.5 * i / (Samples - 1);
            sum += run_through(ax + (bx - ax) * t, ay + (by - ay) * t, true);
        }
        return sum / Samples * sine;
    }

    double pixels(double mm) const { return mm * dpi / 25.4; }

    // The pixel column or row a place on the printable area is printed at.
    int column_of(double x_mm) const { return page().geometry.rendered(x_mm, 0, dpi).first; }
    int row_of(double y_mm) const { return page().geometry.rendered(0, y_mm, dpi).second; }

    static std::string folder;
    static std::map<int, Plotted> plotted;
    int dpi = 0;
};

std::string Dxf_Line_Weights_Test::folder;
std::map<int, Plotted> Dxf_Line_Weights_Test::plotted;

// A line from a to b in millimetres on the printable area.
struct Line {
    double ax, ay, bx, by;

    Line shifted(double dx) const { return {ax + dx, ay, bx + dx, by}; }
};

double measured(const Dxf_Line_Weights_Test& test, const Line& line) {
    if (line.ay == line.by)
        return test.run_through((line.ax + line.bx) / 2, line.ay, false);
    if (line.ax == line.bx)
        return test.run_through(line.ax, (line.ay + line.by) / 2, true);
    return test.width_across(line.ax, line.ay, line.bx, line.by);
}

TEST_P(Dxf_Line_Weights_Test, LinesPrintTheirWeightsAcrossInEveryDirection) {
    // Each direction's line of the first weight, the others 45 mm apart to its right, and its
    // hairline.
    const struct {
        const char* name;
        Line first;
        Line hairline;
    } directions[] = {{"horizontal", {10, 20, 45, 20}, {10, 140, 45, 140}},
                      {"vertical", {27.5, 40, 27.5, 75}, {60, 140, 60, 175}},
                      {"diagonal", {10, 90, 45, 125}, {70, 140, 105, 175}}};
    const double weights[] = {0.13, 0.35, 1.00, 2.11};
    for (const auto& direction : directions) {
        const double hairline = measured(*this, direction.hairline);
        for (int i = 0; i < 4; ++i) {
            const double wanted = std::max(pixels(weights[i]), hairline);
            EXPECT_NEAR(measured(*this, direction.first.shifted(45 * i)), wanted, Tolerance)
                << weights[i] << " mm " << direction.name << ", its hairline " << hairline;
        }
    }
}

TEST_P(Dxf_Line_Weights_Test, HairlinesAreOneDotAcross) {
    // The device's dot: 4 x 4 pixels above 400 dpi, one pixel up to 400.
    const int dot = dpi > 400 ? 4 : 1;
    EXPECT_EQ(run_through(27.5, 140, false), dot) << "horizontal";
    EXPECT_EQ(run_through(60, 157.5, true), dot) << "vertical";
}

TEST_P(Dxf_Line_Weights_Test, AWidePolylinePrintsItsWidth) {
    EXPECT_NEAR(run_through(140, 140, false), pixels(2.11), Tolerance) << "along x";
    EXPECT_NEAR(run_through(160, 157.5, true), pixels(2.11), Tolerance) << "along y";
}

TEST_P(Dxf_Line_Weights_Test, ACirclePrintsItsWeightAllRound) {
    const double weight = pixels(1.00);
    EXPECT_NEAR(run_through(60, 250, false), weight, Tolerance) << "at its top";
    EXPECT_NEAR(run_through(80, 230, true), weight, Tolerance) << "at its right";
    // Across the ring at 45 degrees a row meets it over its width divided by the cosine.
    double sum = 0;
    constexpr int Samples = 9;
    for (int i = 0; i < Samples; ++i) {
        const double angle = (43 + 0.5 * i) * std::numbers::pi / 180;
        sum += run_through(60 + 20 * std::cos(angle), 230 + 20 * std::sin(angle), true) *
               std::cos(angle);
    }
    EXPECT_NEAR(sum / Samples, weight, Tolerance) << "at 45 degrees";
}

TEST_P(Dxf_Line_Weights_Test, AFilledSquareKeepsItsEdges) {
    // Of the square from (120, 200) to (150, 230): the first and last pixels inked across its
    // middle, each within a pixel of its edge.
    const auto [middle_column, middle_row] = page().geometry.rendered(135, 215, dpi);
    ASSERT_TRUE(inked(middle_column, middle_row));
    int left = middle_column, right = middle_column, top = middle_row, bottom = middle_row;
    while (inked(left - 1, middle_row))
        --left;
    while (inked(right + 1, middle_row))
        ++right;
    while (inked(middle_column, top - 1))
        --top;
    while (inked(middle_column, bottom + 1))
        ++bottom;
    EXPECT_NEAR(left, column_of(120), Tolerance);
    EXPECT_NEAR(right, column_of(150), Tolerance);
    EXPECT_NEAR(top, row_of(230), Tolerance);
    EXPECT_NEAR(bottom, row_of(200), Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, Dxf_Line_Weights_Test, ::testing::Values(300, 600),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Dpi" + std::to_string(info.param);
                         });

} // namespace
