// begin_picture and end_picture with the printer maker's render module of the application
// folder: the bands, the copies, cancellation and the module's failures, read back from the
// printer stream that reaches the plot output.
#include <atil/memory_budget.h>
#include <heidi/host_faults.h>
#include <heidi/port_map.h>
#include <heidi/rendition.h>
#include <heidi/shoebox.h>
#include <win/ui_backend.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <unistd.h>

#include "device/copy_spool.h"
#include "device/module_state.h"
#include "device/selected_entry.h"
#include "device_fixture.h"
#include "draw/rasterdraw.h"
#include "scoped_environment.h"
#include "test_case_name.h"

namespace {

// Prints whole pages through RASTER_Driver and judges them by the stream that arrives in plot.prn.
// A Plot describes the page and its destination, prepare turns it into a configured device, and
// run adds begin_picture, the drawing and end_picture; tests that need a fault or a change between
// these steps call them one by one. The free functions pick jobs, bands and field values out of
// the stream's record comments. A plot to a port repeats the job for its copies from a copy file,
// while a plot to a file holds one job, so the tests of copies and cancelling mostly use the port.
constexpr char16_t Port[] = u"LPT_PAGE_TEST";

struct Plot {
    // 20 / 25.4 x 300 = 236.2, hence the 236 dots in the expected band records.
    float width_mm = 20.0f;
    float length_mm = 11.01f; // 130 rows at 300 dots per inch
    float dpi = 300.0f;
    LONG color_system = HT_Res_Color_Mem_Entry::True_Color;
    LONG copies = 1;
    bool to_port = false;
    // When false, run skips the drawing step, and end_picture then has nothing to send.
    bool draw = true;
    // At 0 the first query already counts as cancelled; a negative value leaves the status alone.
    int cancel_after = -1; // cancel queries answered before the plot counts as cancelled
    // The folder of a plot to a device's work files, below the test's folder.
    std::string work_folder = "";
};

// Gives each test its own folder with a temporary folder inside, so that output and forgotten work
// files can be told apart, and resets the process-wide state the plots depend on.
class Page_Output_Test : public Device_Test {
protected:
    void SetUp() override {
        Device_Test::SetUp();
        // A writable array, because mkdtemp replaces the X characters in place with the name of
        // the folder it made.
        char pattern[] = "/tmp/page_output_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        std::filesystem::create_directories(m_folder / "temporary");
        use_temporary_folder("temporary");
        // The fixture keeps its own reference, so the reports can still be read after end_picture
        // has cleared the device's m_plot_status.
        status = HT_Smart_Pointer<HT_Plot_Status>(new HT_Std_Plot_Status);
        // The render module takes its failures from this variable; a value inherited from the
        // shell or left by a test that stopped early would break unrelated plots.
        unsetenv("ORVAN_MAKER_FAIL");
        // The recorded windows and message boxes belong to the process, and tests look at the
        // first window or count the boxes, so records of earlier tests must go.
        Platform_Headless().clear();
    }
    void TearDown() override {
        unsetenv("ORVAN_MAKER_FAIL");
        HT_Port_Map::remove(Port);
        std::filesystem::remove_all(m_folder);
        // Released ahead of the base class's part, so that the fixture's own reference does not
        // count as something the test left alive.
        status.reset();
        Device_Test::TearDown();
    }

    // The cast holds because SetUp creates exactly this type; a test that puts another kind of
    // status there must not call it.
    HT_Std_Plot_Status& plot_status() { return static_cast<HT_Std_Plot_Status&>(*status); }

