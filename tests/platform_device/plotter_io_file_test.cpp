/*
 * Sends jobs through a plotter I/O to real files, links, descriptors and ports mapped to files,
 * and compares what arrives byte for byte with what was sent. A typical test binds the fixture's
 * I/O to a destination, opens and starts it, writes, and ends the job with close or abandon before
 * it reads the result back. Plot files and port files follow different rules: a plot file keeps
 * its previous content unless the job closes whole, while a port's file keeps even what an
 * abandoned job sent. The parameterized suites take their cases from tables whose functions
 * arrange a destination or end a job.
 */
#include "plotter_io_fixture.h"

#include <heidi/host_faults.h>
#include <heidi/plotter_definition.h>
#include <heidi/port_map.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using File_IO_Test = Plotter_IO_Test;

// Gives text the type that read_file returns, so that the two compare directly.
std::vector<unsigned char> text_bytes(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Writes the bytes in pieces of the given sizes, the last piece taking the rest.
void write_in_pieces(HT_Plotter_IO& io, const std::vector<unsigned char>& bytes,
                     std::initializer_list<std::size_t> sizes) {
    std::size_t at = 0;
    for (std::size_t size : sizes) {
        // A failed assertion here leaves only this helper: the calling test goes on and meets the
        // missing bytes in its later checks.
        ASSERT_EQ(io.write(bytes.data() + at, static_cast<DWORD>(size)), size);
        at += size;
    }
    // The sizes may add up to bytes.size() at most, or the subtraction would wrap around. For
    // 200000 bytes and pieces of 1, 0, 65535 and 65536 the rest is 68928; with no sizes it is
    // everything.
    const auto rest = static_cast<DWORD>(bytes.size() - at);
    ASSERT_EQ(io.write(bytes.data() + at, rest), rest);
}

TEST_F(File_IO_Test, BytesArriveExactlyInThePlotFile) {
    const std::string path = file_path("plot.prn");
    // LPT1 is not mapped, since the fixture empties the port map, so the open succeeds only
    // because the plot file's name goes before the port.
    bind_to(u"LPT1", widen(path));
    const auto bytes = pattern(200000);
    ASSERT_TRUE(open_and_start()) << narrow(io.get_last_error());
    EXPECT_TRUE(io.is_ready());
    // The empty piece must count 0 bytes without ending the output, and the next two lie on either
    // side of what 16 bits can count.
    write_in_pieces(io, bytes, {1, 0, 65535, 65536});
    EXPECT_TRUE(io.close()) << narrow(io.get_last_error());
    EXPECT_FALSE(io.is_ready());
    EXPECT_EQ(read_file(path), bytes);
}

TEST_F(File_IO_Test, EveryJobReplacesThePlotFile) {
    const std::string path = file_path("plot.prn");
    bind_to(u"", widen(path));
    // The shorter job comes second: if the file were merely written over, the last 4700 of the
    // first 5000 bytes would remain. The same binding serves both jobs.
    for (std::size_t size : {5000u, 300u}) {
        const auto bytes = pattern(size, static_cast<unsigned>(size));
        ASSERT_TRUE(open_and_start());
        write_in_pieces(io, bytes, {});
        ASSERT_TRUE(io.close());
        EXPECT_EQ(read_file(path), bytes);
    }
}

TEST_F(File_IO_Test, WindowsSeparatorsInThePlotFileName) {
    // The separator before the file's name is a backslash. Taken literally it would be part of a
    // file name in the outer folder, and the read below would find nothing in sub.
    bind_to(u"", widen(file_path("sub")) + u"\\plot.prn");
    std::filesystem::create_directory(file_path("sub"));
    const auto bytes = pattern(10);
    ASSERT_TRUE(open_and_start()) << narrow(io.get_last_error());
    write_in_pieces(io, bytes, {});
    ASSERT_TRUE(io.close());
    EXPECT_EQ(read_file(file_path("sub/plot.prn")), bytes);
}

TEST_F(File_IO_Test, AFullDiskGivesAShortCountAndEndsTheOutput) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this machine";
    // The device accepts the open but fails writes with "no space left", so the error shows up in
    // the write and not before it.
    bind_to(u"", u"/dev/full");
    ASSERT_TRUE(open_and_start()) << narrow(io.get_last_error());
    const auto bytes = pattern(4096);
    EXPECT_LT(io.write(bytes.data(), 4096), 4096u);
    EXPECT_FALSE(io.is_ready());
    EXPECT_NE(narrow(io.get_last_error()).find("/dev/full"), std::string::npos);
    // Once a write has fallen short, even a single byte is refused, and close reports the failure
    // again.
    EXPECT_EQ(io.write(bytes.data(), 1), 0u);
    EXPECT_FALSE(io.close());
}

