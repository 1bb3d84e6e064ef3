// hdiplot plots DXF drawings end to end: dxf_test_drawings.py makes each drawing with ezdxf in the
// test's folder, together with the places where its entities must show, the plug-in plots it,
// and Ghostscript renders the plot output back at the device's resolution for the pixel checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "support/child_process.h"
#include "support/postscript_output.h"
#include "test_case_name.h"

namespace {

const std::string App = std::string(ORVAN_BUILD_DIR) + "/app14";
// The plug-in is handed to hdiplot by its path. The paper names in the configurations and in the
// expected summaries are the French ones, which go with the "--language fr-FR" that each run
// passes, so the two have to change together.
const std::string Plugin = App + "/drv/ORVAN_LW80R62K_fr18_32_14.hdi";

// One expectation in drawing units: a box between two opposite corners and the colour to look for
// there. "all" demands the colour in each pixel of the box; "at" and "any" are content with one
// matching pixel, and for "at" the box shrinks to a single point.
struct Check {
    std::string kind; // "at", "any" or "all"
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Rgb colour;
    std::string what;
};

// What dxf_test_drawings.py says the page of a drawing shows.
struct Expected_Page {
    std::vector<Check> checks;
    // In the order x min, y min, x max, y max. place() needs them to fit or centre a drawing for
    // which no plot area is given.
    double extents[4] = {0, 0, 0, 0};
    // Compared with the whole rest of the summary's "skipped:" line, so even a small change in the
    // generator's wording fails the test.
    std::string skipped;
};

// Reads the generator's file line by line; the first word decides how the rest is read. A line "at
// 10 20 255 0 0 red line" becomes a check with both corners at (10, 20), the colour 255,0,0 and
// the text "red line". Blank lines leave the word empty and are passed over; words other than
// "extents" and "skipped" start a check.
Expected_Page read_places(const std::string& file) {
    Expected_Page page;
    std::istringstream lines(file_text(file));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "extents") {
            in >> page.extents[0] >> page.extents[1] >> page.extents[2] >> page.extents[3];
        } else if (kind == "skipped") {
            // std::ws drops the blanks after the keyword, and getline then keeps the spaces inside
            // the text, which the operator >> would split at.
            std::getline(in >> std::ws, page.skipped);
        } else if (!kind.empty()) {
            Check check;
            check.kind = kind;
            in >> check.x0 >> check.y0;
            if (kind == "at") {
                // A point is stored as a box of no size, so that place() and verdict() treat it
                // like the other kinds.
                check.x1 = check.x0;
                check.y1 = check.y0;
            } else {
                in >> check.x1 >> check.y1;
            }
            in >> check.colour.red >> check.colour.green >> check.colour.blue;
            // The description is last on the line because it may hold spaces; it serves only to
            // name the entity in a failure message.
            std::getline(in >> std::ws, check.what);
            page.checks.push_back(check);
        }
    }
    return page;
}

// The corner of the printable area that receives the drawing's origin, or the lower-left corner of
// the plot area when there is one.
enum class Corner { lower_left, lower_right, upper_left, upper_right };

// Mostly millimetres on paper from the printable area's lower-left corner, with y pointing up.
// turn() also returns it for points still in drawing units.
struct Paper_Point {
    double x, y;
};

// Where the plot puts the drawing: fitted into the printable area, or at a true scale, centred
// or with its origin at a corner (the drawing's own, or the plot area's lower-left corner); either
// way turned counter-clockwise first, and shifted by an offset on paper last.
struct Placement {
    // While this is set, place() works out the scale itself and centres the result, so
    // mm_per_unit, origin and centred have no effect.
    bool fitted = true;
    // The paper length of one drawing unit, not the ratio given to --scale: 1:0.25 in millimetres
    // is 1 / 0.25 = 4, and 1:5.08 in inches is 25.4 / 5.08 = 5.
    double mm_per_unit = 1;
    Corner origin = Corner::lower_left;
    // Degrees counter-clockwise. turn() knows 90, 180 and 270; other values leave the drawing
    // upright.
    int rotation = 0;
    bool centred = false;
    // Added after turning and scaling, so it always means right and up on the sheet, whatever the
    // rotation.
    Paper_Point offset{0, 0};
    // The limits or a window plotted (x0, y0, x1, y1), from its lower-left corner; none: the
    // drawing's extents, from its (0, 0).
    std::optional<std::array<double, 4>> area = std::nullopt;
};

