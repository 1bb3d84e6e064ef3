// What hdiplot refuses before it draws anything, end to end on the built application folders: a
// size the configured device variant does not print, custom items the plug-in does not know or
// keeps otherwise, a plug-in of the other host interface, a plug-in that is missing or cannot
// find its resources. Each refusal is exit status 2 with one message and no plot file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/postscript_output.h"

namespace {

const std::filesystem::path Examples = ORVAN_EXAMPLES_DIR;
const std::string Known_Drawing = (Examples / "known_drawing.plot").string();

std::string app(int version) {
    return std::string(ORVAN_BUILD_DIR) + "/app" + std::to_string(version);
}

std::string plugin(int version, const std::string& build) {
    return app(version) + "/drv/" + build + ".hdi";
}

const std::string French_14 = plugin(14, "ORVAN_LW80R62K_fr18_32_14");
const std::string Korean_14 = plugin(14, "ORVAN_LW80R62K_ko18_32_14");
const std::string Korean_15 = plugin(15, "ORVAN_LW80R62K_ko19_32_15");

class Configuration_Checks : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hdiplot_checks_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    std::string configuration(const std::string& lines) const {
        const std::string file = path("plot.cfg");
        std::ofstream(file) << lines << "plot_file = " << path("out.ps") << "\n";
        return file;
    }