// A plot to a device may name only the folder of its work files: the output goes to the port.
TEST_F(File_IO_Test, APlotFileNameWithoutAFilePartLeavesTheOutputToThePort) {
    const std::string mapped = file_path("port.out");
    ASSERT_TRUE(HT_Port_Map::set(u"LPT1", "file:" + mapped));
    // The name ends in a separator and so has no file part. The port is bound in lower case but
    // mapped in upper case, so its lookup must ignore case.
    bind_to(u"lpt1", widen(file_path("")) + u"\\");
    const auto bytes = pattern(1000);
    ASSERT_TRUE(open_and_start()) << narrow(io.get_last_error());
    write_in_pieces(io, bytes, {10});
    ASSERT_TRUE(io.close());
    EXPECT_EQ(read_file(mapped), bytes);
}

TEST_F(File_IO_Test, TheDestinationIsReadWhenTheOutputOpens) {
    HT_Std_Plotter_Class_Factory factory;
    HT_Std_Plotter_Definition definition{HT_Smart_Pointer<HT_Error_Handler>()};
    definition.set_plotter_configuration(factory.HD_Create_Plotter_Configuration(u"", u"", u""));
    HT_Shoebox shoebox;
    shoebox.set_plot_file_name(widen(file_path("first.prn")).c_str());
    definition.set_shoebox(&shoebox);
    io.bind(&definition);
    // The name changes between bind and open; the one in force at the open must win, and first.prn
    // must never appear.
    definition.get_shoebox()->set_plot_file_name(widen(file_path("second.prn")).c_str());
    ASSERT_TRUE(open_and_start());
    write_in_pieces(io, pattern(3), {});
    ASSERT_TRUE(io.close());
    io.bind(nullptr);
    EXPECT_FALSE(std::filesystem::exists(file_path("first.prn")));
    EXPECT_EQ(read_file(file_path("second.prn")), pattern(3));
}

TEST_F(File_IO_Test, NothingIsWrittenBeforeStartOrAfterClose) {
    const std::string path = file_path("plot.prn");
    bind_to(u"", widen(path));
    const auto bytes = pattern(100);
    ASSERT_TRUE(io.open(document));
    // An output that is open but not started takes no bytes.
    EXPECT_EQ(io.write(bytes.data(), 100), 0u);
    // This refused start must leave the output open, as the start with 0 has to succeed after it.
    EXPECT_FALSE(io.start(1));
    ASSERT_TRUE(io.start(0));
    EXPECT_EQ(io.write(bytes.data(), 100), 100u);
    ASSERT_TRUE(io.close());
    EXPECT_EQ(io.write(bytes.data(), 100), 0u);
    EXPECT_FALSE(io.start(0));
    // Exactly one of the three writes may be in the file; bytes from a refused one would make it
    // longer than 100.
    EXPECT_EQ(read_file(path), bytes);
}

// How a job that writes over an existing plot file ends.
struct Job_Ending {
    const char* name;
    // Gets an I/O that is started and has the whole job written. It must end the output itself,
    // because the file is read right after it returns.
    std::function<void(HT_Std_Plotter_IO&)> end;
    // True when the job's bytes must then be under the plot file's name, false when the previous
    // plot must still be there.
    bool replaces;
};

