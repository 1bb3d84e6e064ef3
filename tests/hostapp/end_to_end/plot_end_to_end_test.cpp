// hdiplot plot end to end: the built application folders run the plug-ins on the known drawing,
// and what reaches the plot output (a file, a port mapped to a file or to a listener on
// 127.0.0.1) is taken apart into PostScript jobs and rendered back by Ghostscript.
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

#include "../../platform_device/tcp_listener.h"
#include "known_drawing.h"
#include "support/child_process.h"
#include "support/postscript_output.h"
#include "test_case_name.h"

namespace {

const std::filesystem::path Examples = ORVAN_EXAMPLES_DIR;
const std::string Known_Drawing = (Examples / "known_drawing.plot").string();
// At 36 dpi a pixel is about 0.71 mm wide. The smallest areas looked up are the picture quadrants
// at 600 dpi, 480 * 25.4 / 600 / 2 = 10.16 mm or some 14 pixels a side, so a centre lies about 7
// pixels from the nearest edge. A lower value brings the looked-up pixels closer to the blurred
// edges.
constexpr int Render_Dpi = 36;

// One built plug-in and what a run of it needs: the name is the plug-in's file name without .hdi,
// the version picks the application folder, the language goes to --language, and a4_roll is the
// media name in that language, written unchanged into the size line of the configuration.
struct Build {
    std::string name;
    int version;
    std::string language;
    std::string a4_roll;
};

const Build French_14{"ORVAN_LW80R62K_fr18_32_14", 14, "fr-FR",
                      "A4_Portrait_Papier_roul._(210.00_x_297.00_mm)"};
const Build Korean_15{"ORVAN_LW80R62K_ko19_32_15", 15, "ko-KR",
                      "A4_롤_용지(세로)_(210.00_x_297.00_mm)"};

// French_14 gives the folder app14 below the build directory, Korean_15 gives app15. Both hdiplot
// itself and its drv folder with the plug-in are looked for there.
std::string app_folder(const Build& build) {
    return std::string(ORVAN_BUILD_DIR) + "/app" + std::to_string(build.version);
}

// The values that choose how a page is printed. They serve twice: entry_lines writes them into the
// configuration, and the checks take their expectations from them, the resolution for known_places
// and the colour system and grey flag for mismatch.
struct Entry {
    std::string color_system;
    bool grey;
    int dpi;
};

// Each of the three lines ends with a newline, so callers can append further configuration lines
// directly. The names and the spelling of true and false are those of the configuration file.
std::string entry_lines(const Entry& entry) {
    return "resolution = " + std::to_string(entry.dpi) + "\ncolor_system = " + entry.color_system +
           "\ngrey = " + (entry.grey ? "true" : "false") + "\n";
}

const Entry True_Colour_300{"true_color", false, 300};

class Plot_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X in place, so this has to be a writable
        // array and not a pointer to a literal. A failure ends SetUp, and GoogleTest then skips
        // the test body.
        char pattern[] = "/tmp/hdiplot_e2e_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    // An A4 portrait roll configuration with the given entry and further lines.
    std::string configuration(const Build& build, const Entry& entry,
                              const std::string& more = "") const {
        const std::string file = path("plot.cfg");
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is handed to a program. Opening truncates: a second call within a test replaces
        // the first configuration, which is how the cancel test goes from one copy to three.
        std::ofstream(file) << "source = P0\nsize = " << build.a4_roll << "\n"
                            << entry_lines(entry) << more;
        return file;
    }

    // Runs one plot of the known drawing and returns once the program is over. Tests that must act
    // while hdiplot is running, or run several at once, build the same command line themselves for
    // a Child_Process.
    Finished_Program plot(const Build& build, const std::string& config,
                          const std::vector<std::string>& options = {},
                          const std::vector<std::string>& environment = {}) const {
        std::vector<std::string> arguments = {app_folder(build) + "/hdiplot",
                                              "--language",
                                              build.language,
                                              "plot",
                                              app_folder(build) + "/drv/" + build.name + ".hdi",
                                              config,
                                              Known_Drawing};
        // The options follow the three paths, so the program has to accept options after its
        // positional arguments.
        arguments.insert(arguments.end(), options.begin(), options.end());
        return run_program(arguments, folder, environment);
    }

    std::string folder;
};

// Takes the number that hdiplot prints on stderr under --count-cancel-queries; stoll skips leading
// blanks and stops at the first character that is no digit. Without the label the result is -1,
// which the cancel test catches because its drawing count then is not positive.
long long cancel_queries(const Finished_Program& run) {
    const std::string label = "cancel queries: ";
    const std::size_t at = run.err.find(label);
    return at == std::string::npos ? -1 : std::stoll(run.err.substr(at + label.size()));
}

// Both bounds count as near: with a tolerance of 40, 215 still passes for 255 and 214 does not.
bool near(int a, int b, int tolerance) {
    return a >= b - tolerance && a <= b + tolerance;
}

// What a place shows in the entry's colour system; a grey entry prints some grey, as dark as
// black for black.
std::string mismatch(const Entry& entry, const Known_Place& place, const Rgb& seen) {
    // The drawing uses only 0 and 255 in each channel. With 40 the accepted ranges are 0 to 40 and
    // 215 to 255, so rendering may shift a value a little without one pure colour passing for
    // another. A tolerance of 128 or more would let the ranges meet.
    constexpr int Tolerance = 40;
    const std::string got = std::to_string(seen.red) + "," + std::to_string(seen.green) + "," +
                            std::to_string(seen.blue);
    const Rgb& drawn = place.drawn;
    const bool black = drawn.red == 0 && drawn.green == 0 && drawn.blue == 0;
    const bool white = drawn.red == 255 && drawn.green == 255 && drawn.blue == 255;
    // The bitonal expectation is kept apart from the drawn colour because it depends on the kind
    // of object: magenta prints black in the pixel image and stays white in the shared image.
    const Rgb wanted = entry.color_system == "bitonal" ? place.on_bitonal : drawn;
    // The exact grey of a colour isn't fixed here: the neighbouring channels may differ by 12 at
    // most, and red must be below 250 so that blank paper doesn't pass. For example 120,125,118 is
    // accepted and 255,255,255 is refused. Black and white places go on to the exact comparison
    // below, grey entry or not.
    if (entry.grey && !black && !white) {
        const bool grey = near(seen.red, seen.green, 12) && near(seen.green, seen.blue, 12);
        return grey && seen.red < 250 ? "" : "expected a grey, found " + got;
    }
    // An empty result means a match. Callers compare it with "" so that a failure shows the wanted
    // and the found colour instead of a bare false.
    if (near(seen.red, wanted.red, Tolerance) && near(seen.green, wanted.green, Tolerance) &&
        near(seen.blue, wanted.blue, Tolerance))
        return "";
    return "expected " + std::to_string(wanted.red) + "," + std::to_string(wanted.green) + "," +
           std::to_string(wanted.blue) + ", found " + got;
}