    // Does everything that comes before begin_picture. The source has to be complete when it is
    // handed over, because the device works on its own copy: a test that wants to change the
    // configuration afterwards must go through held_definition.
    void prepare(const Plot& plot) {
        Page_Setup page;
        page.area = {0.0f, plot.width_mm, 0.0f, plot.length_mm};
        page.dpi_x = page.dpi_y = plot.dpi;
        page.color_system = plot.color_system;
        HT_Smart_Pointer<HT_Plotter_Definition> source = make_source(page);
        const auto configuration = source->get_plotter_configuration();
        configuration->get_media_configuration()->set_copies(plot.copies);
        HT_Shoebox shoebox;
        shoebox.set_plot_status(status);
        if (plot.to_port) {
            // A plot to a device may still name the folder of its work files: the copy file
            // goes there.
            shoebox.set_plot_file_name(wide((m_folder / plot.work_folder).string() + "/").c_str());
            // The port leads to the same plot.prn that a plot to a file names directly, so
            // output() serves both kinds of plot.
            ASSERT_TRUE(HT_Port_Map::set(Port, "file:" + output_path()));
            configuration->get_io_configuration()->set_port_name(Port);
        } else {
            shoebox.set_plot_file_name(wide(output_path()).c_str());
        }
        source->set_shoebox(&shoebox);
        device->set_error_handler(handler);
        device->set_plotter_definition(source);
        // Must follow set_plotter_definition, which writes the application's own drv folder into
        // g_driver_directory, and precede begin_picture, which needs the render module from there.
        use_driver_folder(ORVAN_APP14_DRIVER_FOLDER);
        device->establish_configuration();
        // Armed last, so that the counting starts with the picture and the query numbers in the
        // tests hold.
        if (plot.cancel_after >= 0)
            plot_status().cancel_after(plot.cancel_after);
    }

    // The page as the host plots it: begin, draw, end.
    void run(const Plot& plot) {
        prepare(plot);
        HT_Document_Info document;
        // The name has a folder, a letter outside ASCII and a .dxf extension, because the job's
        // document name treats each of these in its own way.
        document.document_name.copy(u"C:\\plans\\Étage 1.dxf");
        device->begin_picture(&document);
        // Clearing the buffer is the smallest drawing that makes the page count as drawn.
        if (plot.draw)
            raster_plotter_clear_drawing_buffer(device.get());
        device->end_picture();
    }

    static void use_driver_folder(const std::string& folder) {
        const std::u16string path = wide(folder);
        std::copy(path.begin(), path.end() + 1, g_driver_directory);
    }
    // Widens byte by byte without decoding, so it is right for ASCII paths only; accented text
    // needs a real conversion.
    static std::u16string wide(const std::string& text) {
        return std::u16string(text.begin(), text.end());
    }