// GoogleTest finds this by the parameter's type; without it a failure message would show the
// struct as raw bytes.
void PrintTo(const Job_Ending& ending, std::ostream* out) {
    *out << ending.name;
}

// The fixture is already a test class, so the parameter comes in through WithParamInterface and
// not through TestWithParam, which would bring in a second test base.
class Plot_File_Ending : public Plotter_IO_Test,
                         public ::testing::WithParamInterface<Job_Ending> {};

const Job_Ending Job_Endings[] = {
    {"closed_whole", [](HT_Std_Plotter_IO& io) { EXPECT_TRUE(io.close()); }, true},
    {"abandoned", [](HT_Std_Plotter_IO& io) { io.abandon(); }, false},
    {"after_a_short_write",
     [](HT_Std_Plotter_IO& io) {
         // The fault is set only now, after the job's own 3000 bytes went through. One failed byte
         // at the end must be enough to make close fail and keep the previous plot.
         Host_Faults::fail("write");
         const unsigned char byte = 0;
         EXPECT_EQ(io.write(&byte, 1), 0u);
         EXPECT_FALSE(io.close());
     },
     false},
    {"opened_again_before_its_end",
     [](HT_Std_Plotter_IO& io) {
         // Opening again without a close must succeed and drop the running job. The new job is
         // abandoned as well, so neither of the two may replace the previous plot.
         HT_Document_Info next;
         EXPECT_TRUE(io.open(next));
         io.abandon();
     },
     false},
};

TEST_P(Plot_File_Ending, ThePreviousPlotIsReplacedOnlyByAWholeJob) {
    const std::string path = file_path("plot.prn");
    // Size and seed both differ from the job's below, so the content of the file tells which of
    // the two it is.
    const auto previous = pattern(5000, 7);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(previous.data()),
               static_cast<std::streamsize>(previous.size()));
    // Set explicitly, because the mode of a new file depends on the caller's umask; the end of the
    // test compares against it.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    bind_to(u"", widen(path));
    const auto job = pattern(3000, 9);
    ASSERT_TRUE(open_and_start()) << narrow(io.get_last_error());
    write_in_pieces(io, job, {1000});
    // While the job runs, the previous plot is whole under its name.
    EXPECT_EQ(read_file(path), previous);
    GetParam().end(io);
    EXPECT_EQ(read_file(path), GetParam().replaces ? job : previous);
    // The iterator also lists names that begin with a dot, so a hidden work file would be found
    // here.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(file_path("")))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"plot.prn"}) << "a half-written file stayed behind";
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits. They must be 0640 in every case,
    // so a plot that replaces the old one has to take over its mode.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Endings, Plot_File_Ending, ::testing::ValuesIn(Job_Endings),
                         [](const auto& info) { return std::string(info.param.name); });

// How the plot file's name leads to the file that gets the plot; `made` makes the links in the
// test's folder and answers the name handed to the I/O.
struct Link_Case {
    const char* name;
    // The argument turns a bare name into a path in the test's folder. That folder exists only
    // while a test runs, so the table cannot hold finished paths.
    std::function<std::string(const std::function<std::string(const std::string&)>&)> made;
    // Inside the test's folder.
    const char* target;
    // False for a link that leads nowhere yet: the job itself must then create the target.
    bool target_exists;
};

void PrintTo(const Link_Case& link, std::ostream* out) {
    *out << link.name;
}

// Stores the text in the link as it stands; a relative one is resolved from the folder of the
// link, not from the current folder. Answers the link's own path, which is what a case returns.
std::string link_to(const std::string& text, const std::string& at) {
    std::filesystem::create_symlink(text, at);
    return at;
}

