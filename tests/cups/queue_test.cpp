// The queue against a real cupsd: drawings printed with lp reach a printer of the test's own
// through the filter and the socket backend, and come back from Ghostscript with their colours at
// their places; copies, cancelling, a queue of jobs, a refused drawing and the job list.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "../comm/snmp_agent.h"
#include "scratch_cupsd.h"
#include "socket_printer.h"
#include "support/child_process.h"
#include "support/postscript_output.h"

namespace fs = std::filesystem;

namespace {

// Sends real print jobs through a scheduler of the test's own and examines what arrives at the
// printer's end. The Queue_Test fixture owns the scheduler, the socket printer and a folder of
// drawings. A typical test writes a drawing, prints it with lp, waits until the job is listed as
// completed, then fetches the received connections and splits each into its jobs. The fixtures
// with an SNMP agent start it before the scheduler, because the agent's port is passed in the
// filter's environment. This limit bounds the waits for a job, so a stuck one fails its test.
constexpr int Job_Seconds = 120;
// About two pixels per millimetre: a 50 mm square is some 98 pixels wide, so its centre lies far
// from the blurred edges.
constexpr int Render_Dpi = 50;
// Job ids are this name, a hyphen and a number; listing_once relies on that to find where the next
// job's lines begin.
constexpr char Queue[] = "ORVAN-LW80R62K";

// Squares of 50 mm at known places of the printable area, in the primaries and black.
constexpr char Known_Script[] = "set units=mm\n"
                                "clear\n"
                                "polygon points=10,210;60,210;60,260;10,260 color=#FF0000\n"
                                "polygon points=80,210;130,210;130,260;80,260 color=#00FF00\n"
                                "polygon points=10,130;60,130;60,180;10,180 color=#000000\n";

// One red square of 100 drawing units; the drawing is fitted to the printable area, so the
// square fills its width and sits in the middle of its length.
constexpr char Known_Dxf[] = "  0\nSECTION\n  2\nENTITIES\n  0\nSOLID\n  8\n0\n 62\n1\n"
                             " 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n100.0\n 21\n0.0\n 31\n0.0\n"
                             " 12\n0.0\n 22\n100.0\n 32\n0.0\n 13\n100.0\n 23\n100.0\n 33\n0.0\n"
                             "  0\nENDSEC\n  0\nEOF\n";

// Takes the id out of lp's answer "request id is NAME-7 (1 file(s))", stopping at the first blank.
// An answer without it gives an empty string.
std::string job_id(const Finished_Program& lp) {
    std::smatch match;
    if (std::regex_search(lp.out, match, std::regex("request id is (\\S+)")))
        return match[1];
    return "";
}

// GoogleTest builds a new fixture for each test, so no jobs, connections or settings carry over
// from one test to the next.
class Queue_Test : public ::testing::Test {
protected:
    // The default keeps the fixture constructible without arguments, as TEST_F needs; derived
    // fixtures hand in variables for the filter.
    explicit Queue_Test(const std::vector<std::string>& filter_environment = {})
        : cupsd(filter_environment) {}

    void SetUp() override {
        drawings = cupsd.folder() + "/drawings";
        fs::create_directories(drawings);
        // Set explicitly because the umask may have taken away the rights that let other users
        // enter the folder.
        fs::permissions(drawings, fs::perms(0755));
        // The queue's device is the test's own socket printer, so what the backend sends ends up
        // in printer.jobs().
        cupsd.add_queue(Queue, ORVAN_CUPS_PPD_DIR "/ORVAN-LW80R62K-24-fr14.ppd",
                        printer.device_uri());
    }

    // Writes the text byte for byte, zero bytes included, and returns the file's path.
    std::string drawing(const std::string& name, const std::string& text) const {
        const std::string path = drawings + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before lp is given its path.
        std::ofstream(path, std::ios::binary) << text;
        fs::permissions(path, fs::perms(0644));
        return path;
    }