    std::string output_path() const { return (m_folder / "plot.prn").string(); }
    // A file that does not exist reads as an empty string, so comparing with "" covers both an
    // output that was not opened and one that stayed empty.
    std::string output() const {
        std::ifstream in(output_path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The user's temporary folder, below the test's folder, whichever of the variables the
    // Windows services or the imaging library read first.
    void use_temporary_folder(const std::string& name) {
        // The folder is not created here; tests pass the name of a folder that does not exist to
        // make the creation of temporary files fail.
        for (const char* variable : {"TMP", "TEMP", "TMPDIR"})
            m_environment.set(variable, (m_folder / name).string());
    }
    // Every file the plot left in the test's folders but the plot output.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder))
            if (!entry.is_directory() && entry.path() != output_path())
                found.push_back(entry.path().string());
        return found;
    }

    HT_Smart_Pointer<HT_Plot_Status> status;

private:
    std::filesystem::path m_folder;
    Scoped_Environment m_environment;
};

// Returns the lines that begin with the given text, without their line ends. The search includes
// the preceding newline, so text in the middle of a line does not match, and neither does the
// first line of the stream.
std::vector<std::string> lines_starting(const std::string& stream, const std::string& start) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while ((at = stream.find("\n" + start, at)) != std::string::npos) {
        const std::size_t end = stream.find('\n', at + 1);
        found.push_back(stream.substr(at + 1, end - at - 1));
        // Continues at the newline that ended this line, not after it, because the next line needs
        // it for its own match. Without a closing newline at becomes npos and the loop ends.
        at = end;
    }
    return found;
}

int occurrences(const std::string& stream, const std::string& text) {
    int found = 0;
    for (std::size_t at = 0; (at = stream.find(text, at)) != std::string::npos; ++at)
        ++found;
    return found;
}

// Counts the header line that opens a job, so a job that was started and then abandoned counts
// too.
int jobs_in(const std::string& stream) {
    return occurrences(stream, "%!PS-Adobe-3.0");
}

// The value of a record comment, e.g. "Page_End: 4 Abandoned".
std::vector<std::string> field_values(const std::string& stream, const std::string& field) {
    std::vector<std::string> values;
    // The value is what follows the last space: "%%ORVAN-Page_End: 4 Abandoned 0" gives "0". A
    // value that contains spaces would be cut to its last word.
    for (const std::string& line : lines_starting(stream, "%%ORVAN-" + field + " "))
        values.push_back(line.substr(line.rfind(' ') + 1));
    return values;
}

struct Band_Case {
    float length_mm;
    LONG rows;
    // After the band number come left, top, right and bottom, the last two not included: "1 0 64
    // 236 128" covers rows 64 to 127.
    std::vector<std::string> bands;
    // 130 rows leave a partial band and give 1 + 130 + 1 = 132; 128 rows fill two bands exactly
    // and give 1 + 128 = 129.
    DWORD chunk_count;
};

class Bands : public Page_Output_Test, public ::testing::WithParamInterface<Band_Case> {};

// Three copies to a port, so that the chunk table is kept: one chunk before the first row, one
// per row, one after a partial last band and the job's end.
TEST_P(Bands, GoOutInSixtyFourRowsFromTheTop) {
    const Band_Case& expected = GetParam();
    Plot plot;
    plot.length_mm = expected.length_mm;
    plot.copies = 3;
    plot.to_port = true;
    run(plot);
    ASSERT_EQ(device->m_output_row_count, expected.rows);
    const std::string stream = output();
    ASSERT_EQ(jobs_in(stream), 3);
    // Cutting the stream in thirds works only if the jobs are equally long, which the next
    // comparison proves along with their equality byte for byte.
    const std::string first = stream.substr(0, stream.size() / 3);
    EXPECT_EQ(first + first + first, stream);
    EXPECT_EQ(lines_starting(first, "%%ORVAN-Band:"), expected.bands);
    EXPECT_EQ(Copy_Spool.chunk_count, expected.chunk_count);
    // The table is released with the picture while its count stays readable, so the count must not
    // be used to walk the table afterwards.
    EXPECT_EQ(Copy_Spool.chunk_sizes, nullptr);
    EXPECT_EQ(device->m_raster.image(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    RowCounts, Bands,
    ::testing::Values(Band_Case{11.01f,
                                130,
                                {"%%ORVAN-Band: 0 0 0 236 64", "%%ORVAN-Band: 1 0 64 236 128",
                                 "%%ORVAN-Band: 2 0 128 236 130"},
                                132},
                      Band_Case{10.84f,
                                128,
                                {"%%ORVAN-Band: 0 0 0 236 64", "%%ORVAN-Band: 1 0 64 236 128"},
                                129}),
    [](const ::testing::TestParamInfo<Band_Case>& info) {
        // Names the cases by row count, so two cases with the same number of rows would clash.
        return std::to_string(info.param.rows) + "_rows";
    });

// Three copies of 130 rows: one step at the start, then one every 130 x 3 / 100 = 3.9 counts:
// 32 in the 130 rows, 33 in each replay of chunks 0 to 132.
TEST_F(Page_Output_Test, CopiesBarStepsThroughRowsAndReplayedChunks) {
    Plot plot;
    plot.copies = 3;
    plot.to_port = true;
    run(plot);
    std::vector<Platform_Progress> bars;
    // The record keeps windows that are already destroyed, which is why the bars can be read after
    // the picture has ended.
    for (const Platform_Window& window : Platform_Headless().windows())
        if (window.class_name == u"msctls_progress32")
            bars.push_back(window.progress);
    ASSERT_EQ(bars.size(), 2u) << "a copies bar and a page bar";
    EXPECT_EQ(bars[0].maximum, 100);
    // The sum is 99, one short of the maximum: the steps come from a rounded division, and the bar
    // is not pushed to its end when the copies are done.
    EXPECT_EQ(bars[0].position, 1 + 32 + 33 + 33);
}

// For a file the number of jobs stays 1 whatever the number of copies; for a port it equals the
// number of copies.
struct Copies_Case {
    LONG copies;
    bool to_port;
    int jobs;
};

class Copies : public Page_Output_Test, public ::testing::WithParamInterface<Copies_Case> {};

TEST_P(Copies, ReachTheOutputOnceEach) {
    const Copies_Case& expected = GetParam();
    Plot plot;
    plot.copies = expected.copies;
    plot.to_port = expected.to_port;
    run(plot);
    const std::string stream = output();
    // Must stop the test on a mismatch, since the stream is divided by this number below.
    ASSERT_EQ(jobs_in(stream), expected.jobs);
    const std::string first = stream.substr(0, stream.size() / expected.jobs);
    std::string all;
    for (int i = 0; i < expected.jobs; ++i)
        all += first;
    EXPECT_EQ(all, stream);
    // The copy file must be gone from both the work folder and the temporary folder.
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    EXPECT_EQ(field_values(stream, "Page_End: 4 Abandoned"),
              std::vector<std::string>(expected.jobs, "0"));
}

INSTANTIATE_TEST_SUITE_P(Table, Copies,
                         ::testing::Values(Copies_Case{1, false, 1}, Copies_Case{2, false, 1},
                                           Copies_Case{3, false, 1}, Copies_Case{1, true, 1},
                                           Copies_Case{2, true, 2}, Copies_Case{3, true, 3}),
                         [](const ::testing::TestParamInfo<Copies_Case>& info) {
                             return std::to_string(info.param.copies) +
                                    (info.param.to_port ? "_to_a_port" : "_to_a_file");
                         });

struct Cancel_Case {
    const char* name;
    int cancel_after; // the end_picture query comes first, then one per row
    LONG copies;
    int jobs;
    // The flag in the first job's page end: "1" when the cancellation fell into its rows, "0" when
    // the first copy was complete and only further copies were dropped.
    const char* abandoned;
};

class Cancel : public Page_Output_Test, public ::testing::WithParamInterface<Cancel_Case> {};

// end_picture asks once before the output (the page clear does not ask).
constexpr int Queries_Before_Rows = 1;

TEST_P(Cancel, EndsTheJobAndPrintsNoFurtherCopy) {
    const Cancel_Case& expected = GetParam();
    Plot plot;
    plot.copies = expected.copies;
    plot.to_port = true;
    plot.cancel_after = expected.cancel_after;
    run(plot);
    const std::string stream = output();
    EXPECT_EQ(jobs_in(stream), expected.jobs);
    EXPECT_EQ(field_values(stream, "Page_End: 4 Abandoned").front(), expected.abandoned);
    // Every job that began ends, and nothing but whole jobs reached the printer.
    EXPECT_EQ(occurrences(stream, "%%EOF"), expected.jobs);
    // The six characters are the end mark and its newline, so nothing may follow the last job.
    EXPECT_EQ(stream.substr(stream.size() - 6), "%%EOF\n");
    EXPECT_EQ(device->m_plot_status, nullptr);
    EXPECT_EQ(device->m_raster.image(), nullptr);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// The counts follow the order of the queries. InTheMiddle answers 1 + 70 of them, the one of
// end_picture and those of rows 0 to 69, so row 70 in the second band is the first refused.
// AtTheStartOfTheThirdCopy answers 1 + 130 + 133 = 264, since a full replay asks once for each
// chunk. A new query anywhere in the output shifts these cases.
INSTANTIATE_TEST_SUITE_P(
    Table, Cancel,
    ::testing::Values(
        Cancel_Case{"BeforeTheFirstBand", Queries_Before_Rows, 3, 1, "1"},
        Cancel_Case{"InTheMiddle", Queries_Before_Rows + 70, 3, 1, "1"},
        Cancel_Case{"OnTheLastBand", Queries_Before_Rows + 129, 3, 1, "1"},
        // 130 rows and 133 chunks in the first pass; the replay of the second copy
        // is cancelled at its tenth chunk and sends the chunk that ends the job.
        Cancel_Case{"DuringAFurtherCopy", Queries_Before_Rows + 130 + 10, 3, 2, "0"},
        // Cancelled before a further copy sent anything: nothing more goes out.
        Cancel_Case{"AtTheStartOfTheSecondCopy", Queries_Before_Rows + 130, 3, 1, "0"},
        Cancel_Case{"AtTheStartOfTheThirdCopy", Queries_Before_Rows + 130 + 133, 3, 2, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Page_Output_Test, CancelledReplayEndsWithTheLastChunk) {
    Plot plot;
    plot.copies = 3;
    plot.to_port = true;
    plot.cancel_after = Queries_Before_Rows + 130 + 10;
    run(plot);
    const std::string stream = output();
    // Starting at 1 skips the header of the first job at position 0.
    const std::size_t second = stream.find("%!PS-Adobe-3.0", 1);
    ASSERT_NE(second, std::string::npos);
    const std::string first = stream.substr(0, second);
    const std::string replay = stream.substr(second);
    // The replay holds the start of the job and then exactly the first pass's last chunk.
    EXPECT_TRUE(replay.ends_with(first.substr(first.rfind("showpage"))));
    // A complete replay would also end with that last chunk; the shorter length shows that chunks
    // in between were left out.
    EXPECT_LT(replay.size(), first.size());
}

TEST_F(Page_Output_Test, CancelBeforeTheOutputSendsNothing) {
    Plot plot;
    plot.cancel_after = 0; // cancelled once the drawing is done
    run(plot);
    // The first query is the one end_picture makes before the output, so not even the start of a
    // job goes out.
    EXPECT_EQ(output(), "");
    EXPECT_EQ(device->m_raster.image(), nullptr);
    EXPECT_EQ(device->m_plot_status, nullptr);
}

TEST_F(Page_Output_Test, UndrawnPageRunsTheModuleAndSendsNothing) {
    Plot plot;
    plot.draw = false;
    run(plot);
    EXPECT_EQ(output(), "");
    const auto& windows = Platform_Headless().windows();
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.front().template_id, 117u);
    // The window must be taken down although no page was sent.
    EXPECT_TRUE(windows.front().destroyed);
}

struct Failure_Case {
    const char* setting;
    const char16_t* message;
};

class Module_Failure : public Page_Output_Test,
                       public ::testing::WithParamInterface<Failure_Case> {};

// Lets the module fail in one of its calls and checks that end_picture passes on the matching
// message and releases what the picture held, so that the same device can print again.
TEST_P(Module_Failure, EndsThePictureWithItsMessageAndTheNextPagePrints) {
    setenv("ORVAN_MAKER_FAIL", GetParam().setting, 1);
    Plot with_copies;
    // Two copies to a port bring the copy file into play, which gives the check of Copy_Spool.file
    // its meaning.
    with_copies.copies = 2;
    with_copies.to_port = true;
    expect_report([&] { run(with_copies); },
                  {false, 104, u"RASTER_Driver::end_picture", GetParam().message, Raster_Stamp});
    EXPECT_EQ(device->m_raster.image(), nullptr);
    EXPECT_EQ(device->m_plot_status, nullptr);
    EXPECT_EQ(Copy_Spool.file, INVALID_HANDLE_VALUE);
    // GetModuleHandleW finds loaded modules only, so null means that the failure path unloaded the
    // module as well.
    EXPECT_EQ(GetModuleHandleW(u"K_VRM5AT.DLL"), nullptr);

    unsetenv("ORVAN_MAKER_FAIL");
    run(Plot{});
    EXPECT_EQ(jobs_in(output()), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Module_Failure,
                         ::testing::Values(Failure_Case{"InitJob:-5", u"Manipulation incorrecte"},
                                           Failure_Case{"InitPage:-2",
                                                        u"Violation de la procédure d'appel API"},
                                           Failure_Case{"BandOut:-3@2", u"Autre erreur"},
                                           Failure_Case{"BandOut:-15", u"Erreur du spouleur"}),
                         [](const ::testing::TestParamInfo<Failure_Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and settings such as "InitJob:-5" contain other characters.
                             return test_case_name(info.param.setting);
                         });

struct Listed_Size_Case {
    const char* name;
    LONG device_id;
    const char16_t* source;
    const char16_t* size;
    // A code above 0 is the one the job settings must carry; 0 turns the case into a refusal by
    // begin_picture.
    int paper_code; // 0: the device variant has no entry for the size
};

// Without this GoogleTest would print the bytes of the struct, pointers included, which differ
// from run to run.
void PrintTo(const Listed_Size_Case& c, std::ostream* out) {
    *out << c.name;
}

class Listed_Size : public Page_Output_Test,
                    public ::testing::WithParamInterface<Listed_Size_Case> {};

// A size that the device variant's paper tables lack would be printed with the geometry of
// another paper; it is refused before the output opens, and nothing is sent.
TEST_P(Listed_Size, OnlyASizeOfTheDeviceVariantsTablesIsPrinted) {
    const Listed_Size_Case& c = GetParam();
    prepare(Plot{});
    // The names are changed in the definition the device holds, because the source was already
    // copied in prepare.
    const auto media =
        device->held_definition()->get_plotter_configuration()->get_media_configuration();
    media->set_source_name(c.source);
    media->set_size_name(c.size);
    device->m_device_id = c.device_id;
    HT_Document_Info document;
    if (c.paper_code == 0) {
        expect_report([&] { device->begin_picture(&document); },
                      {true, 102, u"raster", u"m_media_size_index", Raster_Stamp});
        EXPECT_EQ(device->m_raster.image(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(output_path()));
        // The refused picture has not begun, so there is no end_picture to call.
        return;
    }
    device->begin_picture(&document);
    raster_plotter_clear_drawing_buffer(device.get());
    device->end_picture();
    EXPECT_EQ(lines_starting(output(), "%%ORVAN-Job_Settings: 88 PaperSizeCode"),
              std::vector<std::string>{"%%ORVAN-Job_Settings: 88 PaperSizeCode " +
                                       std::to_string(c.paper_code)});
}

// The A0 roll size appears twice to show that the device id alone decides: id 2 prints it with
// code 605, id 0 refuses it. The user size likewise passes on source P0 and is refused on P1, and
// id 3 has no tables at all.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Listed_Size,
    ::testing::Values(
        Listed_Size_Case{"A0OnTheLargerVariant", 2, u"P0",
                         u"A0_Portrait_Papier_roul._(841.00_x_1189.00_mm)", 605},
        Listed_Size_Case{"A0OnTheDefaultVariant", 0, u"P0",
                         u"A0_Portrait_Papier_roul._(841.00_x_1189.00_mm)", 0},
        Listed_Size_Case{"LandscapeA1OnVariantOne", 1, u"P0",
                         u"A1_Paysage_Papier_roul._(841.00_x_594.00_mm)", 0},
        Listed_Size_Case{"LandscapeA3OnTheDefaultVariant", 0, u"P0",
                         u"A3_Paysage_Papier_roul._(420.00_x_297.00_mm)", 256},
        Listed_Size_Case{"ArchATrayOnTheLargerVariant", 2, u"P2",
                         u"ARCH_A_Bac_feuille_à_feuille_(228.60_x_304.80_mm)", 0},
        Listed_Size_Case{"UserSizeOnTheRoll", 0, u"P0", u"User-1_(500.00_x_700.00_mm)", 256},
        Listed_Size_Case{"UserSizeOnTheEconomyRoll", 2, u"P1", u"User-1_(500.00_x_700.00_mm)", 0},
        Listed_Size_Case{"AVariantWithoutTables", 3, u"P0",
                         u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Page_Output_Test, OutputThatIsNotReadyIsReported) {
    prepare(Plot{});
    HT_Document_Info document;
    // Armed before begin_picture, which must still pass: the failed opening comes to light in
    // end_picture.
    Host_Faults::fail("open");
    device->begin_picture(&document);
    raster_plotter_clear_drawing_buffer(device.get());
    expect_report([&] { device->end_picture(); },
                  {false, 104, u"RASTER_Driver::end_picture", u"m_plotter_io", Raster_Stamp});
    EXPECT_EQ(device->m_raster.image(), nullptr);
}

TEST_F(Page_Output_Test, ShortWriteStopsTheOutputOfThePicture) {
    prepare(Plot{});
    HT_Document_Info document;
    device->begin_picture(&document);
    raster_plotter_clear_drawing_buffer(device.get());
    // The first write succeeds and the second falls short, so what follows is dropped before a
    // band record goes out. end_picture raises nothing; the plot status carries the failure.
    Host_Faults::fail("write", 2);
    device->end_picture();
    EXPECT_EQ(plot_status().get_reports(), std::vector<int>{HT_Plot_Status::Report_Output_Failed});
    const std::string stream = output();
    EXPECT_EQ(stream.find("%%ORVAN-Band:"), std::string::npos);
}

TEST_F(Page_Output_Test, CopyFileGoesToTheTemporaryFolderWhenTheWorkFolderTakesNone) {
    Plot plot;
    plot.copies = 3;
    plot.to_port = true;
    // The folder does not exist, so the copy file cannot be created there, and the temporary
    // folder has to take it.
    plot.work_folder = "missing";
    run(plot);
    EXPECT_EQ(jobs_in(output()), 3);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(Page_Output_Test, CopyFileThatNoFolderTakesKeepsTheFirstCopy) {
    Plot plot;
    plot.copies = 2;
    plot.to_port = true;
    plot.work_folder = "missing";
    // With both folders missing there is no place for the copy file, so the second copy cannot be
    // replayed.
    use_temporary_folder("missing too");
    try {
        run(plot);
        // Reached only when run returns normally, which would mean that the missing copy went
        // unnoticed.
        ADD_FAILURE() << "the lost copies were not reported";
    } catch (const HT_Error& report) {
        EXPECT_EQ(report.message_id(), 114);
    }
    EXPECT_EQ(jobs_in(output()), 1);
    // The one job is a complete page: the loss of the copy file must not abandon the copy that
    // goes straight to the port.
    EXPECT_EQ(field_values(output(), "Page_End: 4 Abandoned"), std::vector<std::string>{"0"});
}

// The imaging library cannot keep the page (its temporary folder is gone and the page may not
// stay in memory): the drawing goes on without an exception, and the picture ends with the
// failure handed to the error handler, nothing sent and the previous plot file as it was.
TEST_F(Page_Output_Test, AStorageFailureIsHandedToTheErrorHandlerAndThePictureEnds) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the device starts.
    std::ofstream(output_path()) << "previous plot";
    // The budget belongs to the whole process and is put back below, or later tests would have to
    // print with the small one.
    const Atil::MemoryBudget saved = Atil::memoryBudget();
    Atil::setMemoryBudget({1024, 0});
    prepare(Plot{});
    // Set after prepare and before begin_picture, so that the page image is what meets the missing
    // folder.
    use_temporary_folder("missing");
    HT_Document_Info document;
    device->begin_picture(&document);
    // The page image was set up under the small budget, so restoring it here does not undo the
    // failure, and it is restored even if a check below fails.
    Atil::setMemoryBudget(saved);
    raster_plotter_clear_drawing_buffer(device.get());
    HT_Rendition rendition;
    rendition.set_color(0xFF102030);
    // The dots are spread over the page in steps of 8 so that drawing runs into the lost storage
    // again and again. end_picture is inside the check as well, because its failure must go to the
    // handler and not be thrown.
    EXPECT_NO_THROW({
        for (LONG y = 0; y < device->m_output_row_count; y += 8)
            for (LONG x = 0; x < device->m_window_width; x += 8)
                raster_plotter_draw_dci_dot(device.get(), rendition, {x, y, 0}, nullptr);
        device->end_picture();
    });
    // The old content shows that the output was not opened for writing; opening it would have
    // emptied the file.
    EXPECT_EQ(output(), "previous plot");
    expect_handed_report(
        *handler, {true, 110, u"RASTER_Driver::end_picture",
                   u"AdImaging: cannot place the image's temporary file: No such file or directory",
                   Raster_Stamp});
    EXPECT_EQ(device->m_raster.image(), nullptr);
    EXPECT_EQ(device->m_plot_status, nullptr);
    // The plot status hears nothing of this failure, unlike that of a short write.
    EXPECT_EQ(plot_status().get_reports(), std::vector<int>{});

    // The next picture has its page again.
    use_temporary_folder("temporary");
    // Uses the same device, so a failure remembered from the last picture would show here as a
    // page that is not sent.
    run(Plot{});
    EXPECT_EQ(jobs_in(output()), 1);
}

TEST_F(Page_Output_Test, JobDocumentNameIsTheDrawingsFileName) {
    run(Plot{});
    // The folder is removed, É becomes the two UTF-8 bytes C3 89, and the extension .dxf becomes
    // .dwg.
    EXPECT_STREQ(Job_Document_Name, "\xC3\x89tage 1.dwg");
}

TEST_F(Page_Output_Test, LongDocumentNameIsCutToNinetySixBytes) {
    prepare(Plot{});
    HT_Document_Info document;
    const std::u16string name = u"C:\\" + std::u16string(120, u'x') + u".dxf";
    document.document_name.copy(name.c_str());
    device->begin_picture(&document);
    // The 120 letters alone exceed the limit, so the extension is cut off with the rest and 96
    // letters remain.
    EXPECT_EQ(std::string(Job_Document_Name), std::string(96, 'x'));
}

// The stamp runs through every 32-bit value but 0, the sign bit included.
TEST_F(Page_Output_Test, ImageStampWrapsAndSkipsZero) {
    prepare(Plot{});
    // Pairs of the stamp before and after one begin_picture. 0xFFFFFFFF + 1 wraps to 0, which is
    // skipped, giving 1.
    const std::pair<DWORD, DWORD> steps[] = {
        {0x7FFFFFFF, 0x80000000}, {0xFFFFFFFF, 1}, {0xFFFFFFFE, 0xFFFFFFFF}};
    for (const auto& [before, after] : steps) {
        // The field is signed, so 0x80000000 is stored as a negative number; the comparison below
        // goes through DWORD to see the bits.
        device->m_image_stamp = static_cast<LONG>(before);
        HT_Document_Info document;
        device->begin_picture(&document);
        EXPECT_EQ(static_cast<DWORD>(device->m_image_stamp), after) << "from " << before;
    }
}

// The imaging library cannot hold a page of this size; the picture stops before any output.
TEST_F(Page_Output_Test, PageTooLargeForTheImageIsReportedAndReleased) {
    Plot plot;
    // 100000 / 25.4 x 300 makes about 1.18 million dots in each direction.
    plot.width_mm = plot.length_mm = 100000.0f;
    prepare(plot);
    HT_Document_Info document;
    expect_report([&] { device->begin_picture(&document); },
                  {true, 102, u"RASTER_Driver::begin_picture", u"Image Engine: Image is invalid",
                   Raster_Stamp});
    EXPECT_EQ(device->m_raster.image(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(output_path()));
}

// Colour output takes the colour paper kinds of the plot configuration, else the monochrome ones.
TEST_F(Page_Output_Test, PaperKindFollowsTheColourOutput) {
    // Each entry holds a colour count and the two paper kinds expected for it. Two colours count
    // as monochrome, while 4 already counts as colour.
    const std::tuple<LONG, LONG, LONG> cases[] = {{256, 11, 13}, {4, 11, 13}, {2, 12, 14}};
    for (const auto& [color_count, mk, pk] : cases) {
        prepare(Plot{});
        // Four different values, so that a mix-up of mode or colour shows in the result. They are
        // set after prepare, and before begin_picture makes its choice.
        device->m_paper_kind_mode_mk_color = 11;
        device->m_paper_kind_mode_mk_mono = 12;
        device->m_paper_kind_mode_pk_color = 13;
        device->m_paper_kind_mode_pk_mono = 14;
        selected_entry(device->held_definition()).entry->set_color_count(color_count);
        HT_Document_Info document;
        device->begin_picture(&document);
        EXPECT_EQ(device->m_paper_kind_mk, mk) << color_count << " colours";
        EXPECT_EQ(device->m_paper_kind_pk, pk) << color_count << " colours";
    }
}

TEST_F(Page_Output_Test, MissingRenderModuleIsReportedOnceAndOpensNoOutput) {
    prepare(Plot{});
    // Joining with an empty name adds the closing separator, and the test's folder contains no
    // render module.
    use_driver_folder((std::filesystem::path(output_path()).parent_path() / "").string());
    HT_Document_Info document;
    expect_report([&] { device->begin_picture(&document); },
                  {true, 102, u"RASTER_Driver::begin_picture", u"", Raster_Stamp});
    const auto& boxes = Platform_Headless().message_boxes();
    // The user is told exactly once; a second box from another place that handles the same failure
    // would fail here.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"K_VRM5AT.DLL n'a pas été installé.");
    EXPECT_EQ(boxes[0].caption, u"Erreur AutoCAD grave");
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_FALSE(std::filesystem::exists(output_path()));
}

struct Colour_Mode_Case {
    LONG color_system;
    // Kept as text, because it is compared with the field as it stands in the stream.
    const char* mode;
};

class Colour_Mode : public Page_Output_Test,
                    public ::testing::WithParamInterface<Colour_Mode_Case> {};

TEST_P(Colour_Mode, BitonalPagesSendColourModeZero) {
    Plot plot;
    plot.color_system = GetParam().color_system;
    run(plot);
    EXPECT_EQ(field_values(output(), "Job_Settings: 8 ColorMode"),
              std::vector<std::string>{GetParam().mode});
}

INSTANTIATE_TEST_SUITE_P(Table, Colour_Mode,
                         ::testing::Values(Colour_Mode_Case{HT_Res_Color_Mem_Entry::Bitonal, "0"},
                                           Colour_Mode_Case{HT_Res_Color_Mem_Entry::True_Color,
                                                            "101"}),
                         [](const ::testing::TestParamInfo<Colour_Mode_Case>& info) {
                             // The mode is the value that tells the cases apart, so two colour
                             // systems with the same mode would need another name here.
                             return "mode_" + std::string(info.param.mode);
                         });

} // namespace