// Turns about (0, 0) by swapping and negating coordinates, which is exact where sines and cosines
// would round. At 90 degrees (3, 1) becomes (-1, 3).
Paper_Point turn(const Placement& placement, double x, double y) {
    switch (placement.rotation) {
    case 90:
        return {-y, x};
    case 180:
        return {-x, -y};
    case 270:
        return {y, -x};
    default:
        return {x, y};
    }
}

// Millimetres from the printable area's lower-left corner of the drawing's point (x, y).
Paper_Point place(const Placement& placement, const Expected_Page& expected,
                  const Page_Geometry& page, double x, double y) {
    const double width = page.width_mm(), length = page.length_mm();
    // The test's own computation of where a point must land, independent of what hdiplot reports.
    // The box is what gets fitted or centred: the plot area when there is one, else the extents.
    const double* box = placement.area ? placement.area->data() : expected.extents;
    // With a plot area, its lower-left corner goes to the chosen corner of the sheet. Without one
    // it is the drawing's (0, 0), even if the extents begin elsewhere.
    const double anchor_x = placement.area ? box[0] : 0, anchor_y = placement.area ? box[1] : 0;
    const Paper_Point p = turn(placement, x - anchor_x, y - anchor_y);
    // After turning, a and b are still opposite corners, but a need not be the lower-left one. A
    // box from (0, 0) to (40, 20) turned by 90 degrees runs from (0, 0) to (-20, 40), hence the
    // absolute differences for the scale and the midpoint for centring.
    const Paper_Point a = turn(placement, box[0] - anchor_x, box[1] - anchor_y);
    const Paper_Point b = turn(placement, box[2] - anchor_x, box[3] - anchor_y);
    // The smaller of the two ratios, so that the turned box fits both ways; the larger one would
    // push it over the other pair of edges.
    const double scale = placement.fitted
                             ? std::min(width / std::abs(b.x - a.x), length / std::abs(b.y - a.y))
                             : placement.mm_per_unit;
    const Paper_Point shift = placement.offset;
    // The middle of the turned box goes to the middle of the printable area, and p is measured
    // from there. The anchor cancels out here, since p, a and b all had it subtracted.
    if (placement.fitted || placement.centred)
        return {shift.x + width / 2 + scale * (p.x - (a.x + b.x) / 2),
                shift.y + length / 2 + scale * (p.y - (a.y + b.y) / 2)};
    // The origin corner adds the full width or length, or nothing. With a rotation of 180, the
    // upper-right corner and 4 mm a unit, the point (10, 5) turns to (-10, -5) and lands 40 mm
    // left of and 20 mm below that corner, which is how a turned drawing stays on the sheet.
    const bool right =
        placement.origin == Corner::lower_right || placement.origin == Corner::upper_right;
    const bool top =
        placement.origin == Corner::upper_left || placement.origin == Corner::upper_right;
    return {shift.x + (right ? width : 0) + scale * p.x,
            shift.y + (top ? length : 0) + scale * p.y};
}

bool matches(const Rgb& seen, const Rgb& wanted) {
    // Applied to each channel on its own, limits included: for a wanted 255, a seen 215 passes and
    // 214 does not.
    constexpr int Tolerance = 40;
    return std::abs(seen.red - wanted.red) <= Tolerance &&
           std::abs(seen.green - wanted.green) <= Tolerance &&
           std::abs(seen.blue - wanted.blue) <= Tolerance;
}

std::string colour_text(const Rgb& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// Empty when the rendered page shows what the check expects, else what it shows instead.
std::string verdict(const Check& check, const Rendered_Page& rendered, std::pair<int, int> first,
                    std::pair<int, int> second) {
    // The corners arrive in no fixed order, because a rotation can swap left with right and top
    // with bottom. Without sorting them the loops below could run over no pixel at all, and an
    // "all" check would then pass unseen.
    const int left = std::min(first.first, second.first),
              right = std::max(first.first, second.first);
    const int top = std::min(first.second, second.second),
              bottom = std::max(first.second, second.second);
    const bool every = check.kind == "all";
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const Rgb seen = rendered.at(x, y);
            // One comparison serves both modes by stopping at the first pixel that settles the
            // matter. For "all" that is the first mismatch, reported with its position; for the
            // others it is the first match, which means success.
            if (matches(seen, check.colour) != every)
                return every ? colour_text(seen) + " at pixel " + std::to_string(x) + ", " +
                                   std::to_string(y)
                             : "";
        }
    if (every)
        return "";
    // Reached when no pixel of the box matched. The colour at the first pixel helps to tell a
    // missing entity from one drawn in the wrong colour.
    return "nothing of " + colour_text(check.colour) + " in pixels " + std::to_string(left) + ".." +
           std::to_string(right) + ", " + std::to_string(top) + ".." + std::to_string(bottom) +
           "; " + colour_text(rendered.at(left, top)) + " at the first";
}