    // The job's id; the test fails when lp refuses the job.
    std::string print(const std::string& file, const std::vector<std::string>& options) const {
        // The -h option aims lp at the test's scheduler; without it the job could go to the
        // machine's own.
        std::vector<std::string> arguments = {"/usr/bin/lp", "-h", cupsd.server(), "-d", Queue};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(file);
        const Finished_Program lp = cupsd.client(arguments);
        // An EXPECT, since this method returns a value. After a refusal the test runs on with
        // whatever id lp's output gave.
        EXPECT_EQ(lp.exit_status, 0) << describe(lp);
        return job_id(lp);
    }

    // Waits until lpstat lists the job as completed (printed, cancelled or aborted).
    bool completed(const std::string& id) const {
        // The empty text is found in any listing, so this waits only for the job to appear. True
        // therefore does not mean printed; the tests look at the received data for that.
        return !listing_once(id, "", {"-W", "completed"}).empty();
    }

    // The job's lines of `lpstat -l` once they hold `text` (empty when they never do).
    std::string listing_once(const std::string& id, const std::string& text,
                             const std::vector<std::string>& which = {"-W", "all"}) const {
        // Asks lpstat again and again until the job's own lines hold the text or the time is up.
        std::vector<std::string> arguments = {"/usr/bin/lpstat", "-h", cupsd.server(), "-l"};
        // The -W selection has to stand before -o, or lpstat falls back to the jobs not yet
        // completed.
        arguments.insert(arguments.end(), which.begin(), which.end());
        arguments.insert(arguments.end(), {"-o", Queue});
        // The steady clock does not jump when the system time is set, so the limit holds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Job_Seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string listed = cupsd.client(arguments).out;
            // The blank after the id keeps job 1 from matching the line of job 12.
            const std::size_t start = listed.find(id + " ");
            if (start != std::string::npos) {
                // The job's lines end where the next line begins with the queue's name and a
                // hyphen. For the last job nothing is found, and substr cuts the oversized length
                // at the end of the text.
                const std::size_t end = listed.find("\n" + std::string(Queue) + "-", start);
                const std::string lines = listed.substr(start, end - start);
                if (lines.find(text) != std::string::npos)
                    return lines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        // Empty can only mean that the time ran out, because lines that were found begin with the
        // id.
        return "";
    }

    // Goes by the start of the name alone, so a settings file such as orvanLW80R62K.px_ in the
    // same folder would be counted too.
    std::vector<std::string> orvan_temporaries() const {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(cupsd.temp_folder()))
            if (entry.path().filename().string().starts_with("orvan"))
                left.push_back(entry.path().string());
        return left;
    }

