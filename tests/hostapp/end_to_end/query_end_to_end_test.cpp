// hdiplot query end to end on the built application folders: the plug-in asks net-snmp's agent
// on 127.0.0.1 through the application folder's bidirectional library, or says which step found
// nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../../comm/simulated_printers.h"
#include "../../comm/snmp_agent.h"
#include "scratch_folder.h"
#include "support/child_process.h"

namespace {

const std::string Payload = "LW80R62K;FW 2.14";

std::vector<unsigned char> printer_answer() {
    std::vector<unsigned char> bytes = {0x40, 0x42, 0x44, 0x43, 0x20, 0x50,
                                        0x53, 0x0D, 0x0A, 0x68, 0x63, 0x3A};
    bytes.push_back(static_cast<unsigned char>(Payload.size() + 1));
    bytes.push_back(0x00);
    bytes.push_back(0x01);
    bytes.insert(bytes.end(), Payload.begin(), Payload.end());
    bytes.push_back(0x3B);
    bytes.push_back(0x0C);
    return bytes;
}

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
    Snmp_Agent agent("vexmor", information_object(2150), printer_answer());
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

INSTANTIATE_TEST_SUITE_P(Builds, Query_Test,
                         ::testing::Values(Build{"ORVAN_LW80R62K_fr18_32_14", "14", "fr-FR"},
                                           Build{"ORVAN_LW80R62K_ko19_32_15", "15", "ko-KR"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