// Gives each test a folder of its own, in which the generator, hdiplot and the rendering all work.
// Tests therefore can't see each other's page.ps, and checking that this file is absent really
// shows that the run plotted nothing.
class Dxf_Plot_Test : public ::testing::Test {
public:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/hdiplot_dxf_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    // Runs after a failed test as well, so the drawing and the plot are gone afterwards; the
    // failure messages have to carry what is needed to understand it.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Public and const, like drawing(), because the functions of Refused_Case call both from
    // outside the class through a const reference.
    std::string path(const std::string& name) const { return folder + "/" + name; }

    // The drawing made by the generator; its places file beside it.
    std::string drawing(const std::string& name) const {
        const Finished_Program made =
            // Its home is the test's folder: the libraries ezdxf loads keep their settings there.
            run_program({ORVAN_EZDXF_PYTHON, ORVAN_DXF_TEST_DRAWINGS, name, folder}, folder,
                        {"HOME=" + folder});
        // An EXPECT, since the ASSERT macros return without a value and can't stand in a function
        // that returns one. If the generator fails, the test goes on with the path and fails again
        // further down.
        EXPECT_EQ(made.exit_status, 0) << describe(made);
        return path(name + ".dxf");
    }

protected:
    // A4 portrait roll paper, true colour, to page.ps.
    std::string configuration(int dpi) const {
        const std::string file = path("plot.cfg");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before hdiplot starts. The plot file has a relative name and lands in the test's folder
        // because plot() runs the program there.
        std::ofstream(file) << "source = P0\nsize = A4_Portrait_Papier_roul._(210.00_x_297.00_mm)"
                            << "\nresolution = " << dpi
                            << "\ncolor_system = true_color\ngrey = false\nplot_file = page.ps\n";
        return file;
    }

    Finished_Program plot(int dpi, const std::string& dxf,
                          const std::vector<std::string>& options) const {
        std::vector<std::string> arguments = {App + "/hdiplot", "--language",       "fr-FR", "plot",
                                              Plugin,           configuration(dpi), dxf};
        // The case's own options come last, after the plug-in, the configuration and the drawing.
        arguments.insert(arguments.end(), options.begin(), options.end());
        return run_program(arguments, folder);
    }

    std::string folder;
};