const Link_Case Link_Cases[] = {
    {"absolute", [](const auto& in) { return link_to(in("target.ps"), in("link.ps")); },
     "target.ps", true},
    {"relative_into_a_folder",
     [](const auto& in) {
         std::filesystem::create_directory(in("sub"));
         return link_to("sub/target.ps", in("link.ps"));
     },
     "sub/target.ps", true},
    {"through_a_second_link",
     [](const auto& in) {
         // link.ps leads to middle.ps and that to target.ps, so following a single step would end
         // at another link instead of the file.
         link_to("target.ps", in("middle.ps"));
         return link_to("middle.ps", in("link.ps"));
     },
     "target.ps", true},
    {"to_no_file_yet", [](const auto& in) { return link_to("target.ps", in("link.ps")); },
     "target.ps", false},
};

class Plot_File_Link : public Plotter_IO_Test, public ::testing::WithParamInterface<Link_Case> {};

// A link as plot file stays the link it is; the file it leads to gets the plot, and nothing is
// left beside either.
TEST_P(Plot_File_Link, TheJobIsWrittenThroughTheLink) {
    const auto in = [this](const std::string& name) { return file_path(name); };
    const std::string target = file_path(GetParam().target);
    const std::string name = GetParam().made(in);
    // Kept from before the job, to show afterwards that the link was neither replaced nor pointed
    // elsewhere.
    const std::string link_text = std::filesystem::read_symlink(name).string();
    if (GetParam().target_exists)
        std::ofstream(target, std::ios::binary) << "previous plot";
    bind_to(u"", widen(name));
    const auto job = pattern(3000, 5);
    ASSERT_TRUE(open_and_start()) << narrow(io.get_last_error());
    write_in_pieces(io, job, {100});
    ASSERT_TRUE(io.close()) << narrow(io.get_last_error());
    ASSERT_TRUE(std::filesystem::is_symlink(name)) << "the link was replaced";
    EXPECT_EQ(std::filesystem::read_symlink(name).string(), link_text);
    EXPECT_EQ(read_file(target), job);
    // Goes into subfolders too, since a work file may lie beside the target in sub as well as
    // beside the link.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(file_path("")))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << " stayed behind";
}

INSTANTIATE_TEST_SUITE_P(Links, Plot_File_Link, ::testing::ValuesIn(Link_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// /dev/stdout redirected to a file is the entry of a descriptor under /proc: the file the
// descriptor was opened on gets the plot, and /proc is never written into.
TEST_F(File_IO_Test, ADescriptorsEntryIsWrittenThroughToItsFile) {
    const std::string path = file_path("redirected.ps");
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(descriptor, 0);
    // For descriptor 5 the name is /proc/self/fd/5, which the system shows as a link to
    // redirected.ps.
    bind_to(u"", widen("/proc/self/fd/" + std::to_string(descriptor)));
    const auto job = pattern(2000, 3);
    // The result is kept and asserted only after the descriptor is closed, as an assertion here
    // would leave the test with it open.
    const bool opened = open_and_start();
    if (opened) {
        write_in_pieces(io, job, {});
        EXPECT_TRUE(io.close()) << narrow(io.get_last_error());
    }
    ::close(descriptor);
    ASSERT_TRUE(opened) << narrow(io.get_last_error());
    EXPECT_EQ(read_file(path), job);
}

// A descriptor's entry that names no regular file (a pipe, as /dev/stdout to a pipe) is written
// in place.
TEST_F(File_IO_Test, ADescriptorsEntryOfAPipeIsWrittenInPlace) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    bind_to(u"", widen("/proc/self/fd/" + std::to_string(ends[1])));
    // The job must fit into the pipe's buffer: nobody reads until the writing is over, and a
    // larger one would block for ever.
    const auto job = pattern(1000, 4);
    const bool opened = open_and_start();
    if (opened) {
        write_in_pieces(io, job, {});
        EXPECT_TRUE(io.close()) << narrow(io.get_last_error());
    }
    ::close(ends[1]);
    // Room for one byte more than the job, so that surplus output shows as a difference. The
    // writing end is closed before the read, which would otherwise wait if nothing had arrived.
    std::vector<unsigned char> received(job.size() + 1);
    const ssize_t got = ::read(ends[0], received.data(), received.size());
    ::close(ends[0]);
    ASSERT_TRUE(opened) << narrow(io.get_last_error());
    // A failed read gives -1 and counts as nothing received; converted directly it would ask for a
    // huge size.
    received.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    EXPECT_EQ(received, job);
}

// A job killed before its end leaves its hidden file beside the plot file; the next plot there
// removes those of processes that have ended and leaves those of running ones and other files.
TEST_F(File_IO_Test, HiddenJobsOfEndedProcessesAreRemovedByTheNextPlot) {
    // A child that exits at once supplies the number of a process that has certainly run and
    // ended.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    // Until it is waited for, an ended child still holds its process number and would look alive.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string dead = ".plot.prn." + std::to_string(ended) + ".0";
    // Each name misses the pattern of the removable file in one respect: its process (the parent)
    // still runs, the process part is no number, it belongs to another plot file, or something
    // follows the last number. For process 4711 the removable one is .plot.prn.4711.0.
    const std::vector<std::string> kept{".plot.prn." + std::to_string(::getppid()) + ".2",
                                        ".plot.prn.x.0",
                                        ".other.prn." + std::to_string(ended) + ".0",
                                        ".plot.prn." + std::to_string(ended) + ".0.bak"};
    for (const std::string& name : kept)
        std::ofstream(file_path(name)) << "kept";
    std::ofstream(file_path(dead)) << "left by a killed job";
    bind_to(u"", widen(file_path("plot.prn")));
    ASSERT_TRUE(open_and_start()) << narrow(io.get_last_error());
    ASSERT_TRUE(io.close());
    EXPECT_FALSE(std::filesystem::exists(file_path(dead)));
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(file_path(name))) << name;
}