    // Members are destroyed in reverse order: the printer goes before the scheduler.
    Scratch_Cupsd cupsd;
    Socket_Printer printer;
    std::string drawings;
};

// One drawing on one kind of paper. The build is used twice: "ko15" selects the PPD file, and its
// last two characters make the test look for /app15/drv in the stream. The members with defaults
// come last, so a row can leave them out.
struct Render_Case {
    std::string name;
    bool dxf;
    std::string page_size;
    // The paper's nominal width, compared with a tolerance.
    double width_mm;
    std::string color_model;
    // The PPD's build ("fr14", "ko15") and the paper source.
    std::string build = "fr14";
    std::string input_slot = "Roll";
};

struct Render_Case_Name {
    std::string operator()(const ::testing::TestParamInfo<Render_Case>& info) const {
        return info.param.name;
    }
};

// Takes the parameters through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test beside the one in Queue_Test.
class Render_Test : public Queue_Test, public ::testing::WithParamInterface<Render_Case> {};

// What a colour drawn prints as: itself in colour, a mid grey of equal parts in grey.
std::string mismatch(const Rgb& drawn, const Rgb& got, bool grey) {
    const auto text = [](const Rgb& c) {
        return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
    };
    // Black, white and greys have equal parts already and must come out as themselves on a grey
    // page too.
    const bool plain = drawn.red == drawn.green && drawn.green == drawn.blue;
    if (!grey || plain) {
        // The three channels' differences are added up. Red drawn as 255,0,0 and printed as
        // 240,20,20 is off by 55 and passes; 230,20,20 is off by 65 and does not.
        const int off = std::abs(drawn.red - got.red) + std::abs(drawn.green - got.green) +
                        std::abs(drawn.blue - got.blue);
        return off <= 60 ? "" : "drawn " + text(drawn) + ", printed " + text(got);
    }
    // Neighbouring channels may differ by 8, which leaves room for rounding in the renderer but
    // not for a visible tint.
    const bool equal_parts =
        std::abs(got.red - got.green) <= 8 && std::abs(got.green - got.blue) <= 8;
    // A coloured square that came out black or vanished into the white paper also has equal parts,
    // so both ends of the range are shut out.
    const bool mid = got.red > 30 && got.red < 235;
    return equal_parts && mid
               ? ""
               : "drawn " + text(drawn) + ", printed " + text(got) + " on a grey page";
}

TEST_P(Render_Test, ThePrinterGetsThePageWithTheDrawnColoursAtTheirPlaces) {
    const Render_Case& c = GetParam();
    const std::string file =
        c.dxf ? drawing("square.dxf", Known_Dxf) : drawing("squares.plot", Known_Script);
    // The queue plots with the case's build: its filter, its plug-in and its size names.
    cupsd.add_queue(Queue, ORVAN_CUPS_PPD_DIR "/ORVAN-LW80R62K-24-" + c.build + ".ppd",
                    printer.device_uri());
    const std::string id =
        print(file, {"-o", "PageSize=" + c.page_size, "-o", "ColorModel=" + c.color_model, "-o",
                     "InputSlot=" + c.input_slot});
    // An aborted job counts as completed as well, hence the checks of the received data that
    // follow.
    ASSERT_TRUE(completed(id)) << cupsd.error_log();
    const std::vector<std::string> received = printer.jobs(1, Job_Seconds);
    ASSERT_EQ(received.size(), 1u) << cupsd.error_log();
    // One connection can carry several jobs, one for each copy; here there must be exactly one.
    const std::vector<std::string> jobs = split_jobs(received[0]);
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_TRUE(ends_job(jobs[0]));
    // The build's own application folder gave the render module.
    EXPECT_NE(jobs[0].find("/app" + c.build.substr(2) + "/drv\\\\K_VRM5AT.DLL"), std::string::npos);
    const std::optional<Page_Geometry> geometry = Page_Geometry::of(jobs[0]);
    ASSERT_TRUE(geometry);
    // The stream's width need not equal the nominal one, but 12 mm is far too little to confuse
    // A4's 210 with A3's 297.
    EXPECT_NEAR(geometry->width_mm(), c.width_mm, 12);
    const Rendered_Page page = render_page(jobs[0], drawings, Render_Dpi);
    ASSERT_TRUE(page.failure.empty()) << page.failure;
    const bool grey = c.color_model == "Gray";
    // A point of the page in millimetres and the colour the drawing has there.
    struct Place {
        double x_mm, y_mm;
        Rgb drawn;
    };
    std::vector<Place> places;
    // The square of the DXF drawing is as wide as the page. On a page of 210 by 297 mm that leaves
    // about 43 mm blank at either end, so the middle is red and a point 5 mm from the end is
    // white.
    if (c.dxf)
        places = {{geometry->width_mm() / 2, geometry->length_mm() / 2, {255, 0, 0}},
                  {geometry->width_mm() / 2, geometry->length_mm() - 5, {255, 255, 255}}};
    else
        places = {{35, 235, {255, 0, 0}},
                  {105, 235, {0, 255, 0}},
                  {35, 155, {0, 0, 0}},
                  {70, 235, {255, 255, 255}}};
    // EXPECT lets the loop go on after a wrong colour, so one run reports all the places that are
    // off.
    for (const Place& place : places) {
        const auto [x, y] = geometry->rendered(place.x_mm, place.y_mm, Render_Dpi);
        EXPECT_EQ(mismatch(place.drawn, page.at(x, y), grey), "")
            << "at " << place.x_mm << ", " << place.y_mm << " mm";
    }
}

// The rows cross script and DXF drawings with colour and grey pages on A4 and A3, and run three
// builds and three paper sources.
INSTANTIATE_TEST_SUITE_P(Drawings, Render_Test,
                         ::testing::Values(Render_Case{"ScriptA4Rgb", false, "A4", 210, "RGB"},
                                           Render_Case{"ScriptA3Grey", false, "A3", 297, "Gray"},
                                           Render_Case{"DxfA3Rgb", true, "A3", 297, "RGB"},
                                           Render_Case{"DxfA4Grey", true, "A4", 210, "Gray"},
                                           Render_Case{"Ko15ScriptA3Rgb", false, "A3", 297, "RGB",
                                                       "ko15"},
                                           Render_Case{"Ko15DxfA4GreySheetFeeder", true, "A4", 210,
                                                       "Gray", "ko15", "SheetFeeder"},
                                           Render_Case{"Ko14ScriptA4RgbManualFeed", false, "A4",
                                                       210, "RGB", "ko14", "ManualFeed"}),
                         Render_Case_Name());

// The copies have to come from the filter as repeated jobs within one connection, not as three
// connections.
TEST_F(Queue_Test, ThreeCopiesAreThreeWholeJobsInTheStream) {
    const std::string id = print(drawing("squares.plot", Known_Script), {"-n", "3"});
    ASSERT_TRUE(completed(id)) << cupsd.error_log();
    const std::vector<std::string> received = printer.jobs(1, Job_Seconds);
    ASSERT_EQ(received.size(), 1u);
    const std::vector<std::string> jobs = split_jobs(received[0]);
    ASSERT_EQ(jobs.size(), 3u);
    for (const std::string& job : jobs)
        EXPECT_TRUE(ends_job(job));
    // CUPS writes a job's page total to page_log, so the scheduler must have counted three pages
    // as well.
    EXPECT_NE(file_text(cupsd.folder() + "/log/page_log").find(" total 3 "), std::string::npos)
        << file_text(cupsd.folder() + "/log/page_log");
}

TEST_F(Queue_Test, ACancelledJobSendsNoFurtherCopyLeavesNothingAndTheNextPrintsWhole) {
    // Set before the job is sent: a printer that takes its data slowly keeps the job going long
    // enough for the cancel to meet it. Three copies of A1 at 600 dpi add to the amount of data.
    printer.read_slowly(true);
    const std::string script = drawing("squares.plot", Known_Script);
    const std::string id =
        print(script, {"-n", "3", "-o", "PageSize=A1", "-o", "Resolution=600dpi"});
    // The cancel follows this wait on the printer's side, so that it is meant for a job under way
    // and not for one still queued.
    ASSERT_TRUE(printer.wait_for_bytes(0, Job_Seconds));
    const Finished_Program cancel = cupsd.client({"/usr/bin/cancel", "-h", cupsd.server(), id});
    ASSERT_EQ(cancel.exit_status, 0) << describe(cancel);
    ASSERT_TRUE(completed(id)) << cupsd.error_log();
    const std::vector<std::string> cancelled = printer.jobs(1, Job_Seconds);
    ASSERT_EQ(cancelled.size(), 1u);
    // Counts the copies that arrived with their proper end. How many do depends on the moment of
    // the cancel, so anything from none to two passes.
    int whole = 0;
    for (const std::string& job : split_jobs(cancelled[0]))
        whole += ends_job(job) ? 1 : 0;
    EXPECT_LT(whole, 3);
    // The filter, not the signal, ended the plot: the plot status cancelled it.
    EXPECT_NE(cupsd.error_log().find("The job was cancelled; its page ends abandoned"),
              std::string::npos)
        << cupsd.error_log();
    EXPECT_NE(listing_once(id, "job-canceled-by-user", {"-W", "completed"}), "");
    // The filter must clear its temporary files away even when its job is cancelled.
    EXPECT_EQ(orvan_temporaries(), std::vector<std::string>{});

    // The next job is read at normal speed again.
    printer.read_slowly(false);
    const std::string next = print(script, {});
    ASSERT_TRUE(completed(next)) << cupsd.error_log();
    // The printer counts connections from the start of the test, so the cancelled job is the first
    // and this one is received[1].
    const std::vector<std::string> received = printer.jobs(2, Job_Seconds);
    ASSERT_EQ(received.size(), 2u);
    const std::vector<std::string> jobs = split_jobs(received[1]);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(ends_job(jobs[0]));
    EXPECT_EQ(orvan_temporaries(), std::vector<std::string>{});
}

TEST_F(Queue_Test, FiveJobsQueuedAtOnceArePrintedInTheirOrder) {
    const std::string script = drawing("squares.plot", Known_Script);
    // A disabled queue still accepts jobs but prints none, so all five are waiting before the
    // first may start.
    ASSERT_EQ(cupsd.client({"/usr/sbin/cupsdisable", "-h", cupsd.server(), Queue}).exit_status, 0);
    std::vector<std::string> ids;
    for (int n = 1; n <= 5; ++n)
        ids.push_back(print(script, {"-t", "sheet-" + std::to_string(n)}));
    ASSERT_EQ(cupsd.client({"/usr/sbin/cupsenable", "-h", cupsd.server(), Queue}).exit_status, 0);
    for (const std::string& id : ids)
        ASSERT_TRUE(completed(id)) << cupsd.error_log();
    // Each job opens a connection of its own, and the connections are kept in the order they came.
    const std::vector<std::string> received = printer.jobs(5, Job_Seconds);
    ASSERT_EQ(received.size(), 5u);
    // The title given with lp -t shows up in the stream, which ties the nth connection to the nth
    // job submitted.
    for (int n = 1; n <= 5; ++n) {
        const std::vector<std::string> jobs = split_jobs(received[n - 1]);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_TRUE(ends_job(jobs[0]));
        EXPECT_NE(jobs[0].find("sheet-" + std::to_string(n)), std::string::npos)
            << "connection " << n;
    }
}

// The drawing's length of 12 is given explicitly because its text holds zero bytes: six
// characters, five zeros and a 1. A plain literal would end after the sixth.
TEST_F(Queue_Test, ARefusedDrawingAbortsItsJobWithTheFiltersErrorAndTheNextPrints) {
    // A DWG drawing under a plot script's name: CUPS sends it to the filter by its name, the
    // filter tells it by its content.
    const std::string id = print(drawing("plan.plot", std::string("AC1015\0\0\0\0\0\x01", 12)), {});
    // lp must accept the file; the refusal comes later, when the filter reads it.
    ASSERT_FALSE(id.empty());
    const std::string listed = listing_once(id, "job-completed-with-errors");
    // Only the beginning and the end of the filter's message are compared; the text between them
    // is left open.
    EXPECT_NE(listed.find("Status: " + cupsd.folder()), std::string::npos) << listed;
    EXPECT_NE(listed.find(": DWG is not read; save the drawing as DXF"), std::string::npos)
        << listed;
    // Waits one second for a connection that must not come: the drawing is refused before anything
    // is sent to the printer.
    EXPECT_EQ(printer.jobs(1, 1).size(), 0u);

    // The queue aborts the failed job instead of stopping: the printer stays enabled and the
    // next job prints whole.
    const std::string next = print(drawing("squares.plot", Known_Script), {});
    ASSERT_TRUE(completed(next)) << cupsd.error_log();
    // The refused job opened no connection, so this job's is the first.
    const std::vector<std::string> received = printer.jobs(1, Job_Seconds);
    ASSERT_EQ(received.size(), 1u) << cupsd.error_log();
    const std::vector<std::string> jobs = split_jobs(received[0]);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(ends_job(jobs[0]));
    const Finished_Program state =
        cupsd.client({"/usr/bin/lpstat", "-h", cupsd.server(), "-p", Queue});
    EXPECT_NE(state.out.find("enabled"), std::string::npos) << describe(state);
}

// A record field the render module got, as its stream names it ("InkDensity1"); -1 when missing.
long stream_field(const std::string& stream, const std::string& field) {
    // Finds a line such as "%%ORVAN-Name: 12 InkDensity1 -20" and returns its last number. The
    // blank after the field keeps InkDensity1 from matching InkDensity10, and the first match
    // counts.
    std::smatch match;
    if (!std::regex_search(stream, match,
                           std::regex("%%ORVAN-[A-Za-z_]+: \\d+ " + field + " (-?\\d+)")))
        return -1;
    return std::stol(match[1]);
}

TEST_F(Queue_Test, TheSettingsFilesTuningOfTheMediaReachesThePrinter) {
    const std::string script = drawing("squares.plot", Known_Script);
    // printer.jobs() takes the number of connections since the start of the test, so the counter
    // grows with each print.
    std::size_t jobs = 0;
    const auto printed = [&](const std::string& media) {
        const std::string id = print(script, {"-o", "MediaType=" + media});
        EXPECT_TRUE(completed(id)) << cupsd.error_log();
        const std::vector<std::string> received = printer.jobs(++jobs, Job_Seconds);
        // When the connection did not come, the empty string makes stream_field return -1.
        return received.size() == jobs ? received.back() : std::string();
    };
    // Without a settings file the media prints with the configuration's defaults.
    const std::string untuned = printed("Paper3");

    // The speed mode (300 dpi) of paper 3: the first density (black) down, the second (colours)
    // up.
    const fs::path settings = fs::path(cupsd.temp_folder()) / "orvanLW80R62K.px_";
    // Written while the scheduler is running: the next job must pick the file up without a
    // restart.
    std::ofstream(settings) << "<orvan><dpiSpeed><paper03><gamma>1</gamma><bothway>1</bothway>"
                               "<inkdensity>-20</inkdensity><inkdensity2>15</inkdensity2>"
                               "<feedoffset>0</feedoffset><vacuum>0</vacuum>"
                               "<rolltension>0</rolltension><paperthick>1</paperthick><gap>0</gap>"
                               "<pagedrying>0</pagedrying></paper03></dpiSpeed></orvan>\n";
    fs::permissions(settings, fs::perms(0644));
    const std::string tuned = printed("Paper3");
    const std::string other_media = printed("Paper1");
    // Removed only after both prints, since the job for Paper1 has to run with the file in place.
    fs::remove(settings);

    // A field missing from the stream reads as -1 and would make the comparisons below
    // meaningless, so the test stops here.
    ASSERT_GT(stream_field(untuned, "InkDensity1"), 0) << untuned.substr(0, 4000);
    // The density of -20 must lower InkDensity4 and the second one of 15 must raise InkDensity1.
    // Only the direction is checked, not the amount.
    EXPECT_LT(stream_field(tuned, "InkDensity4"), stream_field(untuned, "InkDensity4"));
    EXPECT_GT(stream_field(tuned, "InkDensity1"), stream_field(untuned, "InkDensity1"));
    // The file holds no tuning for paper 1: it prints as without a file.
    for (const char* field : {"InkDensity1", "InkDensity4"})
        EXPECT_EQ(stream_field(other_media, field), stream_field(untuned, field)) << field;
}

// The printer's SNMP agent, started before the scheduler that is told its port.
struct Answering_Printer {
    // The block raises two alerts and puts black at 5, under its low mark of 10, while the other
    // inks stay far above it.
    Snmp_Agent agent{"vexmor", information_object(2150),
                     printer_information_answer("LW80R62K;FW 2.14;INK C80 M75 Y90 K5;LOW 10;"
                                                "MSG Roll nearly empty;ALERT PAPER-LOW,INK-LOW")};
};

// Base classes are built in the order they are listed. Answering_Printer comes first because the
// Queue_Test constructor is given agent.port(); the other way round it would use an agent that
// does not exist yet.
class Printer_State_Test : protected Answering_Printer, public Queue_Test {
protected:
    Printer_State_Test() : Queue_Test({"ORVAN_BIDI_SNMP_PORT=" + std::to_string(agent.port())}) {}