    Finished_Program run(int version, const std::vector<std::string>& arguments) const {
        std::vector<std::string> command = {app(version) + "/hdiplot"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return run_program(command, folder, {"HEIDI_LANGUAGE=fr-FR", "TMP=" + folder});
    }

    // Exit status 2, the message on standard error, nothing on standard output and no plot file.
    void expect_refused(const Finished_Program& run, const std::string& message) const {
        EXPECT_EQ(run.exit_status, 2) << describe(run);
        EXPECT_NE(run.err.find(message), std::string::npos) << describe(run);
        EXPECT_EQ(run.out, "") << describe(run);
        EXPECT_FALSE(std::filesystem::exists(path("out.ps")));
    }

    std::string folder;
};

TEST_F(Configuration_Checks, A0IsRefusedOnTheTwentyFourInchPrinter) {
    const std::string config =
        configuration("size = A0_Portrait_Papier_roul._(841.00_x_1189.00_mm)\n");
    const Finished_Program plotted = run(14, {"plot", French_14, config, Known_Drawing});
    expect_refused(plotted, "hdiplot: " + config +
                                ": A0_Portrait_Papier_roul._(841.00_x_1189.00_mm) is wider than "
                                "the 24-inch printer takes (609.6 mm; custom.Device_ID 0). The "
                                "44-inch printer is custom.Device_ID = long 2.\n");
    // Nothing else is said, and nothing but the configuration is left in the folder.
    EXPECT_EQ(std::count(plotted.err.begin(), plotted.err.end(), '\n'), 1) << plotted.err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// The examples of the 44-inch printer plot their sheet: the page the render module was given is
// as wide as the printable area of a sheet 841 mm across (2.96 to 838.03 mm).
TEST_F(Configuration_Checks, TheFortyFourInchExamplesPlot) {
    for (const auto& [example, width_mm] : {std::pair{"a0_roll_44_inch.cfg", 835.07},
                                            std::pair{"a1_landscape_44_inch.cfg", 835.07}}) {
        const Finished_Program plotted = run(14, {"plot", French_14, (Examples / example).string(),
                                                  Known_Drawing, "--output", path("out.ps")});
        ASSERT_EQ(plotted.exit_status, 0) << example << describe(plotted);
        const std::vector<std::string> jobs = split_jobs(file_text(path("out.ps")));
        ASSERT_EQ(jobs.size(), 1u) << example;
        const auto geometry = Page_Geometry::of(jobs[0]);
        ASSERT_TRUE(geometry) << example;
        EXPECT_NEAR(geometry->width_mm(), width_mm, 0.1) << example;
        std::filesystem::remove(path("out.ps"));
    }
}

struct Refused_Item {
    const char* name;
    const char* line;
    const char* message;
};

class Custom_Item_Checks : public Configuration_Checks,
                           public ::testing::WithParamInterface<Refused_Item> {};

TEST_P(Custom_Item_Checks, AreRefusedWithTheirRemedy) {
    const std::string config = configuration(std::string(GetParam().line) + "\n");
    expect_refused(run(14, {"plot", French_14, config, Known_Drawing}),
                   "hdiplot: " + config + ": line 1: " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Items, Custom_Item_Checks,
    ::testing::Values(
        Refused_Item{"misspelt", "custom.RASTER_RGB_Back_Colour = long 0",
                     "key \"custom.RASTER_RGB_Back_Colour\": the plug-in has no custom item "
                     "\"RASTER_RGB_Back_Colour\"; did you mean custom.RASTER_RGB_Back_Color?"},
        Refused_Item{"other_case", "custom.Device_Id = long 2",
                     "key \"custom.Device_Id\": the plug-in has no custom item \"Device_Id\"; did "
                     "you mean custom.Device_ID?"},
        Refused_Item{"wrong_kind", "custom.Device_ID = bool true",
                     "key \"custom.Device_ID\": the plug-in keeps this item as long, not as bool; "
                     "write custom.Device_ID = long VALUE"},
        Refused_Item{"out_of_range", "custom.GammaMode_Speed = long 2",
                     "key \"custom.GammaMode_Speed\": the plug-in takes 0 to 1 for this item"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Cross_Version {
    const char* name;
    int host;
    const std::string* plugin;
    int plugin_version;
};

class Host_Interface_Checks : public Configuration_Checks,
                              public ::testing::WithParamInterface<Cross_Version> {};

// A plug-in of the other host interface would bring the other host's libraries into the process:
// every command refuses it before loading it, naming both versions.
TEST_P(Host_Interface_Checks, APluginOfTheOtherVersionIsRefused) {
    const Cross_Version& cross = GetParam();
    const std::string config = configuration("");
    const std::string message =
        "hdiplot: " + *cross.plugin + ": the plug-in is built for host interface version " +
        std::to_string(cross.plugin_version) + " and this hdiplot is version " +
        std::to_string(cross.host) + "; run the hdiplot of app" +
        std::to_string(cross.plugin_version) + "/\n";
    expect_refused(run(cross.host, {"plot", *cross.plugin, config, Known_Drawing}), message);
    expect_refused(run(cross.host, {"query", *cross.plugin, config}), message);
    expect_refused(run(cross.host, {"configure", *cross.plugin, config}), message);
    expect_refused(run(cross.host, {"--language", "ko-KR", "info", *cross.plugin}), message);
}

INSTANTIATE_TEST_SUITE_P(Versions, Host_Interface_Checks,
                         ::testing::Values(Cross_Version{"v15_under_14", 14, &Korean_15, 15},
                                           Cross_Version{"v14_under_15", 15, &Korean_14, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Configuration_Checks, InfoTellsInterfaceBuildVariantsAndItems) {
    const Finished_Program info = run(15, {"--language", "ko-KR", "info", Korean_15});
    ASSERT_EQ(info.exit_status, 0) << describe(info);
    for (const std::string line :
         {"host interface:   15\n",
          "build:            ORVAN_LW80R62K_ko19_32_15, version 1.00, language ko-KR\n",
          "  2: the 44-inch printer, sheets up to 1117.6 mm across",
          "A0_롤_용지(세로)_(841.00_x_1189.00_mm)  [2.96 .. 838.03] x [2.96 .. 1186.01] mm  "
          "variants 2\n",
          "  custom.InkDensity_Speed = long 0  (-50 to 50)  first ink density correction"})
        EXPECT_NE(info.out.find(line), std::string::npos) << line << "\n" << info.out;
}

TEST_F(Configuration_Checks, AMissingPluginDoesNotExist) {
    const std::string missing = app(14) + "/drv/ORVAN_LW80R62K_xx18_32_14.hdi";
    expect_refused(run(14, {"info", missing}),
                   "hdiplot: " + missing + ": the plug-in does not exist");
    expect_refused(run(14, {"plot", missing, configuration(""), Known_Drawing}),
                   "hdiplot: " + missing + ": the plug-in does not exist");
}

// The Korean plug-in's resource module is in ko-KR/: under the host's default language the module
// does not start, and hdiplot says where it looked and what to pass.
TEST_F(Configuration_Checks, AKoreanPluginWithoutItsLanguageNamesTheFolder) {
    const Finished_Program info = run(14, {"info", Korean_14});
    EXPECT_EQ(info.exit_status, 2) << describe(info);
    EXPECT_NE(info.err.find("hdiplot: " + Korean_14 +
                            ": the plug-in did not start: its resource module "
                            "ORVAN_LW80R62K_ko18_32_14Res.dll is not in " +
                            app(14) +
                            "/drv/fr-FR/ (the folder of the host language fr-FR) nor "
                            "beside it; pass --language ko-KR\n"),
              std::string::npos)
        << describe(info);
}

} // namespace