// A port's file stands for a device: it gets what was sent, also from a job that is abandoned.
TEST_F(File_IO_Test, APortsFileKeepsWhatAnAbandonedJobSent) {
    const std::string mapped = file_path("port.out");
    ASSERT_TRUE(HT_Port_Map::set(u"LPT1", "file:" + mapped));
    bind_to(u"LPT1");
    const auto bytes = pattern(700);
    ASSERT_TRUE(open_and_start());
    write_in_pieces(io, bytes, {});
    io.abandon();
    EXPECT_EQ(read_file(mapped), bytes);
}

// Two jobs to one port mapped to a file: the second waits until the first has closed the port,
// tells its plot status that it waits and when it goes on, and then has the file to itself.
TEST_F(File_IO_Test, ASecondJobWaitsUntilThePortIsClosed) {
    const std::string mapped = file_path("port.out");
    ASSERT_TRUE(HT_Port_Map::set(u"LPT1", "file:" + mapped));
    bind_to(u"LPT1");
    const auto first = pattern(5000, 1);
    ASSERT_TRUE(open_and_start());
    write_in_pieces(io, first, {2000});

    HT_Smart_Pointer<HT_Std_Plot_Status> status(new HT_Std_Plot_Status);
    HT_Std_Plotter_IO second{HT_Smart_Pointer<HT_Error_Handler>()};
    bind_io(second, u"LPT1", u"", HT_Smart_Pointer<HT_Plot_Status>(status));
    std::atomic<bool> opened{false};
    const auto job = pattern(3000, 2);
    // The second job blocks while it waits for the port, so it needs a thread of its own while
    // this one holds the port and later closes it.
    std::thread waiting([&] {
        HT_Document_Info next;
        opened = second.open(next) && second.start(0);
        if (opened)
            second.write(job.data(), static_cast<DWORD>(job.size()));
    });
    // Well within the send timeout of 10 s: the first job still holds the port.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Up to the join these checks must not be assertions: leaving the test with the thread still
    // joinable would terminate the program.
    EXPECT_FALSE(opened.load()) << "the second job opened the port while the first held it";
    // The first job's bytes are in the file before its close, and the waiting job has not emptied
    // it.
    EXPECT_EQ(read_file(mapped), first);
    EXPECT_TRUE(io.close());
    // The second I/O and its status belong to the thread until it has ended, so they are looked at
    // only after this.
    waiting.join();
    ASSERT_TRUE(opened.load()) << narrow(second.get_last_error());
    EXPECT_TRUE(second.close());
    second.bind(nullptr);
    // As a printer prints both jobs, the file holds both, one after the other.
    std::vector<unsigned char> both = first;
    both.insert(both.end(), job.begin(), job.end());
    EXPECT_EQ(read_file(mapped), both);
    // Exactly one report of each kind, in this order: the wait must not be reported repeatedly
    // while it lasts.
    EXPECT_EQ(status->get_reports(), (std::vector<int>{HT_Plot_Status::Report_Waiting_For_Output,
                                                       HT_Plot_Status::Report_Output_Free}));
}