    // The queue's printer attribute as IPP gives it ("80,75,90,5"); empty when it has none.
    std::string printer_attribute(const char* name) const {
        // The server's name has the form host:port. Splitting at the last colon gives httpConnect2
        // the two parts it wants.
        const std::size_t colon = cupsd.server().rfind(':');
        // IPv4 without encryption, a blocking connection and a limit of 30000 ms. A failed
        // connection gives an empty value, which the caller's comparison reports.
        http_t* http = httpConnect2(cupsd.server().substr(0, colon).c_str(),
                                    std::stoi(cupsd.server().substr(colon + 1)), nullptr, AF_INET,
                                    HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
        if (!http)
            return "";
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        const std::string uri = "ipp://" + cupsd.server() + "/printers/" + Queue;
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
        // cupsDoRequest frees the request itself, so only the response is deleted below.
        ipp_t* response = cupsDoRequest(http, request, "/");
        std::string value;
        // IPP_TAG_ZERO accepts an attribute of any type, which lets one method serve names, levels
        // and the message.
        if (ipp_attribute_t* found = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
            // ippAttributeString joins several values with commas and cuts off what does not fit
            // the buffer.
            char text[1024];
            ippAttributeString(found, text, sizeof text);
            value = text;
        }
        ippDelete(response);
        httpClose(http);
        return value;
    }
};

TEST_F(Printer_State_Test, TheQueueShowsThePrintersMessageInksAndWarnings) {
    const std::string id = print(drawing("squares.plot", Known_Script), {});
    ASSERT_TRUE(completed(id)) << cupsd.error_log();
    ASSERT_EQ(printer.jobs(1, Job_Seconds).size(), 1u) << cupsd.error_log();
    const Finished_Program state =
        cupsd.client({"/usr/bin/lpstat", "-h", cupsd.server(), "-l", "-p", Queue});
    EXPECT_NE(state.out.find("media-low-warning"), std::string::npos) << describe(state);
    EXPECT_NE(state.out.find("marker-supply-low-warning"), std::string::npos) << describe(state);
    // An alert the block does not hold must not show: only the low warnings are raised.
    EXPECT_EQ(state.out.find("media-empty-warning"), std::string::npos) << describe(state);
    // Each list follows the order of the INK field, so the levels 80, 75, 90 and 5 line up with
    // cyan, magenta, yellow and black.
    const struct {
        const char* attribute;
        const char* value;
    } markers[] = {{"marker-names", "Cyan,Magenta,Yellow,Black"},
                   {"marker-colors", "#00FFFF,#FF00FF,#FFFF00,#000000"},
                   {"marker-types", "ink-cartridge,ink-cartridge,ink-cartridge,ink-cartridge"},
                   {"marker-levels", "80,75,90,5"},
                   {"marker-low-levels", "10,10,10,10"},
                   {"marker-high-levels", "100,100,100,100"},
                   {"marker-message", "Roll nearly empty"}};
    for (const auto& marker : markers)
        EXPECT_EQ(printer_attribute(marker.attribute), marker.value) << marker.attribute;
    // The firmware is looked for in the scheduler's error log, which is where a filter's DEBUG
    // lines go.
    EXPECT_NE(cupsd.error_log().find("printer firmware 2.14"), std::string::npos);
}

// A printer whose agent never answers, as one switched off: the job waits out the query's
// time-out and prints.
struct Silent_Printer {
    Silent_Agent agent;
};

// The agent's base comes first here as well, so that its port is known when the scheduler starts.
class Silent_Printer_Test : protected Silent_Printer, public Queue_Test {
protected:
    Silent_Printer_Test() : Queue_Test({"ORVAN_BIDI_SNMP_PORT=" + std::to_string(agent.port())}) {}
};

TEST_F(Silent_Printer_Test, TheJobPrintsWithoutThePrintersState) {
    const std::string id = print(drawing("squares.plot", Known_Script), {});
    ASSERT_TRUE(completed(id)) << cupsd.error_log();
    const std::vector<std::string> received = printer.jobs(1, Job_Seconds);
    ASSERT_EQ(received.size(), 1u) << cupsd.error_log();
    // With no job in the stream, at(0) throws and the test fails, where an index would read past
    // the end.
    EXPECT_TRUE(ends_job(split_jobs(received[0]).at(0)));
    // The log has to say why the state is missing, although the job itself prints normally.
    EXPECT_NE(cupsd.error_log().find("no printer state: the printer at 127.0.0.1 gave no"),
              std::string::npos)
        << cupsd.error_log();
}

} // namespace
