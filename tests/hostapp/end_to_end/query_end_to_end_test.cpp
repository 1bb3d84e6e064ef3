// hdiplot query end to end on the built application folders: the plug-in asks net-snmp's agent
// on 127.0.0.1 through the application folder's bidirectional library, or says which step found
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../comm/simulated_printers.h"
#include "../../comm/snmp_agent.h"
#include "scratch_folder.h"
#include "support/child_process.h"

namespace {

const std::string Payload = "LW80R62K;FW 2.14";

struct Build {
    const char* name;
    const char* version;
    const char* language;
};

class Query_Test : public ::testing::TestWithParam<Build> {
protected:
    void SetUp() override {
        std::ofstream(configuration()) << "model = ORVAN LW80R62K HDI\nport = IP_127.0.0.1\n";
    }
    void TearDown() override { std::filesystem::remove(configuration()); }

    std::string configuration() const {
        return (scratch_root() / ("query_" + std::to_string(getpid()) + ".cfg")).string();
    }

    Finished_Program query(const std::vector<std::string>& global_options,
                           const std::vector<std::string>& environment = {}) {
        const Build& build = GetParam();
        const std::string app = std::string(ORVAN_BUILD_DIR) + "/app" + build.version;
        std::vector<std::string> arguments = {app + "/hdiplot", "--language", build.language};
        arguments.insert(arguments.end(), global_options.begin(), global_options.end());
        arguments.insert(arguments.end(),
                         {"query", app + "/drv/" + build.name + ".hdi", configuration()});
        return run_program(arguments, scratch_root().string(), environment);
    }

    Simulated_Printers system;
};

TEST_P(Query_Test, PrintsWhatThePrinterAnswered) {
    system.install({orvan_printer("ORVAN LW80R62K Bureau", "IP_127.0.0.1")});
    Snmp_Agent agent("vexmor", information_object(2150), printer_information_answer(Payload));
    const Finished_Program run = query({"--printers", system.printers_file()},
                                       {"ORVAN_BIDI_SNMP_PORT=" + std::to_string(agent.port())});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_NE(run.out.find("hex:  4C5738305236324B3B465720322E3134\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("text: " + Payload + "\n"), std::string::npos) << run.out;
}

TEST_P(Query_Test, NamesTheStepThatFoundNothing) {
    const struct {
        bool printers_file;
        std::vector<std::string> driver_data;
        const char* step;
    } cases[] = {{false, {}, "no printer information: printer lookup: "},
                 {true, {"ZLAPIB6Name=ORVBIDI6.DLL"}, "no printer information: bidirectional "},
                 {true, {"ZLAPIB6Namex86=NONE.DLL"}, "NONE.DLL does not exist"}};
    for (const auto& c : cases) {
        Test_Printer printer = orvan_printer("ORVAN LW80R62K Bureau", "IP_127.0.0.1");
        printer.driver_data = c.driver_data;
        system.install({printer});
        std::vector<std::string> options;
        if (c.printers_file)
            options = {"--printers", system.printers_file()};
        const Finished_Program run = query(options);
        EXPECT_EQ(run.exit_status, 1) << c.step << run.err;
        EXPECT_NE(run.out.find(c.step), std::string::npos) << run.out;
    }
}

// A printers file that cannot be read or is malformed is wrong input, named with its line,
// before the plug-in is asked anything.
TEST_P(Query_Test, APrintersFileThatCannotBeUsedIsNamed) {
    const std::filesystem::path file = std::filesystem::path(system.printers_file());
    const struct {
        const char* text; // none: no file
        std::string message;
    } cases[] = {{nullptr, file.string() + ": there is no such file"},
                 {"# name | driver name | port name | driver file | data file\n\n"
                  "ORVAN LW80R62K Bureau | ORVAN LW80R62K | IP_127.0.0.1 | \\drv\\ORVLW80.DLL\n",
                  file.string() + ": line 3: 4 fields, where a printer has 5 separated by '|'"},
                 {"A | B | | D | E\n", file.string() + ": line 1: field 3 is empty"}};
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        if (c.text)
            std::ofstream(file) << c.text;
        const Finished_Program run = query({"--printers", file.string()});
        EXPECT_EQ(run.exit_status, 2) << c.message << describe(run);
        EXPECT_NE(run.err.find("hdiplot: --printers " + c.message), std::string::npos)
            << describe(run);
        EXPECT_EQ(run.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, Query_Test,
                         ::testing::Values(Build{"ORVAN_LW80R62K_fr18_32_14", "14", "fr-FR"},
                                           Build{"ORVAN_LW80R62K_ko19_32_15", "15", "ko-KR"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The README's query, as written but for the build folder: examples/printers.txt names the
// driver file with '/' under build/default, and its bidirectional library is found beside it;
// scripts/with-printer-agent.sh answers as the printer.
TEST(Query_Walk_Through, TheExamplePrinterAnswers) {
    const std::filesystem::path source = ORVAN_SOURCE_DIR;
    std::ifstream example(source / "examples/printers.txt");
    std::string printers((std::istreambuf_iterator<char>(example)), {});
    const std::string default_build = "build/default";
    const std::size_t at = printers.find(default_build + "/app14/drv/");
    ASSERT_NE(at, std::string::npos) << printers;
    printers.replace(at, default_build.size(), ORVAN_BUILD_DIR);
    char pattern[] = "/tmp/hdiplot_walk_through_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    std::ofstream(folder / "printers.txt") << printers;
    const Finished_Program run =
        run_program({(source / "scripts/with-printer-agent.sh").string(),
                     std::string(ORVAN_BUILD_DIR) + "/app14/hdiplot", "--printers",
                     (folder / "printers.txt").string(), "query",
                     std::string(ORVAN_BUILD_DIR) + "/app14/drv/ORVAN_LW80R62K_fr18_32_14.hdi",
                     "examples/office.cfg"},
                    source.string(), {"TMPDIR=" + folder.string(), "TMP=" + folder.string()});
    EXPECT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_NE(run.out.find("text: " + Payload + "\n"), std::string::npos) << describe(run);
    std::filesystem::remove_all(folder);
}

} // namespace