struct Port_Wait_End {
    const char* name;
    bool cancelled;
    // A part of the expected reason, not all of it.
    const char* failure;
};

void PrintTo(const Port_Wait_End& end, std::ostream* out) {
    *out << end.name;
}

class Port_Wait : public Plotter_IO_Test, public ::testing::WithParamInterface<Port_Wait_End> {};

// A port held by another process's job for longer than the send timeout, or a plot cancelled
// while it waits, fails the open with the reason; the other job's file is left as it is.
TEST_P(Port_Wait, EndsWithAReasonIsReported) {
    const std::string mapped = file_path("port.out");
    std::ofstream(mapped) << "another job";
    const int holder = ::open(mapped.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // Such a lock belongs to the opened file and not to the process, so the I/O's own open of the
    // same file meets it as it would a lock from another process.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    ASSERT_TRUE(HT_Port_Map::set(u"LPT1", "file:" + mapped));
    // Shortens the fixture's 10 s so that the case that times out ends quickly. The expected
    // message in the table names these 300 ms, so the two must change together.
    HT_Port_Map::set_send_timeout(300);
    HT_Smart_Pointer<HT_Std_Plot_Status> status(new HT_Std_Plot_Status);
    // Cancelled before the open, yet the wait is still expected to be reported once before the
    // open fails.
    if (GetParam().cancelled)
        status->cancel();
    bind_io(io, u"LPT1", u"", HT_Smart_Pointer<HT_Plot_Status>(status));
    // The lock is released before anything is checked; the result is kept for that.
    const bool opened = io.open(document);
    ::close(holder);
    EXPECT_FALSE(opened);
    EXPECT_NE(narrow(io.get_last_error()).find(GetParam().failure), std::string::npos)
        << narrow(io.get_last_error());
    // Neither ending may report the output as free, since this job never got it.
    EXPECT_EQ(status->get_reports(), std::vector<int>{HT_Plot_Status::Report_Waiting_For_Output});
    // The open must not empty the file before it holds the lock, or the other job's output would
    // be lost.
    EXPECT_EQ(read_file(mapped), text_bytes("another job"));
}

const Port_Wait_End Port_Wait_Ends[] = {
    {"timed_out", false, "still taken by another job after 300 ms"},
    {"cancelled", true, "the plot was cancelled while the file"},
};

INSTANTIATE_TEST_SUITE_P(Ends, Port_Wait, ::testing::ValuesIn(Port_Wait_Ends),
                         [](const auto& info) { return std::string(info.param.name); });

// The error handler hears why, once per failure, however often the output is used after it.
TEST_F(File_IO_Test, TheErrorHandlerIsToldEachReasonOnce) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this machine";
    HT_Smart_Pointer<HT_Error_Handler> handler(new HT_Error_Handler);
    {
        // The I/O lives in a block of its own, so that anything it reported on its way out would
        // also be in the handler's list below.
        HT_Std_Plotter_IO told{handler};
        HT_Std_Plotter_Class_Factory factory;
        HT_Std_Plotter_Definition definition{HT_Smart_Pointer<HT_Error_Handler>()};
        definition.set_plotter_configuration(
            factory.HD_Create_Plotter_Configuration(u"", u"", u""));
        HT_Shoebox shoebox;
        shoebox.set_plot_file_name(widen(file_path("missing/plot.prn")).c_str());
        definition.set_shoebox(&shoebox);
        told.bind(&definition);
        EXPECT_FALSE(told.open(document));
        // The same I/O goes on to a second destination after its failed open, so the handler
        // should collect one reason from each.
        definition.get_shoebox()->set_plot_file_name(u"/dev/full");
        told.bind(&definition);
        ASSERT_TRUE(told.open(document) && told.start(0));
        const auto bytes = pattern(4096);
        // Three failing writes and a failing close must add a single reason.
        for (int i = 0; i < 3; ++i)
            told.write(bytes.data(), 4096);
        EXPECT_FALSE(told.close());
    }
    std::vector<std::string> reasons;
    for (const HT_String& reason : handler->get_output_failures())
        reasons.push_back(narrow(reason));
    EXPECT_EQ(reasons,
              (std::vector<std::string>{"cannot open the file " + file_path("missing/plot.prn") +
                                            ": No such file or directory",
                                        "/dev/full: writing: No space left on device"}));
}