struct Colour_Case {
    Build build;
    Entry entry;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Colour_Case. A case prints as "fr-FR 14 indexed grey 600 dpi"; the words for language,
// version, system, grey and resolution together keep the cases distinct.
void PrintTo(const Colour_Case& c, std::ostream* out) {
    *out << c.build.language << " " << c.build.version << " " << c.entry.color_system
         << (c.entry.grey ? " grey " : " ") << c.entry.dpi << " dpi";
}

// Plot_Test already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base. The other parameterised
// fixtures are built the same way.
class Colour_Test : public Plot_Test, public ::testing::WithParamInterface<Colour_Case> {};

// Goes from the printed job back to the drawing: plot to a file, check that it holds one complete
// job, read the paper geometry out of that job, let it be rendered, then look up each known place
// on the rendered page.
TEST_P(Colour_Test, TheRenderedPageHasTheDrawnColoursAtTheirPlaces) {
    const Colour_Case& c = GetParam();
    const Finished_Program run =
        plot(c.build, configuration(c.build, c.entry, "plot_file = page.ps\n"));
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    const std::vector<std::string> jobs = split_jobs(file_text(path("page.ps")));
    // An assertion and not an expectation, since jobs[0] is read from here on and an empty output
    // would otherwise be indexed.
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_TRUE(ends_job(jobs[0]));
    // record_field returns an optional, and an empty optional is unequal to any number, so a job
    // that lacks the record fails here as well as one with a wrong resolution.
    EXPECT_EQ(record_field(jobs[0], "Job_Settings", 12), c.entry.dpi);
    // This field is 0 for a page printed to its end; the cancel tests expect 1 in it for an
    // abandoned page.
    EXPECT_EQ(record_field(jobs[0], "Page_End", 4), 0);
    const std::optional<Page_Geometry> geometry = Page_Geometry::of(jobs[0]);
    ASSERT_TRUE(geometry) << "the job lacks its paper geometry";
    const Rendered_Page page = render_page(jobs[0], folder, Render_Dpi);
    ASSERT_TRUE(page.failure.empty()) << page.failure;
    // The places depend on the resolution of the plot, not on that of the rendering. The pictures
    // measure 40.64 mm a side at 300 dpi and 20.32 mm at 600 dpi, so the centre of "image cyan" is
    // at 90.16, 169.84 mm in the first case and at 85.08, 174.92 mm in the second.
    for (const Known_Place& place : known_places(c.entry.dpi)) {
        // The resolution given here must be the one the page was rendered with, or the millimetres
        // land on other pixels. The expectation below doesn't stop the loop, so one run tells of
        // all the places that are wrong.
        const auto [x, y] = geometry->rendered(place.x_mm, place.y_mm, Render_Dpi);
        EXPECT_EQ(mismatch(c.entry, place, page.at(x, y)), "")
            << place.what << " at " << x << ", " << y;
    }
}

// The French build covers the three colour systems at both resolutions, with two grey entries; the
// Korean build adds two samples. No bitonal entry is grey: for such a case mismatch would ask for
// grey at the coloured places and not look at on_bitonal.
INSTANTIATE_TEST_SUITE_P(Systems, Colour_Test,
                         ::testing::Values(Colour_Case{French_14, {"true_color", false, 300}},
                                           Colour_Case{French_14, {"true_color", false, 600}},
                                           Colour_Case{French_14, {"indexed", false, 300}},
                                           Colour_Case{French_14, {"indexed", false, 600}},
                                           Colour_Case{French_14, {"bitonal", false, 300}},
                                           Colour_Case{French_14, {"bitonal", false, 600}},
                                           Colour_Case{French_14, {"true_color", true, 300}},
                                           Colour_Case{French_14, {"indexed", true, 600}},
                                           Colour_Case{Korean_15, {"true_color", false, 600}},
                                           Colour_Case{Korean_15, {"indexed", false, 300}}),
                         Printed_Case_Name());

// The parameter is the colour system, used both as text in the configuration and as the entry that
// mismatch judges by.
class Substitution_Test : public Plot_Test, public ::testing::WithParamInterface<std::string> {};

// The example's rule turns black raster image pixels red; black vectors and the shared image,
// which is never converted, stay black. On an indexed page red is a colour of the palette, so the
// black palette index keeps its colour for the vectors.
TEST_P(Substitution_Test, BlackImagePixelsPrintRedAndEverythingElseAsDrawn) {
    std::string text = file_text((Examples / "a4_roll_300_black_prints_red.cfg").string());
    const std::string true_colour = "color_system = true_color";
    // The example file must contain exactly "color_system = true_color". If it doesn't, find
    // returns npos and replace throws std::out_of_range, so a changed example fails the test
    // instead of being plotted in the wrong system.
    text.replace(text.find(true_colour), true_colour.size(), "color_system = " + GetParam());
    std::ofstream(path("plot.cfg")) << text;
    const Finished_Program run = plot(French_14, path("plot.cfg"), {"--output", "page.ps"});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    const std::vector<std::string> jobs = split_jobs(file_text(path("page.ps")));
    ASSERT_EQ(jobs.size(), 1u);
    const std::optional<Page_Geometry> geometry = Page_Geometry::of(jobs[0]);
    ASSERT_TRUE(geometry) << "the job lacks its paper geometry";
    const Rendered_Page page = render_page(jobs[0], folder, Render_Dpi);
    ASSERT_TRUE(page.failure.empty()) << page.failure;
    // This entry only describes the run for the checks; the plot itself takes its values from the
    // example file. The two have to agree on 300 dpi and no grey, or the picture places and
    // expected colours are wrong.
    const Entry entry{GetParam(), false, 300};
    for (Known_Place place : known_places(entry.dpi)) {
        // The place is a copy, so its expected colour can be changed here. The match is on the
        // full name: "shared image black" and "black square" keep black. on_bitonal can stay as it
        // is because neither parameter is bitonal.
        if (place.what == "image black")
            place.drawn = {255, 0, 0};
        const auto [x, y] = geometry->rendered(place.x_mm, place.y_mm, Render_Dpi);
        EXPECT_EQ(mismatch(entry, place, page.at(x, y)), "")
            << place.what << " at " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, Substitution_Test, ::testing::Values("true_color", "indexed"),
                         Printed_Case_Name());

enum class Destination { plot_file, port_to_file, port_to_listener };

struct Copies_Case {
    int copies;
    Destination destination;
};

void PrintTo(const Copies_Case& c, std::ostream* out) {
    // Indexed by the value of the enumerator, so the names must stand in the order of Destination.
    // An enumerator added without a name would read past the end of the array.
    static const char* const Names[] = {"plot file", "port to a file", "port to a listener"};
    *out << c.copies << " copies to a " << Names[static_cast<int>(c.destination)];
}

class Copies_Test : public Plot_Test, public ::testing::WithParamInterface<Copies_Case> {};

// Further copies go to a device only: a plot file gets one.
TEST_P(Copies_Test, EveryCopyIsTheSameWholeJob) {
    const Copies_Case& c = GetParam();
    // Created for every case, though only the listener cases connect to it. It has to exist before
    // the options are built, which take its destination, and to live until its received bytes have
    // been read after the run.
    Tcp_Listener listener;
    std::string more = "copies = " + std::to_string(c.copies) + "\n";
    std::vector<std::string> options;
    if (c.destination == Destination::plot_file) {
        more += "plot_file = copies.ps\n";
    } else {
        more += "port = LPT1\n";
        // Maps the port name of the configuration to where the bytes really go, for example
        // LPT1=file: followed by the path of copies.ps. The configuration is the same for both
        // kinds of port; only this option differs.
        options = {"--port-map", "LPT1=" + (c.destination == Destination::port_to_file
                                                ? "file:" + path("copies.ps")
                                                : listener.destination())};
    }
    const Finished_Program run =
        plot(French_14, configuration(French_14, True_Colour_300, more), options);
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    const std::string output =
        c.destination == Destination::port_to_listener
            ? std::string(listener.received().begin(), listener.received().end())
            : file_text(path("copies.ps"));
    // A plot file holds one job whatever was asked for, and the summary on stderr has to say so.
    // Three copies to a plot file give "1 (3 asked for; a plot file holds one)"; one copy to a
    // plot file gives plain "1", as expected and asked for are equal, and three copies to a port
    // give "3".
    const int expected = c.destination == Destination::plot_file ? 1 : c.copies;
    const std::string summary = expected == c.copies ? std::to_string(c.copies)
                                                     : "1 (" + std::to_string(c.copies) +
                                                           " asked for; a plot file holds one)";
    EXPECT_NE(run.err.find("copies:         " + summary + "\n"), std::string::npos) << run.err;
    // Counted in the raw output, independently of split_jobs, so that a stray start or end marker
    // shows up even if the splitting would hide it.
    EXPECT_EQ(occurrences(output, "%!PS"), expected);
    EXPECT_EQ(occurrences(output, "%%EOF"), expected);
    const std::vector<std::string> jobs = split_jobs(output);
    ASSERT_EQ(jobs.size(), static_cast<std::size_t>(expected));
    for (const std::string& job : jobs) {
        // Compared as a bool: EXPECT_EQ would print two whole jobs, binary data included, when a
        // copy differs.
        EXPECT_TRUE(job == jobs[0]) << "a copy differs from the first";
        EXPECT_TRUE(ends_job(job));
        EXPECT_EQ(record_field(job, "Page_End", 4), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Destinations, Copies_Test,
                         ::testing::Values(Copies_Case{1, Destination::plot_file},
                                           Copies_Case{2, Destination::plot_file},
                                           Copies_Case{3, Destination::plot_file},
                                           Copies_Case{1, Destination::port_to_file},
                                           Copies_Case{2, Destination::port_to_file},
                                           Copies_Case{3, Destination::port_to_file},
                                           Copies_Case{1, Destination::port_to_listener},
                                           Copies_Case{2, Destination::port_to_listener},
                                           Copies_Case{3, Destination::port_to_listener}),
                         Printed_Case_Name());

// A port is one printer: jobs sent to it at once print one after the other, and its file holds
// every job's copies.
TEST_F(Plot_Test, JobsAtOnceToOnePortAllReachItsFile) {
    const std::string config =
        configuration(French_14, True_Colour_300, "copies = 3\nport = LPT1\n");
    // Held by pointer, so that growth of the vector moves only pointers and no running
    // Child_Process.
    std::vector<std::unique_ptr<Child_Process>> jobs;
    for (int i = 0; i < 3; ++i)
        jobs.push_back(std::make_unique<Child_Process>(
            std::vector<std::string>{
                app_folder(French_14) + "/hdiplot", "--language", "fr-FR", "plot",
                app_folder(French_14) + "/drv/" + French_14.name + ".hdi", config, Known_Drawing,
                "--port-map", "LPT1=file:" + path("lpt1.prn")},
            folder));
    // Waiting starts only after all three processes were started. With the wait inside the first
    // loop the jobs would run one after the other and the test would say nothing about a shared
    // port.
    for (auto& job : jobs) {
        const Finished_Program run = job->wait(120);
        EXPECT_EQ(run.exit_status, 0) << describe(run);
    }
    const std::vector<std::string> copies = split_jobs(file_text(path("lpt1.prn")));
    // Three processes with three copies each make nine jobs. A job that another one broke into
    // would change this count or fail the end check below.
    EXPECT_EQ(copies.size(), 9u);
    for (const std::string& copy : copies)
        EXPECT_TRUE(ends_job(copy)) << "a job cut by another";
}

// Reads the row count that the job itself carries in a comment line; stoll stops at the line's
// end. The cancel test needs it to tell the queries of the page's rows from those asked before
// them.
std::optional<long long> page_rows(const std::string& job) {
    const std::string label = "%%ORVAN-Page_Rows: ";
    const std::size_t at = job.find(label);
    if (at == std::string::npos)
        return std::nullopt;
    return std::stoll(job.substr(at + label.size()));
}

// The moment of the cancel, as the number of cancel queries answered before it. The drawing and
// the start of the page ask `drawing` times; then every row of the first pass asks once.
using Cancel_Moment = long long (*)(long long drawing, long long rows);

struct Cancel_Case {
    std::string when;
    // A plain function pointer, so the lambdas of the cases can't capture anything: whatever a
    // moment depends on has to come in through the two arguments.
    Cancel_Moment moment;
    // Jobs begun in the output; whether the first one's page was abandoned.
    int jobs;
    // Looked at only when at least one job has begun. In the replay case it is false, because the
    // first job is complete and the cancel hits the second.
    bool abandoned;
};

void PrintTo(const Cancel_Case& c, std::ostream* out) {
    *out << "cancelled " << c.when;
}

class Cancel_Test : public Plot_Test, public ::testing::WithParamInterface<Cancel_Case> {};

// Plots twice. The first run goes to its end and counts the cancel queries, which gives the
// numbers to place the cancel by; the second run is cancelled at the moment worked out from them.
// So the cases don't depend on a fixed count of queries for the drawing.
TEST_P(Cancel_Test, TheOutputEndsTheJobAndNoFurtherCopyFollows) {
    const Cancel_Case& c = GetParam();
    const std::vector<std::string> port = {"--port-map", "LPT1=file:" + path("cancel.ps")};
    std::vector<std::string> counted = port;
    counted.push_back("--count-cancel-queries");
    // This run asks for no copies. Replaying a copy asks cancel queries too, as the last case
    // relies on, and these would be counted into the drawing's share below.
    const Finished_Program whole =
        plot(French_14, configuration(French_14, True_Colour_300, "port = LPT1\n"), counted);
    ASSERT_EQ(whole.exit_status, 0) << describe(whole);
    const std::optional<long long> rows = page_rows(file_text(path("cancel.ps")));
    ASSERT_TRUE(rows);
    // Each row asks once, so what remains after taking off the rows belongs to the drawing and the
    // start of the page. With 1050 queries and 1000 rows, for example, that is 50.
    const long long drawing = cancel_queries(whole) - *rows;
    ASSERT_GT(drawing, 0) << describe(whole);
    // The port's file keeps every job it is sent: the cancelled one is looked at alone.
    std::filesystem::remove(path("cancel.ps"));

    std::vector<std::string> options = port;
    options.insert(options.end(), {"--cancel-after", std::to_string(c.moment(drawing, *rows))});
    // Three copies are asked for, so a plot that went on after the cancel would show as more jobs
    // than the case expects.
    const Finished_Program run = plot(
        French_14, configuration(French_14, True_Colour_300, "copies = 3\nport = LPT1\n"), options);
    // A cancel through a query ends with 1; a plot interrupted by a signal ends with 128 plus the
    // signal's number.
    EXPECT_EQ(run.exit_status, 1) << describe(run);
    EXPECT_NE(run.err.find("hdiplot: plot cancelled"), std::string::npos) << describe(run);

    const std::string output = file_text(path("cancel.ps"));
    const std::vector<std::string> jobs = split_jobs(output);
    ASSERT_EQ(jobs.size(), static_cast<std::size_t>(c.jobs)) << c.when;
    EXPECT_EQ(occurrences(output, "%%EOF"), c.jobs) << c.when;
    for (const std::string& job : jobs)
        EXPECT_TRUE(ends_job(job)) << c.when;
    // A cancel at the first query leaves no job at all, so there is no first job to index.
    if (c.jobs > 0) {
        EXPECT_EQ(record_field(jobs[0], "Page_End", 4), c.abandoned ? 1 : 0) << c.when;
    }
    // The cut copy still has to be a properly ended job, as checked above, yet shorter than the
    // complete first one. Both together show that the replay was stopped and then closed, not run
    // through.
    if (c.jobs > 1) {
        EXPECT_LT(jobs[1].size(), jobs[0].size()) << "the replayed copy was not cut short";
    }
}

// Taking 50 queries for the drawing and 1000 rows as an example, the cancel comes after 0, 60,
// 550, 1030 and 1060 queries. Only the last lies beyond the 1050 of the first copy, so it is the
// only one with two jobs and a first page that isn't abandoned.
INSTANTIATE_TEST_SUITE_P(
    Moments, Cancel_Test,
    ::testing::Values(
        Cancel_Case{"at the first query, while drawing", [](long long, long long) { return 0LL; },
                    0, false},
        Cancel_Case{"before the first band",
                    [](long long drawing, long long) { return drawing + 10; }, 1, true},
        Cancel_Case{"in the middle of the page",
                    [](long long drawing, long long rows) { return drawing + rows / 2; }, 1, true},
        Cancel_Case{"on the last band",
                    [](long long drawing, long long rows) { return drawing + rows - 20; }, 1, true},
        Cancel_Case{"while a further copy is replayed",
                    [](long long drawing, long long rows) { return drawing + rows + 10; }, 2,
                    false}),
    Printed_Case_Name());

// The failure text goes into ORVAN_MAKER_FAIL: the name of a render module call, a colon and the
// code it returns, in some cases followed by @ and a number. The message is the one expected for
// that code in the language of the build.
struct Module_Failure_Case {
    Build build;
    std::string failure;
    std::string message;
};

void PrintTo(const Module_Failure_Case& c, std::ostream* out) {
    *out << c.build.language << " " << c.build.version << " " << c.failure;
}

class Module_Failure_Test : public Plot_Test,
                            public ::testing::WithParamInterface<Module_Failure_Case> {};

TEST_P(Module_Failure_Test, TheModuleMessageIsReportedAndTheNextPlotWorks) {
    const Module_Failure_Case& c = GetParam();
    const std::string config = configuration(c.build, True_Colour_300, "plot_file = page.ps\n");
    // The variable is set for this run alone. The next plot uses the same configuration and folder
    // without it, so it shows that the failed run left nothing behind that hinders another.
    const Finished_Program failed = plot(c.build, config, {}, {"ORVAN_MAKER_FAIL=" + c.failure});
    EXPECT_EQ(failed.exit_status, 1) << describe(failed);
    // Each line is searched for on its own, so other lines may stand between them. The id and the
    // location are the same whichever module call failed; only the detail line tells the failures
    // apart.
    for (const std::string& line :
         {std::string("  id:       104\n"), std::string("  location: RASTER_Driver::end_picture\n"),
          "  detail:   " + c.message + "\n"})
        EXPECT_NE(failed.err.find(line), std::string::npos) << line << describe(failed);

    const Finished_Program next = plot(c.build, config);
    ASSERT_EQ(next.exit_status, 0) << describe(next);
    const std::vector<std::string> jobs = split_jobs(file_text(path("page.ps")));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(ends_job(jobs[0]));
}

// A message is compared up to the end of its line, so the blank at the end of the Korean text for
// -3 is part of the expectation and must not be trimmed.
INSTANTIATE_TEST_SUITE_P(
    Calls, Module_Failure_Test,
    ::testing::Values(
        Module_Failure_Case{French_14, "InitJob:-3", "Autre erreur"},
        Module_Failure_Case{French_14, "InitPage:-2", "Violation de la procédure d'appel API"},
        Module_Failure_Case{French_14, "BandOut:-15@2", "Erreur du spouleur"},
        Module_Failure_Case{French_14, "BandOut:-10",
                            "Une erreur s'est produite. La cause ne peut pas être identifiée"},
        Module_Failure_Case{Korean_15, "InitJob:-3", "기타 오류 "},
        Module_Failure_Case{Korean_15, "BandOut:-4@3",
                            "메모리에 쓰는 도중 오류가 발생 하였습니다."}),
    Printed_Case_Name());

// The options are added to a configuration that names port LPT1. Cases with --output therefore
// also show that the option wins over the configured port, since the message has to name the file.
struct Output_Failure_Case {
    std::string what;
    std::vector<std::string> options;
    std::string message;
};

void PrintTo(const Output_Failure_Case& c, std::ostream* out) {
    *out << c.what;
}

class Output_Failure_Test : public Plot_Test,
                            public ::testing::WithParamInterface<Output_Failure_Case> {};

TEST_P(Output_Failure_Test, TheFailureIsNamedWithoutAHang) {
    const Output_Failure_Case& c = GetParam();
    const Finished_Program run =
        plot(French_14, configuration(French_14, True_Colour_300, "port = LPT1\n"), c.options);
    // Checked apart from the exit status, so that a run stopped for taking too long is reported as
    // a hang and not merely as a wrong status.
    EXPECT_FALSE(run.timed_out) << c.what;
    EXPECT_EQ(run.exit_status, 1) << describe(run);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << describe(run);
    // After the system's reason, the plug-in's generic report of its output library adds nothing.
    EXPECT_EQ(run.err.find("m_plotter_io"), std::string::npos) << describe(run);
    EXPECT_EQ(run.err.find("Image Engine File Writer"), std::string::npos) << describe(run);
}

// Bound for the whole run, so that no other process can take the port meanwhile.
const Refusing_Port Refusing_Printer;
// Globals of one source file are initialised in the order they are written, so the port object
// above is ready when its destination is read. The object and its string must keep this order,
// here and in the two pairs below.
const std::string Refusing = Refusing_Printer.destination();
const Silent_Port Silent_Printer;
const std::string Silent = Silent_Printer.destination();
// Differs from the silent port in the step that fails: here the connection comes up and the
// sending stalls, so the expected message speaks of waiting for the printer and not of connecting.
const Deaf_Printer Deaf;
const std::string Never_Reads = Deaf.destination();

// "tcp:A.B.C.D:PORT" as the plotter I/O names the endpoint.
std::string endpoint(const std::string& destination) {
    return destination.substr(std::string("tcp:").size());
}

// The system's reason reaches the user with the destination; the connect and send timeouts are
// the host's 10 s.
INSTANTIATE_TEST_SUITE_P(
    Destinations, Output_Failure_Test,
    ::testing::Values(
        Output_Failure_Case{"a port that refuses the connection",
                            {"--port-map", "LPT1=" + Refusing},
                            "hdiplot: the plot output to port LPT1 (" + Refusing +
                                ") failed: cannot connect to " + endpoint(Refusing) +
                                ": Connection refused\n"},
        Output_Failure_Case{"a port whose connection never comes up",
                            {"--port-map", "LPT1=" + Silent},
                            "hdiplot: the plot output to port LPT1 (" + Silent +
                                ") failed: cannot connect to " + endpoint(Silent) +
                                ": Connection timed out\n"},
        Output_Failure_Case{
            "a printer that never reads the job",
            {"--port-map", "LPT1=" + Never_Reads},
            "hdiplot: the plot output to port LPT1 (" + Never_Reads +
                ") failed: " + endpoint(Never_Reads) +
                ": waiting for the printer to take the job: Connection timed out\n"},
        Output_Failure_Case{"a plot file in no folder",
                            {"--output", "/nonexistent/page.ps"},
                            "hdiplot: the plot output to /nonexistent/page.ps failed: cannot open "
                            "the file /nonexistent/page.ps: No such file or directory\n"},
        Output_Failure_Case{"a plot file that is a folder",
                            {"--output", "/tmp"},
                            "hdiplot: the plot output to /tmp failed: cannot open the file /tmp: "
                            "Is a directory\n"},
        Output_Failure_Case{"a full disk",
                            {"--output", "/dev/full"},
                            "hdiplot: the plot output to /dev/full failed: /dev/full: writing: No "
                            "space left on device\n"},
        Output_Failure_Case{"a port to a full disk",
                            {"--port-map", "LPT1=file:/dev/full", "--copies", "2"},
                            "hdiplot: the plot output to port LPT1 (file:/dev/full) failed: "
                            "/dev/full: writing: No space left on device\n"}),
    Printed_Case_Name());

TEST_F(Plot_Test, CtrlCCancelsThePlotAndTheJobEnds) {
    const std::string config =
        configuration(French_14, {"true_color", false, 600}, "copies = 3\nport = LPT1\n");
    Child_Process hdiplot({app_folder(French_14) + "/hdiplot", "--language", "fr-FR", "plot",
                           app_folder(French_14) + "/drv/" + French_14.name + ".hdi", config,
                           Known_Drawing, "--port-map", "LPT1=file:" + path("interrupted.ps")},
                          folder);
    // The job has begun once the module's header reached the output.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls until the job has begun, for at most 60 seconds. If the deadline passes, the signal is
    // sent all the same and the checks below report what came of it, so the test can't wait here
    // forever.
    while (file_text(path("interrupted.ps")).find("%%EndSetup") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    hdiplot.send_signal(SIGINT);
    const Finished_Program run = hdiplot.wait(60);
    // SIGINT is 2, so the status is 130. It is an exit status and not a death by signal: hdiplot
    // has to handle the signal to be able to end the job in the output.
    EXPECT_EQ(run.exit_status, 128 + SIGINT) << describe(run);
    EXPECT_NE(run.err.find("hdiplot: plot cancelled"), std::string::npos) << describe(run);
    const std::vector<std::string> jobs = split_jobs(file_text(path("interrupted.ps")));
    // One job although three copies were asked for: neither the replay of a copy nor a new job may
    // follow the interrupted one.
    ASSERT_EQ(jobs.size(), 1u) << "the plot went on after Ctrl-C";
    EXPECT_TRUE(ends_job(jobs[0]));
    EXPECT_EQ(record_field(jobs[0], "Page_End", 4), 1);
}

// Files in the folder other than the named ones and the captured output of the programs run.
std::vector<std::string> others_in(const std::string& folder,
                                   const std::vector<std::string>& named) {
    // Goes through subfolders too but collects and compares bare file names, so a file with one of
    // the given names is passed over wherever it lies. Folders themselves don't count. With
    // plot.cfg and page.ps named, a leftover .page.ps.x would be returned.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() && !name.starts_with(".child") &&
            std::find(named.begin(), named.end(), name) == named.end())
            found.push_back(name);
    }
    return found;
}

// A failed or cancelled plot over an existing plot file leaves the previous plot byte for byte,
// and nothing half-written beside it.
struct Failing_Plot {
    std::string what;
    std::vector<std::string> environment;
    // Cancel queries answered before the cancel, from those of the whole plot; none when negative.
    long long (*cancel_moment)(long long whole);
};

void PrintTo(const Failing_Plot& c, std::ostream* out) {
    *out << c.what;
}

class Previous_Plot_Test : public Plot_Test, public ::testing::WithParamInterface<Failing_Plot> {};

TEST_P(Previous_Plot_Test, StaysWholeWhenTheNextPlotFails) {
    const Failing_Plot& c = GetParam();
    const std::string config = configuration(French_14, True_Colour_300, "plot_file = page.ps\n");
    // This run does two things: it makes the plot that has to survive, and it counts the queries
    // from which the cancel moment is worked out.
    const Finished_Program whole = plot(French_14, config, {"--count-cancel-queries"});
    ASSERT_EQ(whole.exit_status, 0) << describe(whole);
    const std::string previous = file_text(path("page.ps"));
    ASSERT_EQ(split_jobs(previous).size(), 1u);

    std::vector<std::string> options;
    // A null pointer means that no cancel is asked for; the failure then comes from the
    // environment of the case.
    if (c.cancel_moment)
        options = {"--cancel-after", std::to_string(c.cancel_moment(cancel_queries(whole)))};
    const Finished_Program failed = plot(French_14, config, options, c.environment);
    // Needed beside the comparison below: the second run plots the same drawing with the same
    // configuration, so equal content alone might not tell a kept file from one written anew.
    EXPECT_EQ(failed.exit_status, 1) << describe(failed);
    EXPECT_TRUE(file_text(path("page.ps")) == previous) << "the previous plot was lost";
    EXPECT_EQ(others_in(folder, {"plot.cfg", "page.ps"}), std::vector<std::string>{});
}

// The middle cancel is counted back from the end: with 3500 queries in the whole plot it comes
// after 2500. It relies on the page asking well over 1000 times, so a much smaller page or a lower
// resolution would move it into the drawing.
INSTANTIATE_TEST_SUITE_P(
    Failures, Previous_Plot_Test,
    ::testing::Values(Failing_Plot{"a render module failure after two bands",
                                   {"ORVAN_MAKER_FAIL=BandOut:-3@2"},
                                   nullptr},
                      Failing_Plot{"a cancel in the middle of the page",
                                   {},
                                   [](long long whole) { return whole - 1000; }},
                      Failing_Plot{"a cancel while drawing", {}, [](long long) { return 0LL; }}),
    Printed_Case_Name());

// A signal that a session's end or a closed terminal sends cancels the plot as Ctrl-C does: the
// previous plot file stays as it was, the job's new file beside it is gone, and the exit status
// is 128 plus the signal's number.
class Signal_Test : public Plot_Test, public ::testing::WithParamInterface<int> {};

TEST_P(Signal_Test, CancelsThePlotAndKeepsThePreviousPlotFile) {
    const int signal_number = GetParam();
    const std::string config =
        configuration(French_14, {"true_color", false, 600}, "plot_file = page.ps\n");
    // This text is no PostScript, so the final comparison can't be met by a new plot that happens
    // to equal the old one.
    std::ofstream(path("page.ps")) << "previous plot";
    Child_Process hdiplot({app_folder(French_14) + "/hdiplot", "--language", "fr-FR", "plot",
                           app_folder(French_14) + "/drv/" + French_14.name + ".hdi", config,
                           Known_Drawing},
                          folder);
    // The job has begun once the module's header reached the new file beside the plot file.
    const auto begun = [&] {
        // The plot file can't show that the job has begun, as it must keep its old content. The
        // new file is therefore found by the start of its name, ".page.ps.", whatever follows it.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with(".page.ps.") &&
                file_text(entry.path().string()).find("%%EndSetup") != std::string::npos)
                return true;
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!begun() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    hdiplot.send_signal(signal_number);
    const Finished_Program run = hdiplot.wait(60);
    // Zero here means that the process ended by itself. With the signal's default action it would
    // have been killed, and the cancel message and the clean-up would be missing.
    EXPECT_EQ(run.signal, 0) << describe(run);
    EXPECT_EQ(run.exit_status, 128 + signal_number) << describe(run);
    EXPECT_NE(run.err.find("hdiplot: plot cancelled"), std::string::npos) << describe(run);
    EXPECT_EQ(file_text(path("page.ps")), "previous plot");
    EXPECT_EQ(others_in(folder, {"plot.cfg", "page.ps"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Signals, Signal_Test, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // sigabbrev_np gives the name without SIG, such as TERM, which is
                             // valid as part of a test name. It returns null for a number that is
                             // no signal, and a string can't be made from that, so the values
                             // above have to be real signals.
                             return std::string(sigabbrev_np(info.param));
                         });

// Two plots with copies in one folder at the same time: each replays its own job.
TEST_F(Plot_Test, ConcurrentPlotsWithCopiesReplayTheirOwnJobs) {
    std::vector<std::unique_ptr<Child_Process>> plots;
    for (const std::string name : {"first", "second"}) {
        // Each plot gets a configuration file of its own. The fixture's configuration() writes
        // plot.cfg on each call, so the second plot's text would replace the first one's while
        // that may still be reading it.
        const std::string config = path(name + ".cfg");
        std::ofstream(config) << "source = P0\nsize = " << French_14.a4_roll << "\n"
                              << entry_lines({"true_color", false, 600})
                              << "copies = 3\nport = LPT1\ndocument = " << name << ".dwg\n";
        plots.push_back(std::make_unique<Child_Process>(
            std::vector<std::string>{
                app_folder(French_14) + "/hdiplot", "--language", "fr-FR", "plot",
                app_folder(French_14) + "/drv/" + French_14.name + ".hdi", config, Known_Drawing,
                "--port-map", "LPT1=file:" + path(name + ".ps")},
            folder));
    }
    for (const std::string name : {"first", "second"}) {
        // The plots were started in the order of these names, so the name gives the index. Both
        // are already running when the first wait begins.
        const Finished_Program run = plots[name == "first" ? 0 : 1]->wait(120);
        ASSERT_EQ(run.exit_status, 0) << describe(run);
        const std::vector<std::string> jobs = split_jobs(file_text(path(name + ".ps")));
        ASSERT_EQ(jobs.size(), 3u) << name;
        for (const std::string& job : jobs) {
            EXPECT_TRUE(job == jobs[0]) << name << ": a copy differs from the first";
            // The title carries the document name of the configuration. Equal copies alone would
            // not show a replay of the other plot's job; a title of second.dwg in first.ps would.
            EXPECT_NE(job.find("%%Title: (" + name + ".dwg)\n"), std::string::npos) << name;
        }
    }
    // With both plots over, the folder may hold just the configurations and the outputs, so a copy
    // file left by either plot is reported by name.
    EXPECT_EQ(others_in(folder, {"first.cfg", "second.cfg", "first.ps", "second.ps"}),
              std::vector<std::string>{});
}

// However a plot with copies ends, its copy file is gone: the work folder and the temporary
// folder hold nothing of it.
struct Copy_File_Case {
    std::string how;
    int signal; // sent once the job has begun; 0 lets the plot run to its end
    std::vector<std::string> environment;
};

void PrintTo(const Copy_File_Case& c, std::ostream* out) {
    *out << c.how;
}

class Copy_File_Test : public Plot_Test, public ::testing::WithParamInterface<Copy_File_Case> {};

TEST_P(Copy_File_Test, NoneIsLeftBehind) {
    const Copy_File_Case& c = GetParam();
    // The temporary folder lies inside the test's folder, so the recursive search of others_in
    // covers it, and files that other programs put into the system's temporary folder can't
    // disturb the result.
    std::filesystem::create_directory(path("temporary"));
    std::vector<std::string> environment = c.environment;
    environment.push_back("TMPDIR=" + path("temporary"));
    const std::string config =
        configuration(French_14, {"true_color", false, 600}, "copies = 3\nport = LPT1\n");
    Child_Process hdiplot({app_folder(French_14) + "/hdiplot", "--language", "fr-FR", "plot",
                           app_folder(French_14) + "/drv/" + French_14.name + ".hdi", config,
                           Known_Drawing, "--port-map", "LPT1=file:" + path("copies.ps")},
                          folder, environment);
    // With signal 0 there is nothing to time, so the test goes straight to waiting for the plot's
    // own end.
    if (c.signal != 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (file_text(path("copies.ps")).find("%%EndSetup") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        hdiplot.send_signal(c.signal);
    }
    const Finished_Program run = hdiplot.wait(60);
    // The exit status isn't checked, as it differs between the endings; what they share is that
    // the process ends in time and leaves no file.
    EXPECT_FALSE(run.timed_out) << describe(run);
    EXPECT_EQ(others_in(folder, {"plot.cfg", "copies.ps"}), std::vector<std::string>{})
        << describe(run);
}

// SIGKILL can't be caught, so in that case no handler or destructor of hdiplot gets to run. A
// clean-up done only at the end of the program would pass the other cases and fail this one.
INSTANTIATE_TEST_SUITE_P(
    Endings, Copy_File_Test,
    ::testing::Values(Copy_File_Case{"a plot that succeeds", 0, {}},
                      Copy_File_Case{
                          "a plot the render module fails", 0, {"ORVAN_MAKER_FAIL=BandOut:-3@2"}},
                      Copy_File_Case{"a plot cancelled with Ctrl-C", SIGINT, {}},
                      Copy_File_Case{"a plot ended by SIGTERM", SIGTERM, {}},
                      Copy_File_Case{"a plot killed", SIGKILL, {}}),
    Printed_Case_Name());

// The imaging library's temporary file on a small tmpfs that fills up: the plot ends with the
// report, not with an exception, and the previous plot file stays. The tmpfs is mounted in a
// mount namespace of hdiplot's own, so that it goes with it.
TEST_F(Plot_Test, AFullDiskForThePageImageIsReportedAndThePlotEnds) {
    const std::string unshare = "/usr/bin/unshare";
    // User namespaces may be switched off on a machine, so a harmless command is tried first with
    // the same switches. Where that fails the test is skipped rather than failed.
    if (!std::filesystem::exists(unshare) ||
        run_program({unshare, "--user", "--map-root-user", "--mount", "/bin/true"}, folder)
                .exit_status != 0)
        GTEST_SKIP() << "no mount namespace can be made here";
    std::filesystem::create_directory(path("small"));
    std::ofstream(path("page.ps")) << "previous plot";
    const std::string app = app_folder(French_14);
    // The shell takes the first argument after its script as $0, here the mount point, and the
    // rest as $@, the hdiplot command. exec replaces the shell, so the exit status is hdiplot's
    // own. The configuration and page.ps lie outside the small mount; TMPDIR points into it, so
    // only temporary files meet the full disk.
    const Finished_Program run = run_program(
        {unshare, "--user", "--map-root-user", "--mount", "/bin/sh", "-c",
         "mount -t tmpfs -o size=16k tmpfs \"$0\" && exec \"$@\"", path("small"), app + "/hdiplot",
         "--language", "fr-FR", "plot", app + "/drv/" + French_14.name + ".hdi",
         configuration(French_14, True_Colour_300, "plot_file = page.ps\n"), Known_Drawing},
        folder, {"TMPDIR=" + path("small"), "ATIL_RAW_BUDGET=64K", "ATIL_COMPRESSED_BUDGET=0"});
    EXPECT_EQ(run.exit_status, 1) << describe(run);
    for (const std::string& line : std::vector<std::string>{
             std::string("error report: HT_Severe_Error (severity 4)\n"), "  id:       110\n",
             "  location: RASTER_Driver::end_picture\n",
             "  detail:   AdImaging: cannot write the image's temporary file: No space left on "
             "device\n",
             "hdiplot: the plot to " + path("page.ps") + " failed\n"})
        EXPECT_NE(run.err.find(line), std::string::npos) << line << describe(run);
    EXPECT_EQ(file_text(path("page.ps")), "previous plot");
}

// document_line is a whole configuration line with its newline, or empty to leave the document
// unset. The title is the text as it stands inside the PostScript string, escapes included.
struct Title_Case {
    std::string document_line;
    std::string title;
};

void PrintTo(const Title_Case& c, std::ostream* out) {
    *out << "title " << c.title;
}

class Job_Title_Test : public Plot_Test, public ::testing::WithParamInterface<Title_Case> {};

// The job is named after the drawing: the configuration's document, else the plot script.
TEST_P(Job_Title_Test, TheJobIsNamedAfterTheDrawing) {
    const Finished_Program run =
        plot(French_14, configuration(French_14, {"bitonal", false, 300},
                                      GetParam().document_line + "plot_file = page.ps\n"));
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    // at(0) throws when the output holds no job, which GoogleTest reports as a failure of this
    // test; an index would read past the end of the vector.
    const std::string job = split_jobs(file_text(path("page.ps"))).at(0);
    EXPECT_NE(job.find("%%Title: (" + GetParam().title + ")\n"), std::string::npos)
        << job.substr(0, job.find("%%EndComments"));
}

// The folder part is dropped for both kinds of slash, and only the last extension is replaced by
// .dwg: rdc.v2.dxf becomes rdc.v2.dwg. The letter É is the two UTF-8 bytes C3 89, written as the
// octal escapes \303\211.
INSTANTIATE_TEST_SUITE_P(
    Documents, Job_Title_Test,
    ::testing::Values(Title_Case{"", "known_drawing.dwg"},
                      Title_Case{"document = \"C:\\Plans\\Étage 1.dwg\"\n", "\\303\\211tage 1.dwg"},
                      Title_Case{"document = /plans/rdc.v2.dxf\n", "rdc.v2.dwg"}),
    Printed_Case_Name());

// PLUGIN and SCRIPT stand for paths that depend on the build and are put in by the test; other
// arguments are passed as they are. The message is a part of stderr, not all of it.
struct Usage_Case {
    std::string what;
    std::vector<std::string> arguments;
    std::string message;
};

void PrintTo(const Usage_Case& c, std::ostream* out) {
    *out << c.what;
}

class Usage_Test : public Plot_Test, public ::testing::WithParamInterface<Usage_Case> {};

// Wrong input ends with status 2 before anything reaches an output.
TEST_P(Usage_Test, WrongInputIsRefusedWithStatusTwo) {
    const std::string app = app_folder(French_14);
    const std::string plugin = app + "/drv/" + French_14.name + ".hdi";
    // good.cfg names page.ps, so a run that went on in spite of the wrong input would leave that
    // file, unless an option sent the plot elsewhere. Its absence at the end shows that nothing
    // was plotted there.
    std::ofstream(path("good.cfg")) << "plot_file = page.ps\n";
    std::ofstream(path("bad.cfg")) << "plot_file = page.ps\nresolution = 450\n";
    std::ofstream(path("bad.plot")) << "dot at=1,1\npolygon points=0,0;1,1\n";
    std::ofstream(path("beyond.cfg")) << "plot_file = page.ps\nprintable_area = 0 210 0 297\n";
    std::ofstream(path("escape.plot")) << "dot at=1,1 color=\x1B]0;title\x07\n";
    const std::string script = path("own.plot");
    std::ofstream(script) << "dot at=1,1\n";
    // Opening a pipe for reading blocks until something writes to it, and nothing does here.
    // hdiplot therefore has to look at the kind of file before it opens it, or the run would hang.
    ASSERT_EQ(mkfifo(path("pipe.plot").c_str(), 0600), 0);
    // The image is copied under a name without an extension and used by both a plot script and a
    // DXF drawing. The cases that give "picture" as output check that files a drawing refers to
    // are protected as well as the drawing.
    std::filesystem::copy_file(Examples / "known_image.png", path("picture"));
    std::ofstream(path("picture.plot")) << "image at=0,0 file=picture\n";
    // A small DXF with an IMAGE entity whose group 340 holds the handle 1A, and an IMAGEDEF object
    // with that handle in group 5 and the file name in group 1. Both parts are needed: the name is
    // reached only through the handle.
    std::ofstream(path("picture.dxf"))
        << "0\nSECTION\n2\nENTITIES\n0\nIMAGE\n10\n0\n20\n0\n13\n4\n23\n4\n340\n1A\n"
           "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nIMAGEDEF\n5\n1A\n1\npicture\n0\nENDSEC\n"
           "0\nEOF\n";
    std::vector<std::string> arguments = {app + "/hdiplot", "--language", "fr-FR", "plot"};
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument == "PLUGIN"   ? plugin
                            : argument == "SCRIPT" ? Known_Drawing
                                                   : argument);
    const Finished_Program run = run_program(arguments, folder);
    EXPECT_EQ(run.exit_status, 2) << GetParam().what << "\n" << describe(run);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << describe(run);
    EXPECT_FALSE(std::filesystem::exists(path("page.ps"))) << GetParam().what;
    // own.plot holds "dot at=1,1" and a newline, 11 bytes. Changing that line means changing this
    // number, which guards the cases that name the script as their own output.
    EXPECT_EQ(std::filesystem::file_size(script), 11u) << "the script was overwritten";
}

// The printable area of beyond.cfg is the full A4 sheet, 210 by 297 mm, while the plug-in leaves a
// margin of about 3 mm on each side, so each of the four bounds lies outside. The output cases use
// both "--output name" and "--output=name", so the check can't depend on one way of writing it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Usage_Test,
    ::testing::Values(
        Usage_Case{"two paths",
                   {"PLUGIN", "good.cfg"},
                   "plot takes a plug-in, a plot configuration and a drawing\nTry 'hdiplot plot "
                   "--help'.\n"},
        Usage_Case{"an unknown option",
                   {"PLUGIN", "good.cfg", "SCRIPT", "--colour", "red"},
                   "unknown option \"--colour\""},
        Usage_Case{"no copies", {"PLUGIN", "good.cfg", "SCRIPT", "--copies", "0"}, "--copies"},
        Usage_Case{"an option without its value",
                   {"PLUGIN", "good.cfg", "SCRIPT", "--cancel-after"},
                   "option \"--cancel-after\" needs a value"},
        Usage_Case{"a value for the option without one",
                   {"PLUGIN", "good.cfg", "SCRIPT", "--count-cancel-queries=yes"},
                   "--count-cancel-queries takes no value"},
        Usage_Case{"two destinations",
                   {"PLUGIN", "good.cfg", "SCRIPT", "--output", "a.ps", "--port", "LPT1"},
                   "--output and --port"},
        Usage_Case{"a port that goes nowhere",
                   {"PLUGIN", "good.cfg", "SCRIPT", "--port", "LPT7"},
                   "the port LPT7 goes nowhere"},
        Usage_Case{"a malformed port map",
                   {"PLUGIN", "good.cfg", "SCRIPT", "--port-map", "LPT1=lp0"},
                   "a destination is file:PATH or tcp:A.B.C.D:PORT"},
        Usage_Case{"an entry the plug-in lacks",
                   {"PLUGIN", "bad.cfg", "SCRIPT"},
                   "bad.cfg: line 2: key \"resolution\": the plug-in offers no resolution"},
        Usage_Case{"a missing configuration",
                   {"PLUGIN", "missing.cfg", "SCRIPT"},
                   "missing.cfg: the plot configuration does not exist"},
        Usage_Case{"a broken plot script",
                   {"PLUGIN", "good.cfg", "bad.plot"},
                   "bad.plot: line 2: field \"points\""},
        Usage_Case{"a folder as plot script",
                   {"PLUGIN", "good.cfg", "."},
                   ".: the plot script is a folder, not a regular file"},
        Usage_Case{"a pipe as plot script",
                   {"PLUGIN", "good.cfg", "pipe.plot"},
                   "pipe.plot: the plot script is a FIFO, not a regular file"},
        Usage_Case{"control characters in the script",
                   {"PLUGIN", "good.cfg", "escape.plot"},
                   "found \"\\x1B]0;title\\x07\"\n"},
        Usage_Case{"a printable area beyond the paper",
                   {"PLUGIN", "beyond.cfg", "SCRIPT"},
                   "beyond.cfg: the printable area 0.00 210.00 0.00 297.00 (MIN_X MAX_X MIN_Y "
                   "MAX_Y in millimetres) lies beyond the 2.96 207.01 2.96 294.05 that the plug-in "
                   "can print on A4_Portrait_Papier_roul._(210.00_x_297.00_mm)"},
        Usage_Case{"the script as output",
                   {"PLUGIN", "good.cfg", "own.plot", "--output", "own.plot"},
                   "is the plot script own.plot; the plot would overwrite it"},
        Usage_Case{"the configuration as output, given after =",
                   {"PLUGIN", "good.cfg", "own.plot", "--output=good.cfg"},
                   "is the plot configuration good.cfg; the plot would overwrite it"},
        Usage_Case{
            "the script as the file of the port",
            {"PLUGIN", "good.cfg", "own.plot", "--port=LPT1", "--port-map=LPT1=file:own.plot"},
            "is the plot script own.plot; the plot would overwrite it"},
        Usage_Case{"a picture of the script as output",
                   {"PLUGIN", "good.cfg", "picture.plot", "--output", "picture"},
                   "is a picture of the script "},
        Usage_Case{"an image of a DXF drawing as output",
                   {"PLUGIN", "good.cfg", "picture.dxf", "--output", "picture"},
                   "is an image of the drawing "},
        Usage_Case{"a DXF option for a plot script",
                   {"PLUGIN", "good.cfg", "own.plot", "--rotate", "90"},
                   "--rotate is for DXF drawings, not for the plot script own.plot"},
        Usage_Case{"an empty output",
                   {"PLUGIN", "good.cfg", "SCRIPT", "--output", ""},
                   "--output takes a file name, not an empty one"}),
    Printed_Case_Name());

// The custom properties set with `hdiplot configure` reach the printer: a media, gamma 2.2 and a
// substitution of cyan by red, which acts on the pixel image and not on the shared image.
TEST_F(Plot_Test, ConfiguredCustomPropertiesReachThePrintedPage) {
    const std::string config =
        configuration(French_14, True_Colour_300, "# kept\nplot_file = page.ps\n");
    const Finished_Program before = plot(French_14, config);
    ASSERT_EQ(before.exit_status, 0) << describe(before);
    // Read before the second plot, which writes to the same page.ps. It is the reference for the
    // fields that the configured properties should change.
    const std::string plain = split_jobs(file_text(path("page.ps"))).at(0);

    const std::string events = path("events");
    std::ofstream(events) << "click 1001\nclick 1021\nselect 1004 4\nselect 1008 1\n"
                             "select 1002 2\nselect 1012 1\nclick 1\n";
    const Finished_Program configured = run_program(
        {app_folder(French_14) + "/hdiplot", "--language", French_14.language, "configure",
         app_folder(French_14) + "/drv/" + French_14.name + ".hdi", config, "--events", events},
        folder, {"TMP=" + folder});
    ASSERT_EQ(configured.exit_status, 0) << describe(configured);
    const std::string written = file_text(config);
    // The comment line and the plot_file line have to survive the rewriting unchanged and next to
    // each other, so configure may add its values but not drop what the user wrote.
    EXPECT_NE(written.find("# kept\nplot_file = page.ps\n"), std::string::npos) << written;
    // 16776960 is FFFF00 in hexadecimal. With red in the lowest byte that is full green and blue
    // without red, the cyan to be replaced.
    EXPECT_NE(written.find("custom.RASTER_RGB_Compare1_IndexColor = long 16776960\n"),
              std::string::npos)
        << written;

    const Finished_Program after = plot(French_14, config);
    ASSERT_EQ(after.exit_status, 0) << describe(after);
    const std::string job = split_jobs(file_text(path("page.ps"))).at(0);
    // The field holds the gamma times 100: 180 before the properties were set and 220 for 2.2
    // after. The media field below is only required to differ, so its numbers aren't tied down
    // here.
    EXPECT_EQ(record_field(plain, "Page_Settings", 40), 180);
    EXPECT_EQ(record_field(job, "Page_Settings", 40), 220);
    EXPECT_NE(record_field(job, "Job_Settings", 60), record_field(plain, "Job_Settings", 60));

    const std::optional<Page_Geometry> geometry = Page_Geometry::of(job);
    ASSERT_TRUE(geometry);
    const Rendered_Page page = render_page(job, folder, Render_Dpi);
    ASSERT_TRUE(page.failure.empty()) << page.failure;
    for (const Known_Place& place : known_places(300)) {
        // Only the pixel image's quadrant is expected to turn red. "shared image cyan" has another
        // name and keeps its drawn colour, which checks that the substitution leaves the shared
        // image alone.
        const bool substituted = place.what == "image cyan";
        const Rgb wanted = substituted ? Rgb{255, 0, 0} : place.drawn;
        const auto [x, y] = geometry->rendered(place.x_mm, place.y_mm, Render_Dpi);
        EXPECT_EQ(
            mismatch(True_Colour_300, Known_Place{place.what, 0, 0, wanted, wanted}, page.at(x, y)),
            "")
            << place.what;
    }
}

} // namespace
