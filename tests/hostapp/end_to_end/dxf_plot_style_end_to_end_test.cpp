// Plot styles end to end: dxf_plot_style_drawing.py draws coloured squares and two lines with
// ezdxf, hdiplot plots them at 1:1 with a plot style on true-colour, indexed and bitonal pages,
// and Ghostscript renders the plot output back for the colours and the widths printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/child_process.h"
#include "support/ctb_file.h"
#include "support/postscript_output.h"

namespace {

const std::string App = std::string(ORVAN_BUILD_DIR) + "/app14";
const std::string Plugin = App + "/drv/ORVAN_LW80R62K_fr18_32_14.hdi";
// Used both as the plot's resolution and for rendering it back, so that millimetres convert to the
// same pixels on both sides. A pixel is 25.4 / 300, about 0.085 mm.
constexpr int Dpi = 300;
// Of a colour component, for what the page's colour system and Ghostscript's rendering round.
constexpr int Tolerance = 24;

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Grey_8{128, 128, 128};
constexpr Rgb Green{0, 160, 0};

// The squares of the drawing, by their place from the left.
enum Square { red_1, yellow_2, grey_8, grey_9, grey_253, true_green };

// Gives each test a folder and a drawing of its own. A test calls plot(), checks the exit status
// and the summary in `err`, then calls render(), which fills `geometry` and `page`. The measures
// at_mm(), square() and line_width_pixels() read those two members, so they mean something only
// after render() has returned true.
class Dxf_Plot_Style_Test : public ::testing::Test {
public:
    void SetUp() override {
        // A writable array, because mkdtemp puts the folder's real name in place of the X's.
        char pattern[] = "/tmp/hdiplot_styles_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        const Finished_Program made =
            // Its home is the test's folder: the libraries ezdxf loads keep their settings there.
            run_program({ORVAN_EZDXF_PYTHON, ORVAN_DXF_PLOT_STYLE_DRAWING, folder}, folder,
                        {"HOME=" + folder});
        // A fatal failure in SetUp keeps the test's body from running, so no test plots a drawing
        // that was not made.
        ASSERT_EQ(made.exit_status, 0) << describe(made);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    // A4 portrait roll paper at 300 dpi in `color_system`, to page.ps; plots styles.dxf at
    // `scale` (the tests' measures are for 1:1) from the printable area's lower-left corner.
    Finished_Program plot(const std::string& color_system, std::vector<std::string> options,
                          const std::string& scale = "1:1",
                          const std::vector<std::string>& environment = {}) {
        // Written anew by each call, so one test can plot several times. The temporary stream is
        // closed at the end of its statement, which puts the whole file on disk before hdiplot
        // starts.
        const std::string configuration = path("plot.cfg");
        std::ofstream(configuration)
            << "source = P0\nsize = A4_Portrait_Papier_roul._(210.00_x_297.00_mm)\nresolution = "
            << Dpi << "\ncolor_system = " << color_system
            << "\ngrey = false\nplot_file = page.ps\n";
        std::vector<std::string> arguments = {
            App + "/hdiplot", "--language",       "fr-FR",   "plot", Plugin,
            configuration,    path("styles.dxf"), "--scale", scale};
        // The case's own options follow the fixed arguments, so a test states just what it varies.
        arguments.insert(arguments.end(), options.begin(), options.end());
        return run_program(arguments, folder, environment);
    }

    // The page of the last plot, rendered.
    bool render() {
        // ASSERT macros need a function that returns void. Here each EXPECT records the failure
        // and the return after it keeps the code from using a missing job or geometry; callers
        // stop the test with ASSERT_TRUE(render()).
        const std::vector<std::string> jobs = split_jobs(file_text(path("page.ps")));
        EXPECT_EQ(jobs.size(), 1u);
        if (jobs.size() != 1)
            return false;
        const std::optional<Page_Geometry> found = Page_Geometry::of(jobs[0]);
        EXPECT_TRUE(found) << "the job lacks its paper geometry";
        if (!found)
            return false;
        geometry = *found;
        page = render_page(jobs[0], folder, Dpi);
        EXPECT_TRUE(page.failure.empty()) << page.failure;
        return page.failure.empty();
    }

    // Takes millimetres from the printable area's lower-left corner; the geometry turns them into
    // a pixel of the rendered paper.
    Rgb at_mm(double x, double y) const {
        const auto [column, row] = geometry.rendered(x, y, Dpi);
        return page.at(column, row);
    }

    // The enum's values are the places from the left, 20 mm apart: red_1 is sampled at x = 15 mm
    // and true_green, the sixth, at 15 + 20 * 5 = 115 mm. Reordering the enum would sample the
    // wrong squares.
    Rgb square(Square which) const { return at_mm(15 + 20 * which, 15); }

    // Pixels across the line at y_mm that are not white, counted up and down from its centre at
    // x = 60 mm.
    int line_width_pixels(double y_mm) const {
        const auto [column, centre] = geometry.rendered(60, y_mm, Dpi);
        // One component below 200 is enough to count as ink, so colours with a full component
        // count too: yellow through its blue of 0, red at 50 % through its green and blue of 127.
        const auto inked = [&](int row) {
            const Rgb seen = page.at(column, row);
            return seen.red < 200 || seen.green < 200 || seen.blue < 200;
        };
        int width = 0;
        // Counts the centre row and the rows above it; the second loop starts one row below, so
        // the centre is not counted twice. A line inked on 6 rows down to the centre and 6 below
        // it gives 12. Both loops share the limit of 1000, which ends the count where a large area
        // is inked.
        for (int row = centre; inked(row) && width < 1000; --row)
            ++width;
        for (int row = centre + 1; inked(row) && width < 1000; ++row)
            ++width;
        return width;
    }

    std::string folder;
    Page_Geometry geometry;
    Rendered_Page page;
};

std::string text_of(const Rgb& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

::testing::AssertionResult near(const Rgb& seen, const Rgb& wanted) {
    // Compares each component by itself, so a large error in one cannot hide behind two that
    // match. Red at 50 % is 127 away from full red in green and blue, far over the tolerance of
    // 24. The result carries both colours as text, for EXPECT_TRUE to print on failure.
    if (std::abs(seen.red - wanted.red) <= Tolerance &&
        std::abs(seen.green - wanted.green) <= Tolerance &&
        std::abs(seen.blue - wanted.blue) <= Tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << text_of(seen) << " printed, " << text_of(wanted) << " wanted";
}

// The width of `mm` at the test's resolution, in pixels.
double pixels(double mm) {
    // 1.00 mm is 300 / 25.4 = 11.8 pixels, so a check within 1.0 pixel accepts a count of 11 or
    // 12.
    return mm * Dpi / 25.4;
}

struct Monochrome_Case {
    // Becomes the end of the test's name, for which GoogleTest takes only letters, digits and
    // underscores.
    std::string name;
    std::string color_system;
    std::vector<std::string> options;
    // What the summary says of the plot style.
    std::string described;
    // Grey 8 on a page that has greys.
    Rgb grey_8;
};

// Adds the parameter through WithParamInterface, since TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class Dxf_Monochrome_Test : public Dxf_Plot_Style_Test,
                            public ::testing::WithParamInterface<Monochrome_Case> {};

TEST_P(Dxf_Monochrome_Test, EveryColourPrintsBlackButTheGreysWhereThePageHasThem) {
    const Monochrome_Case& c = GetParam();
    const Finished_Program run = plot(c.color_system, c.options);
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    // The line breaks at both ends make the whole line match: a summary of "monochrome, the page
    // is bitonal" does not pass for plain "monochrome", so the test tells a style that was asked
    // for from one the page brought about.
    EXPECT_NE(run.err.find("\nplot style:     " + c.described + "\n"), std::string::npos)
        << run.err;
    ASSERT_TRUE(render());
    for (const Square black : {red_1, yellow_2, true_green})
        EXPECT_TRUE(near(square(black), Black)) << "square " << black;
    // The one square here whose wanted colour depends on the page: it stays grey on true-colour
    // and indexed pages and turns black on a bitonal one.
    EXPECT_TRUE(near(square(grey_8), c.grey_8));
    EXPECT_TRUE(near(at_mm(60, 50), Black)) << "the red line";
}

// The last case passes no option, so the monochrome style has to come from the bitonal page alone,
// and the summary has to give that reason.
INSTANTIATE_TEST_SUITE_P(
    Pages, Dxf_Monochrome_Test,
    ::testing::Values(
        Monochrome_Case{"TrueColour", "true_color", {"--monochrome"}, "monochrome", Grey_8},
        Monochrome_Case{"Indexed", "indexed", {"--monochrome"}, "monochrome", Grey_8},
        Monochrome_Case{"Bitonal", "bitonal", {"--monochrome"}, "monochrome", Black},
        Monochrome_Case{
            "BitonalByDefault", "bitonal", {}, "monochrome, the page is bitonal", Black}),
    [](const ::testing::TestParamInfo<Monochrome_Case>& info) { return info.param.name; });

TEST_F(Dxf_Plot_Style_Test, AsIsOnABitonalPageKeepsTheColoursAsDrawn) {
    // Naming as-is outright overrides the monochrome style a bitonal page otherwise gets. The same
    // yellow square is wanted black in the BitonalByDefault case above and white here.
    const Finished_Program run = plot("bitonal", {"--plot-style", "as-is"});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_NE(run.err.find("\nplot style:     as-is\n"), std::string::npos) << run.err;
    ASSERT_TRUE(render());
    // A light colour falls to white on a bitonal page, as it did before plot styles.
    EXPECT_TRUE(near(square(yellow_2), White));
}

TEST_F(Dxf_Plot_Style_Test, AsIsOnAColourPageKeepsTheColours) {
    // Without options a colour page plots as-is, the counterpart of the bitonal page's default.
    const Finished_Program run = plot("true_color", {});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_NE(run.err.find("\nplot style:     as-is\n"), std::string::npos) << run.err;
    ASSERT_TRUE(render());
    EXPECT_TRUE(near(square(red_1), Red));
    EXPECT_TRUE(near(square(yellow_2), Yellow));
    EXPECT_TRUE(near(square(true_green), Green));
    EXPECT_NEAR(line_width_pixels(70), pixels(1.0), 1.0);
}

TEST_F(Dxf_Plot_Style_Test, GrayscaleKeepsLightColoursVisible) {
    const Finished_Program run = plot("true_color", {"--grayscale"});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    ASSERT_TRUE(render());
    // Pure red has only the red term of the luminance: 0.299 * 255 = 76.2, rounded to 76.
    const int red_grey = static_cast<int>(std::lround(0.299 * 255));
    EXPECT_TRUE(near(square(red_1), {red_grey, red_grey, red_grey}));
    // Yellow's luminance is 0.299 * 255 + 0.587 * 255 = 225.9, or 226, which is held down to 0xB3
    // = 179. The two are 47 apart, more than the tolerance, so a yellow printed without the limit
    // fails.
    const int floor = 0xB3;
    EXPECT_TRUE(near(square(yellow_2), {floor, floor, floor}));
}

struct Grayscale_Case {
    std::string name;
    std::string color_system;
    // What the summary says of the plot style.
    std::string described;
    // The page prints greys; else every colour black, as monochrome prints it.
    bool greys;
};

class Dxf_Grayscale_Test : public Dxf_Plot_Style_Test,
                           public ::testing::WithParamInterface<Grayscale_Case> {};

// The grey of a colour's luminance, no lighter than the grey that stays visible.
Rgb luminance_grey(const Rgb& c) {
    // Red gives 76 and passes unchanged; yellow's 226 and grey 9's 192 both come down to 179. The
    // cast is needed because lround returns a long and std::min takes two values of one type.
    const int level = std::min(
        static_cast<int>(std::lround(0.299 * c.red + 0.587 * c.green + 0.114 * c.blue)), 0xB3);
    return {level, level, level};
}

TEST_P(Dxf_Grayscale_Test, EveryLineStaysVisible) {
    const Grayscale_Case& c = GetParam();
    const Finished_Program run = plot(c.color_system, {"--grayscale"});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_NE(run.err.find("\nplot style:     " + c.described + "\n"), std::string::npos)
        << run.err;
    ASSERT_TRUE(render());
    constexpr Rgb Grey_9{192, 192, 192};
    // Samples thin lines, where the test before it samples filled squares: red at y = 50 mm,
    // yellow at 90 and grey 9 at 110, all at x = 60 mm.
    EXPECT_TRUE(near(at_mm(60, 50), c.greys ? luminance_grey(Red) : Black)) << "the red line";
    EXPECT_TRUE(near(at_mm(60, 90), c.greys ? luminance_grey(Yellow) : Black)) << "the yellow line";
    EXPECT_TRUE(near(at_mm(60, 110), c.greys ? luminance_grey(Grey_9) : Black))
        << "the grey 9 line";
}

// A bitonal page has no greys, so there --grayscale must fall back to monochrome, say so in the
// summary and print the light lines black.
INSTANTIATE_TEST_SUITE_P(
    Pages, Dxf_Grayscale_Test,
    ::testing::Values(Grayscale_Case{"TrueColour", "true_color", "grayscale", true},
                      Grayscale_Case{"Indexed", "indexed", "grayscale", true},
                      Grayscale_Case{"Bitonal", "bitonal",
                                     "monochrome for grayscale, the page is bitonal", false}),
    [](const ::testing::TestParamInfo<Grayscale_Case>& info) { return info.param.name; });

// Colour 1 keeps its red at 50 % and prints 1.00 mm wide; colour 5 keeps its colour and weight.
struct Pen_Table_Case {
    std::string name;
    std::string file_name;
    // The file's bytes, written as they stand; a string can hold the binary form as well as the
    // text one.
    std::string content;
};

class Dxf_Pen_Table_Test : public Dxf_Plot_Style_Test,
                           public ::testing::WithParamInterface<Pen_Table_Case> {};

TEST_P(Dxf_Pen_Table_Test, ScreensAndWeighsAsThePenSays) {
    const Pen_Table_Case& c = GetParam();
    // Binary mode keeps the bytes of a .ctb from being changed on the way to disk. The option then
    // gives the bare file name, which the summary is expected to repeat.
    std::ofstream(path(c.file_name), std::ios::binary) << c.content;
    const Finished_Program run = plot("true_color", {"--pen-table", c.file_name});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_NE(run.err.find("\nplot style:     pen table " + c.file_name + "\n"), std::string::npos)
        << run.err;
    ASSERT_TRUE(render());
    // Half of red's ink on the green and blue components: 255 - 128.
    EXPECT_TRUE(near(square(red_1), {255, 127, 127}));
    EXPECT_TRUE(near(square(yellow_2), Yellow));
    // Drawn at 0.25 mm the line would be about 3 pixels wide, so the 11.8 wanted here can only
    // come from the pen's own weight.
    EXPECT_NEAR(line_width_pixels(50), pixels(1.0), 1.0) << "colour 1, drawn 0.25 mm";
    EXPECT_NEAR(line_width_pixels(70), pixels(1.0), 1.0) << "colour 5, drawn 1.00 mm";
}

// Starts from the object pens and changes one of them, so every other colour plots as drawn. The
// pen table, layout table and malformed file tests all build on these bytes.
std::string screened_red_ctb() {
    std::vector<Ctb_Pen> pens = object_pens();
    // Colour 1: its own colour, 50 %, the standard weights' 1.00 mm.
    pens[0] = {-1, 50, 20};
    return ctb_file(ctb_text(pens, standard_weights()));
}

// The binary and the text form describe the same pen, colour 1 at 50 % and 1.00 mm, so one set of
// expectations holds for both.
INSTANTIATE_TEST_SUITE_P(Forms, Dxf_Pen_Table_Test,
                         ::testing::Values(Pen_Table_Case{"Ctb", "red.ctb", screened_red_ctb()},
                                           Pen_Table_Case{"Text", "red.txt", "1 object 50 1.00\n"}),
                         [](const ::testing::TestParamInfo<Pen_Table_Case>& info) {
                             return info.param.name;
                         });

// The layout "Styled" names "red.ctb", which screens red to 50 %.
struct Layout_Table_Case {
    std::string name;
    // Where the table is written, under the test's folder; none: nowhere.
    std::string written;
    // HDIPLOT_PLOT_STYLES, under the test's folder; none: not set.
    std::string styles_folder;
    // Given after "--layout Styled". The yellow square's check takes any option here to mean a
    // monochrome plot, so a case with another kind of option needs that check changed too.
    std::vector<std::string> options;
    Rgb red;
    // What the summary says of the table, after its name.
    std::string said;
    // Only a table that is not found warns. One set aside because of an option is reported in the
    // summary without a warning.
    bool warned = false;
};

class Dxf_Layout_Table_Test : public Dxf_Plot_Style_Test,
                              public ::testing::WithParamInterface<Layout_Table_Case> {};

TEST_P(Dxf_Layout_Table_Test, PrintsThroughTheLayoutsTableWhereNoPlotStyleIsGiven) {
    const Layout_Table_Case& c = GetParam();
    if (!c.written.empty()) {
        // The table's folder may not exist yet: "styles/RED.CTB" needs "styles" made first, while
        // for "red.ctb" the parent is the test's folder, which is already there.
        std::filesystem::create_directories(std::filesystem::path(path(c.written)).parent_path());
        std::ofstream(path(c.written), std::ios::binary) << screened_red_ctb();
    }
    std::vector<std::string> environment;
    if (!c.styles_folder.empty())
        environment.push_back("HDIPLOT_PLOT_STYLES=" + path(c.styles_folder));
    std::vector<std::string> options = {"--layout", "Styled"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    const Finished_Program run = plot("true_color", options, "1:1", environment);
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    // Unlike the plot style lines, this search has no line break at its end, because some cases go
    // on after `said` with text the test leaves open.
    EXPECT_NE(run.err.find("                plot style table \"red.ctb\"" + c.said),
              std::string::npos)
        << run.err;
    // Compares whether the warning was found with whether it was wanted, so a warning that appears
    // without cause fails as well as one that is missing.
    EXPECT_EQ(run.err.find("hdiplot: warning: the layout's plot style table \"red.ctb\" ") !=
                  std::string::npos,
              c.warned)
        << run.err;
    ASSERT_TRUE(render());
    EXPECT_TRUE(near(square(red_1), c.red));
    // The pen table changes colour 1 alone, so yellow stays as drawn unless the case's option,
    // --monochrome, turns it black.
    EXPECT_TRUE(near(square(yellow_2), c.options.empty() ? Yellow : Black));
}

// In the second case the file's name differs from the layout's "red.ctb" in case and must still be
// found. In the third the table lies in "elsewhere", which is neither beside the drawing nor the
// styles folder; the plot must still succeed, with red as drawn.
INSTANTIATE_TEST_SUITE_P(
    Places, Dxf_Layout_Table_Test,
    ::testing::Values(
        Layout_Table_Case{
            "BesideTheDrawing", "red.ctb", "", {}, {255, 127, 127}, ", the layout's: "},
        Layout_Table_Case{"InThePlotStylesFolderInAnotherCase",
                          "styles/RED.CTB",
                          "styles",
                          {},
                          {255, 127, 127},
                          ", the layout's: "},
        Layout_Table_Case{"NotFound",
                          "elsewhere/red.ctb",
                          "styles",
                          {},
                          Red,
                          " not applied: is not found beside the drawing or in ",
                          true},
        Layout_Table_Case{"AnOptionsPlotStyle",
                          "red.ctb",
                          "",
                          {"--monochrome"},
                          Black,
                          " not applied: --monochrome is given"}),
    [](const ::testing::TestParamInfo<Layout_Table_Case>& info) { return info.param.name; });

TEST_F(Dxf_Plot_Style_Test, ALayoutPlotsWithTheLineWeightsItStoresUnlessAnOptionSaysOtherwise) {
    const struct {
        std::string layout;
        std::vector<std::string> options;
        std::string scale;
        // The summary's lines, and the blue line's width at y mm.
        std::string said, line_weights;
        // Where to measure follows the scale: at 1:0.5 the plot is twice the drawing's size, so
        // the blue line at y = 70 mm lies at 140. A width of 0 stands for a hairline.
        double y, width_mm;
    } cases[] = {
        {"Hairlines", {}, "1:1", "no line weights, the layout's", "hairlines", 70, 0},
        {"Scaled",
         {},
         "1:0.5",
         "line weights scaled, the layout's",
         "scaled by 2 with the plot",
         140,
         2.0},
        {"Styled", {}, "1:1", "line weights, the layout's", "as drawn", 70, 1.0},
        {"Hairlines",
         {"--scale-lineweights"},
         "1:1",
         "line weights, --scale-lineweights",
         "scaled by 1 with the plot",
         70,
         1.0},
    };
    // Each round overwrites the configuration and page.ps and renders again, so the width measured
    // belongs to the case at hand. An ASSERT that fails ends the whole test, with the cases after
    // it not run.
    for (const auto& c : cases) {
        std::vector<std::string> options = {"--layout", c.layout};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const Finished_Program run = plot("true_color", options, c.scale);
        ASSERT_EQ(run.exit_status, 0) << describe(run);
        EXPECT_NE(run.err.find("                " + c.said + "\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("\nline weights:   " + c.line_weights + "\n"), std::string::npos)
            << run.err;
        ASSERT_TRUE(render());
        // A hairline has no width in millimetres to compare with, so it is held to 2 pixels at
        // most, well under the 11.8 of the line's drawn 1.00 mm.
        if (c.width_mm == 0)
            EXPECT_LE(line_width_pixels(c.y), 2) << c.layout;
        else
            EXPECT_NEAR(line_width_pixels(c.y), pixels(c.width_mm), 1.0) << c.layout;
    }
}

TEST_F(Dxf_Plot_Style_Test, LineWeightsOffPlotHairlines) {
    const Finished_Program run = plot("true_color", {"--no-lineweights"});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_NE(run.err.find("\nline weights:   hairlines\n"), std::string::npos) << run.err;
    ASSERT_TRUE(render());
    // The same blue line is 11.8 pixels wide when its weight is plotted, so 2 or fewer shows that
    // the weight was dropped.
    EXPECT_LE(line_width_pixels(70), 2);
}

TEST_F(Dxf_Plot_Style_Test, ScaledLineWeightsFollowThePlotScale) {
    // Scale 1:0.5 doubles the drawing; with the option the weight doubles too, from 11.8 to 23.6
    // pixels. Were only the positions scaled, the width would miss the tolerance by far.
    const Finished_Program run = plot("true_color", {"--scale-lineweights"}, "1:0.5");
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_NE(run.err.find("\nline weights:   scaled by 2 with the plot\n"), std::string::npos)
        << run.err;
    ASSERT_TRUE(render());
    // The blue line of 1.00 mm at (10, 70) to (110, 70) lies at y 140 mm, 2.00 mm wide.
    EXPECT_NEAR(line_width_pixels(140), pixels(2.0), 1.0);
}

TEST_F(Dxf_Plot_Style_Test, AMalformedCtbIsRefusedNamingItAndNothingIsPlotted) {
    std::string broken = screened_red_ctb();
    // Cuts 20 bytes off the end and leaves the header as it was, so what the header gives no
    // longer agrees with the data that follows.
    broken.resize(broken.size() - 20);
    std::ofstream(path("broken.ctb"), std::ios::binary) << broken;
    const Finished_Program run = plot("true_color", {"--pen-table", "broken.ctb"});
    EXPECT_EQ(run.exit_status, 2) << describe(run);
    EXPECT_NE(run.err.find("hdiplot: broken.ctb: the header gives "), std::string::npos) << run.err;
    // The folder is new for each test, so a page.ps found here could only come from this run.
    EXPECT_FALSE(std::filesystem::exists(path("page.ps")));
}

TEST_F(Dxf_Plot_Style_Test, TwoPlotStylesAreRefused) {
    // a.ctb is never written, and the message wanted is about the two styles: the clash of options
    // has to be reported, not a file that cannot be read.
    const Finished_Program run = plot("true_color", {"--monochrome", "--pen-table", "a.ctb"});
    EXPECT_EQ(run.exit_status, 2) << describe(run);
    EXPECT_NE(run.err.find("name two plot styles"), std::string::npos) << run.err;
}

} // namespace