// Declared ahead because the table's functions take the fixture, while the fixture needs
// Open_Failure as its parameter type.
class Open_Failure_Test;

struct Open_Failure {
    const char* name;
    std::function<void(Open_Failure_Test&)> arrange;
    const char* reason;
};

void PrintTo(const Open_Failure& failure, std::ostream* out) {
    *out << failure.name;
}

// The two names are made public because the table's functions stand outside the class and could
// not reach the protected members.
class Open_Failure_Test : public Plotter_IO_Test,
                          public ::testing::WithParamInterface<Open_Failure> {
public:
    using Plotter_IO_Test::bind_to;
    using Plotter_IO_Test::file_path;
};

// The first case binds nothing at all, and the second binds an empty port name and no plot file;
// each must be told apart by its reason.
const Open_Failure Open_Failures[] = {
    {"unbound", [](Open_Failure_Test&) {}, "not bound"},
    {"no_port_no_file", [](Open_Failure_Test& t) { t.bind_to(u""); },
     "neither a plot file nor a port"},
    {"unmapped_port", [](Open_Failure_Test& t) { t.bind_to(u"LPT9"); }, "LPT9 is not mapped"},
    {"missing_folder",
     [](Open_Failure_Test& t) { t.bind_to(u"", widen(t.file_path("missing/plot.prn"))); },
     "missing/plot.prn"},
    {"plot_file_is_a_folder",
     [](Open_Failure_Test& t) {
         std::filesystem::create_directory(t.file_path("folder"));
         t.bind_to(u"", widen(t.file_path("folder")));
     },
     "folder"},
    {"mapped_file_in_missing_folder",
     [](Open_Failure_Test& t) {
         // Mapping a port to a file in a missing folder succeeds; only the open finds out.
         ASSERT_TRUE(HT_Port_Map::set(u"COM2", "file:" + t.file_path("missing/out")));
         t.bind_to(u"COM2");
     },
     "missing/out"},
};

TEST_P(Open_Failure_Test, OpenFailsWithAReasonAndNothingCanBeWritten) {
    GetParam().arrange(*this);
    EXPECT_FALSE(io.open(document));
    EXPECT_NE(narrow(io.get_last_error()).find(GetParam().reason), std::string::npos)
        << narrow(io.get_last_error());
    EXPECT_FALSE(io.is_ready());
    EXPECT_FALSE(io.start(0));
    const unsigned char byte = 0;
    EXPECT_EQ(io.write(&byte, 1), 0u);
    // With no output open there is nothing left to fail, so close succeeds, unlike after a failed
    // write.
    EXPECT_TRUE(io.close());
}

INSTANTIATE_TEST_SUITE_P(Destinations, Open_Failure_Test, ::testing::ValuesIn(Open_Failures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