// The options tell hdiplot where to put the drawing, and the placement tells the test where to
// look for it. Both must describe the same thing, so a change to one needs the matching change to
// the other.
struct Dxf_Case {
    std::string drawing;
    int dpi;
    std::vector<std::string> options;
    Placement placement;
    // The drawing's file is renamed to this, when given.
    std::string file_name = "";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Dxf_Case. The options belong in the text because many cases share both drawing and resolution.
void PrintTo(const Dxf_Case& c, std::ostream* out) {
    *out << c.drawing << " at " << c.dpi << " dpi";
    for (const std::string& option : c.options)
        *out << " " << option;
}

class Dxf_Page_Test : public Dxf_Plot_Test, public ::testing::WithParamInterface<Dxf_Case> {};

TEST_P(Dxf_Page_Test, EveryEntityShowsWhereTheDrawingPutsIt) {
    const Dxf_Case& c = GetParam();
    std::string dxf = drawing(c.drawing);
    if (!c.file_name.empty()) {
        // Only the drawing is renamed. The places file keeps the generator's name and is therefore
        // read through c.drawing below.
        std::filesystem::rename(dxf, path(c.file_name));
        dxf = path(c.file_name);
    }
    const Expected_Page expected = read_places(path(c.drawing + ".places"));
    // Without this, an empty or misread places file would leave the loop at the end with nothing
    // to do, and the test would pass without looking at a pixel.
    ASSERT_FALSE(expected.checks.empty());
    const Finished_Program run = plot(c.dpi, dxf, c.options);
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    // The line breaks on both sides tie the match to the complete line, so an additional skipped
    // entity is noticed as well as a lacking one.
    EXPECT_NE(run.err.find("\nskipped:        " + expected.skipped + "\n"), std::string::npos)
        << run.err;

    const std::vector<std::string> jobs = split_jobs(file_text(path("page.ps")));
    ASSERT_EQ(jobs.size(), 1u);
    const std::optional<Page_Geometry> geometry = Page_Geometry::of(jobs[0]);
    ASSERT_TRUE(geometry) << "the job lacks its paper geometry";
    // The pixel positions below are computed with the case's resolution, so a job made for another
    // one would have each check look in the wrong place.
    ASSERT_EQ(geometry->dpi, c.dpi);
    const Rendered_Page page = render_page(jobs[0], folder, c.dpi);
    ASSERT_TRUE(page.failure.empty()) << page.failure;
    for (const Check& check : expected.checks) {
        // Each corner goes from drawing units to millimetres on paper in place(), and from there
        // to a pixel of the rendered page through the job's own geometry.
        const Paper_Point a = place(c.placement, expected, *geometry, check.x0, check.y0);
        const Paper_Point b = place(c.placement, expected, *geometry, check.x1, check.y1);
        // An EXPECT on the verdict's text, so that one run reports all the entities that are
        // wrong, each with what was seen instead.
        EXPECT_EQ(verdict(check, page, geometry->rendered(a.x, a.y, c.dpi),
                          geometry->rendered(b.x, b.y, c.dpi)),
                  "")
            << check.what << " (" << check.kind << " " << check.x0 << ", " << check.y0 << ")";
    }
}

// One millimetre a unit, not turned, the origin at the lower-left corner: what True_Scale_Options
// ask for, and also what several layouts give by themselves.
const Placement True_Scale{.fitted = false};

// Centred at a true scale. Unlike a fitted placement, this one depends on mm_per_unit.
Placement centred(int rotation, double mm_per_unit = 1, Paper_Point offset = {0, 0}) {
    return {.fitted = false,
            .mm_per_unit = mm_per_unit,
            .rotation = rotation,
            .centred = true,
            .offset = offset};
}

// The limits of the clipped drawing.
constexpr std::array<double, 4> Limits = {20, 20, 80, 60};
const std::vector<std::string> True_Scale_Options = {"--scale", "1:1",      "--units",
                                                     "mm",      "--origin", "lower-left"};

// The placements are written by hand and not derived from the options. The window given as
// 75,55,25,25 is expected as 25,25 to 75,55, so its corners may come in either order. The cases
// with a layout come in two groups: first its stored settings alone, then the same drawings with
// an option that overrides one of them.
INSTANTIATE_TEST_SUITE_P(
    Drawings, Dxf_Page_Test,
    ::testing::Values(
        Dxf_Case{"entities", 300, True_Scale_Options, True_Scale},
        Dxf_Case{"entities", 600, True_Scale_Options, True_Scale},
        Dxf_Case{"entities",
                 600,
                 {"--scale", "1:1", "--rotate", "90", "--origin", "lower-right"},
                 {.fitted = false, .origin = Corner::lower_right, .rotation = 90}},
        Dxf_Case{"blocks", 300, True_Scale_Options, True_Scale},
        Dxf_Case{"blocks", 600, True_Scale_Options, True_Scale},
        Dxf_Case{"layers", 300, True_Scale_Options, True_Scale},
        Dxf_Case{"layers", 600, True_Scale_Options, True_Scale},
        Dxf_Case{"small", 300, {}, {}, "Small.DXF"},
        Dxf_Case{"small", 600, {"--rotate", "90"}, {.rotation = 90}},
        Dxf_Case{"small", 300, {"--rotate", "180"}, {.rotation = 180}},
        Dxf_Case{"small", 300, {"--rotate", "270", "--center"}, {.rotation = 270}},
        // 1:0.25: 4 mm a unit, which keeps the small drawing's 0.3 units beside
        // its line clear of the line's 1 mm.
        Dxf_Case{"small", 300, {"--scale", "1:0.25", "--center"}, centred(0, 4)},
        Dxf_Case{"small", 300, {"--rotate", "90", "--center", "--scale", "1:0.25"}, centred(90, 4)},
        Dxf_Case{
            "small", 300, {"--rotate", "180", "--center", "--scale", "1:0.25"}, centred(180, 4)},
        Dxf_Case{
            "small", 300, {"--rotate", "270", "--center", "--scale", "1:0.25"}, centred(270, 4)},
        Dxf_Case{
            "small",
            300,
            {"--rotate", "270", "--origin", "upper-left", "--scale", "1:0.25"},
            {.fitted = false, .mm_per_unit = 4, .origin = Corner::upper_left, .rotation = 270}},
        Dxf_Case{
            "small",
            300,
            {"--rotate", "180", "--origin", "upper-right", "--scale", "1:0.25"},
            {.fitted = false, .mm_per_unit = 4, .origin = Corner::upper_right, .rotation = 180}},
        Dxf_Case{"small",
                 300,
                 {"--scale", "1:0.25", "--center", "--offset", "-10,40"},
                 centred(0, 4, {-10, 40})},
        Dxf_Case{"small",
                 300,
                 {"--scale", "1:0.25", "--offset", "15.5,7"},
                 {.fitted = false, .mm_per_unit = 4, .offset = {15.5, 7}}},
        Dxf_Case{"clipped",
                 300,
                 {"--scale", "1:1", "--area", "limits"},
                 {.fitted = false, .area = Limits}},
        Dxf_Case{"clipped", 300, {"--area", "limits"}, {.area = Limits}},
        Dxf_Case{"clipped",
                 300,
                 {"--area", "window:75,55,25,25", "--scale", "1:1", "--rotate", "180", "--origin",
                  "upper-right"},
                 {.fitted = false,
                  .origin = Corner::upper_right,
                  .rotation = 180,
                  .area = std::array<double, 4>{25, 25, 75, 55}}},
        // 1:5.08 in inches: a drawing unit is 5 mm on paper.
        Dxf_Case{"small_below_left",
                 300,
                 {"--scale", "1:5.08", "--units", "in", "--origin", "upper-right"},
                 {.fitted = false, .mm_per_unit = 5, .origin = Corner::upper_right}},
        Dxf_Case{"skipped", 300, True_Scale_Options, True_Scale},
        // A layout plots at 1:1 in paper millimetres by default.
        Dxf_Case{"layouts", 300, {"--layout", "Detail"}, True_Scale},
        // Each stored setting of a layout places it where the options say nothing.
        Dxf_Case{
            "layout_offset", 300, {"--layout", "Sheet"}, {.fitted = false, .offset = {15, 25}}},
        Dxf_Case{"layout_centred", 300, {"--layout", "Sheet"}, centred(0)},
        Dxf_Case{"layout_turned_90",
                 300,
                 {"--layout", "Sheet"},
                 {.fitted = false, .origin = Corner::lower_right, .rotation = 90}},
        Dxf_Case{"layout_turned_180",
                 300,
                 {"--layout", "Sheet"},
                 {.fitted = false, .origin = Corner::upper_right, .rotation = 180}},
        Dxf_Case{"layout_turned_270",
                 600,
                 {"--layout", "Sheet"},
                 {.fitted = false, .origin = Corner::upper_left, .rotation = 270}},
        Dxf_Case{"layout_window",
                 300,
                 {"--layout", "Sheet"},
                 {.fitted = false, .area = std::array<double, 4>{10, 10, 100, 110}}},
        Dxf_Case{"layout_fitted", 300, {"--layout", "Sheet"}, {}},
        Dxf_Case{"layout_half", 300, {"--layout", "Sheet"}, {.fitted = false, .mm_per_unit = 0.5}},
        Dxf_Case{"layout_extents", 300, {"--layout", "Sheet"}, True_Scale},
        // The paper space's origin at the corner the margins leave, inside the printer's own of
        // 2.96 mm.
        Dxf_Case{"layout_margins",
                 300,
                 {"--layout", "Sheet"},
                 {.fitted = false, .offset = {20 - 2.96, 30 - 2.96}}},
        Dxf_Case{"layout_margins", 300, {"--layout", "Sheet", "--center"}, centred(0)},
        // The options win over what the layout stores.
        Dxf_Case{"layout_turned_90", 300, {"--layout", "Sheet", "--rotate", "0"}, True_Scale},
        Dxf_Case{"layout_offset",
                 300,
                 {"--layout", "Sheet", "--offset", "-5,10"},
                 {.fitted = false, .offset = {-5, 10}}},
        Dxf_Case{
            "layout_centred", 300, {"--layout", "Sheet", "--origin", "lower-left"}, True_Scale},
        Dxf_Case{"layout_fitted", 300, {"--layout", "Sheet", "--scale", "1:1"}, True_Scale},
        Dxf_Case{"layout_half", 300, {"--layout", "Sheet", "--scale", "1:1"}, True_Scale},
        Dxf_Case{"all_hidden", 300, True_Scale_Options, True_Scale},
        Dxf_Case{"gradients", 300, True_Scale_Options, True_Scale}),
    Printed_Case_Name());

TEST_F(Dxf_Plot_Test, LayoutListNamesEachLayoutWithItsPaperAndPlotsNothing) {
    const Finished_Program run = plot(300, drawing("layouts"), {"--layout", "list"});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    // The position of each name is kept to compare their order: "Plan" must come first, which an
    // alphabetical list would reverse.
    const std::size_t plan = run.out.find("\"Plan\": "), detail = run.out.find("\"Detail\": ");
    ASSERT_NE(plan, std::string::npos) << run.out;
    ASSERT_NE(detail, std::string::npos) << run.out;
    EXPECT_LT(plan, detail) << "in tab order: " << run.out;
    EXPECT_NE(run.out.find("420 x 297 mm, landscape"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("297 x 210 mm, landscape"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(path("page.ps")));
}

TEST_F(Dxf_Plot_Test, ALayoutsNameIsFoundWithoutRegardToCaseAndTheSummaryNamesIt) {
    // Asked for in capitals, while the summary must show the name as the drawing spells it.
    const Finished_Program run = plot(300, drawing("layouts"), {"--layout", "DETAIL"});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_NE(run.err.find("\nlayout:         \"Detail\" (paper space)\n"), std::string::npos)
        << run.err;
    // The configuration names a size here, so that size wins and the layout's paper is only
    // mentioned beside it. The searched text stops inside the brackets and leaves the rest of the
    // remark open.
    EXPECT_NE(
        run.err.find("                paper A4_Portrait_Papier_roul._(210.00_x_297.00_mm), the "
                     "configuration's (the layout's 297 x 210 mm"),
        std::string::npos)
        << run.err;
}

// The configuration names no size: the layout's paper is the plug-in's size of that paper, printed
// on as the paper tables of the plug-in say.
TEST_F(Dxf_Plot_Test, ALayoutsPaperAndMarginsAreTakenWhereTheConfigurationNamesNoSize) {
    const struct {
        std::string drawing, layout;
        std::string media;
        std::vector<std::string> lines;
        // The printable area, not the paper: for A3 the width is 420 - 414.11 = 5.89 mm less than
        // the sheet's.
        double width_mm, length_mm;
    } cases[] = {
        {"layouts",
         "Plan",
         "A3_Paysage_Papier_roul._(420.00_x_297.00_mm)",
         {"paper A3_Paysage_Papier_roul._(420.00_x_297.00_mm), the layout's 420 x 297 mm"},
         414.11,
         291.08},
        {"layout_margins",
         "Sheet",
         "A4_Portrait_Papier_roul._(210.00_x_297.00_mm)",
         {"paper A4_Portrait_Papier_roul._(210.00_x_297.00_mm), the layout's 210 x 297 mm",
          "margins 20,30,15,25 mm, the layout's\n"},
         204.05,
         291.08},
    };
    for (const auto& c : cases) {
        const std::string file = path("no_size.cfg");
        std::ofstream(file) << "resolution = 300\ncolor_system = true_color\nplot_file = page.ps\n";
        // Calls the program directly, because plot() always uses a configuration that names a
        // size.
        const Finished_Program run =
            run_program({App + "/hdiplot", "--language", "fr-FR", "plot", Plugin, file,
                         drawing(c.drawing), "--layout", c.layout},
                        folder);
        ASSERT_EQ(run.exit_status, 0) << describe(run);
        EXPECT_NE(run.err.find("\nmedia:          P0, " + c.media + "\n"), std::string::npos)
            << run.err;
        for (const std::string& line : c.lines)
            EXPECT_NE(run.err.find("                " + line), std::string::npos) << run.err;
        const std::vector<std::string> jobs = split_jobs(file_text(path("page.ps")));
        // Both passes write the same page.ps, so a single job also shows that the second plot
        // replaced the first and was not added to it.
        ASSERT_EQ(jobs.size(), 1u);
        const std::optional<Page_Geometry> geometry = Page_Geometry::of(jobs[0]);
        ASSERT_TRUE(geometry);
        // At 300 dpi a pixel is 25.4 / 300 = 0.085 mm, so the tolerance allows for a rounding of
        // about one pixel.
        EXPECT_NEAR(geometry->width_mm(), c.width_mm, 0.1) << c.drawing;
        EXPECT_NEAR(geometry->length_mm(), c.length_mm, 0.1) << c.drawing;
    }
}

TEST_F(Dxf_Plot_Test, TheSummarySaysOfEachLayoutSettingWhetherTheLayoutOrAnOptionGaveIt) {
    // Each line ends with its source: "the layout's", or the name of the option that overrode it.
    // Settings that are stored but have no effect must be named too, with the reason.
    const struct {
        std::string drawing;
        std::vector<std::string> options;
        std::string line;
    } cases[] = {
        {"layout_turned_90", {}, "rotation 90, the layout's"},
        {"layout_turned_90", {"--rotate", "180"}, "rotation 180, --rotate"},
        {"layout_offset", {}, "offset 15,25 mm, the layout's"},
        {"layout_centred",
         {},
         "offset 40,60 mm not applied: the layout's centring places the plot"},
        {"layout_fitted", {}, "scaled to fit in mm, the layout's"},
        {"layout_half", {"--scale", "1:4"}, "scale 1:4 in mm, --scale"},
        {"layout_window", {}, "plot area window, the layout's"},
        {"layout_margins",
         {"--center"},
         "margins 20,30,15,25 mm, the layout's; not applied: the plot is centred or turned"},
        {"layout_margins",
         {"--area", "window:0,0,150,150"},
         "margins 20,30,15,25 mm, the layout's; not applied: the plot area is placed by its own "
         "corner"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> options = {"--layout", "Sheet"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const Finished_Program run = plot(300, drawing(c.drawing), options);
        ASSERT_EQ(run.exit_status, 0) << describe(run);
        // The indentation before and the line break after make this match a complete detail line,
        // so text added behind the source would fail.
        EXPECT_NE(run.err.find("                " + c.line + "\n"), std::string::npos)
            << c.drawing << ": " << run.err;
    }
}

TEST_F(Dxf_Plot_Test, ALayoutTheDrawingLacksIsRefusedWithItsLayouts) {
    const std::string dxf = drawing("layouts");
    // Two letters are swapped on purpose, close enough to "Detail" for the message to suggest it.
    const Finished_Program run = plot(300, dxf, {"--layout", "Detial"});
    EXPECT_EQ(run.exit_status, 2) << describe(run);
    EXPECT_NE(run.err.find("--layout: " + dxf +
                           " has no layout \"Detial\" (its layouts: "
                           "\"Plan\", \"Detail\"); did you mean "
                           "\"Detail\"?"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(path("page.ps")));
}

// A plain function pointer is enough, since the lambdas given below capture nothing; what they
// need comes through the fixture they are handed.
struct Refused_Case {
    std::string what;
    // Makes the drawing in the test's folder and returns its path.
    std::string (*make)(const Dxf_Plot_Test& test);
    // The message names one of these, when there are any.
    std::vector<std::string> names;
};

void PrintTo(const Refused_Case& c, std::ostream* out) {
    *out << c.what;
}

class Dxf_Refused_Test : public Dxf_Plot_Test,
                         public ::testing::WithParamInterface<Refused_Case> {};

TEST_P(Dxf_Refused_Test, IsWrongInputAndNothingIsPlotted) {
    const Refused_Case& c = GetParam();
    const std::string dxf = c.make(*this);
    const Finished_Program run = plot(300, dxf, {});
    // A block that leads back to itself could keep the program expanding it forever, so a run that
    // had to be stopped is told apart from a refusal.
    EXPECT_FALSE(run.timed_out) << describe(run);
    EXPECT_EQ(run.exit_status, 2) << describe(run);
    // The message must name the drawing by the path it was given, followed by what is wrong.
    EXPECT_NE(run.err.find(dxf + ": "), std::string::npos) << describe(run);
    if (!c.names.empty()) {
        // One name is enough: a loop through two blocks can be reported at either of them.
        EXPECT_TRUE(std::any_of(c.names.begin(), c.names.end(), [&](const std::string& name) {
            return run.err.find(name) != std::string::npos;
        })) << describe(run);
    }
    EXPECT_FALSE(std::filesystem::exists(path("page.ps")));
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, Dxf_Refused_Test,
    ::testing::Values(
        Refused_Case{"a block that inserts itself through another",
                     [](const Dxf_Plot_Test& test) { return test.drawing("self_insert"); },
                     {"Loop_A", "Loop_B"}},
        Refused_Case{"a drawing cut in the middle of its entities",
                     [](const Dxf_Plot_Test& test) {
                         const std::string whole = file_text(test.drawing("entities"));
                         const std::string cut = test.path("cut.dxf");
                         // Keeps 2000 characters from the first "ENTITIES" on, so the file stops
                         // without its closing records. It gets a name of its own and leaves the
                         // generated drawing whole.
                         std::ofstream(cut) << whole.substr(0, whole.find("ENTITIES") + 2000);
                         return cut;
                     },
                     {}},
        Refused_Case{"a text that is no DXF",
                     [](const Dxf_Plot_Test& test) {
                         const std::string file = test.path("letter.dxf");
                         std::ofstream(file) << "Dear reader,\nthis is no drawing.\n";
                         return file;
                     },
                     {"line 1: "}},
        Refused_Case{"a line that ends at no number",
                     [](const Dxf_Plot_Test& test) {
                         const std::string file = test.path("nan.dxf");
                         // The expected message counts these lines: "LINE" is the 6th, and the
                         // "nan" behind group code 11, the x of the end point, is the 12th. Adding
                         // or removing a line here shifts both numbers.
                         std::ofstream(file) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n"
                                                "11\nnan\n21\n0\n0\nENDSEC\n0\nEOF\n";
                         return file;
                     },
                     {"line 12: the \"LINE\" from line 6 holds \"nan\""}}),
    Printed_Case_Name());

TEST_F(Dxf_Plot_Test, WhatRunsOffTheSheetIsWarnedOfWithHowFarAndOnWhichSide) {
    // Moved 15 mm left from the printable area's lower-left corner, the small drawing's left
    // 15 mm are beyond its edge (less the half pixel the edge pixel covers).
    const Finished_Program run =
        plot(300, drawing("small"), {"--scale", "1:1", "--offset", "-15,0"});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    // Both streams are joined, so the test does not depend on which of them carries the warning.
    const std::string said = run.out + run.err;
    EXPECT_NE(said.find("hdiplot: warning: the drawing runs 15.0 mm to the left of the printable "
                        "area\n"),
              std::string::npos)
        << said;
    // The search goes on just behind the start of the first warning, so a second one about another
    // side would be found. The drawing leaves the area on the left alone.
    EXPECT_EQ(said.find("warning: the drawing runs", said.find("warning:") + 1), std::string::npos)
        << said;
    EXPECT_TRUE(std::filesystem::exists(path("page.ps")));
    // Within the sheet, nothing is said.
    const Finished_Program within = plot(300, drawing("small"), {"--scale", "1:1"});
    ASSERT_EQ(within.exit_status, 0) << describe(within);
    EXPECT_EQ((within.out + within.err).find("warning"), std::string::npos) << describe(within);
}

TEST_F(Dxf_Plot_Test, APlacementThatPutsNothingOnTheSheetIsRefused) {
    // The drawing's (0, 0) at the upper-right corner: all of it beyond the corner.
    const std::string dxf = drawing("small");
    // Not turned, the drawing extends right and up from its origin, so from this corner it leaves
    // the sheet on two sides. The message must name both; the distances themselves are left open.
    const Finished_Program run = plot(300, dxf, {"--scale", "1:2", "--origin", "upper-right"});
    EXPECT_EQ(run.exit_status, 2) << describe(run);
    EXPECT_NE(run.err.find("hdiplot: " + dxf +
                           ": nothing of the drawing falls on the printable area as it is "
                           "placed: it runs "),
              std::string::npos)
        << describe(run);
    EXPECT_NE(run.err.find(" mm to the right of and "), std::string::npos) << describe(run);
    EXPECT_NE(run.err.find(" mm above it\n"), std::string::npos) << describe(run);
    EXPECT_FALSE(std::filesystem::exists(path("page.ps")));
}

TEST_F(Dxf_Plot_Test, TheSummaryNamesThePlacement) {
    // At 1:0.5 the window of 50 x 30 units takes 100 x 60 mm, which the quarter turn makes 60 wide
    // and 100 high. That fits on the A4 sheet even with the offset, so the run succeeds.
    const Finished_Program run = plot(300, drawing("clipped"),
                                      {"--scale", "1:0.5", "--center", "--rotate", "90", "--offset",
                                       "5,-2.5", "--area", "window:25,25,75,55"});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    const std::string said = run.out + run.err;
    for (const std::string line :
         {"plot area:      window 25,25 to 75,55 (drawing units)\n", "scale:          1:0.5\n",
          "rotation:       90 degrees counter-clockwise\n",
          "offset:         5,-2.5 mm from the centre of the printable area\n",
          "units:          mm (the drawing's $INSUNITS 4)\n"})
        EXPECT_NE(said.find(line), std::string::npos) << line << said;
    // Without options the drawing is fitted, centred and not turned. The ratio after "1:" depends
    // on the drawing's size and is not checked.
    const Finished_Program fitted = plot(300, drawing("small"), {});
    ASSERT_EQ(fitted.exit_status, 0) << describe(fitted);
    for (const std::string line :
         {"scale:          fitted, 1:", "rotation:       none\n",
          "offset:         0,0 mm from the centre of the printable area\n"})
        EXPECT_NE((fitted.out + fitted.err).find(line), std::string::npos) << line << fitted.err;
}

} // namespace
