// hdiplot configure then plot: ink densities set in the paper configuration reach the render
// module's colour record of the next plot, importing a saved settings file brings the first
// densities back after they were changed, and an export (which needs an OK earlier in the same
// session: the script reopens the dialog) writes the settings file elsewhere. Each hdiplot run is
// a process of its own, as the host's sessions are; the settings file lives in the test's folder
// (TMP).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/child_process.h"
#include "support/postscript_output.h"

namespace {

const std::filesystem::path Examples = ORVAN_EXAMPLES_DIR;
const std::string App = std::string(ORVAN_BUILD_DIR) + "/app14";
const std::string Plugin = App + "/drv/ORVAN_LW80R62K_fr18_32_14.hdi";

// The record's first three densities are the colour inks', the fourth the black ink's.
constexpr int Colour_Density = 52;
constexpr int Black_Density = 64;

// The render module's factor of a density in percent: 1024 leaves the ink as it is.
long long factor(int percent) {
    return static_cast<long long>((percent / 100.0 + 1.0) * 1024.0);
}

class Paper_Configuration_End_To_End : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hdiplot_paper_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        std::filesystem::copy_file(Examples / "custom_properties.cfg", folder / "plot.cfg");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Finished_Program hdiplot(const std::vector<std::string>& command) const {
        std::vector<std::string> arguments = {App + "/hdiplot", "--language", "fr-FR"};
        arguments.insert(arguments.end(), command.begin(), command.end());
        return run_program(arguments, folder.string(), {"TMP=" + folder.string()});
    }

    // What the terminal showed on stderr.
    std::string configure(const std::string& events) const {
        const std::string script = (folder / "events").string();
        std::ofstream(script) << events;
        const Finished_Program run =
            hdiplot({"configure", Plugin, (folder / "plot.cfg").string(), "--events", script});
        EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
        return run.err;
    }
    std::string events_path() const { return (folder / "events").string(); }

    // The densities of the colour record of a plot of the known drawing: colour, then black.
    std::pair<long long, long long> plotted_densities() const {
        const std::string output = (folder / "plot.ps").string();
        const Finished_Program run =
            hdiplot({"plot", Plugin, (folder / "plot.cfg").string(),
                     (Examples / "known_drawing.plot").string(), "--output", output});
        EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
        std::ifstream in(output, std::ios::binary);
        const std::vector<std::string> jobs =
            split_jobs(std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_EQ(jobs.size(), 1u);
        if (jobs.empty())
            return {};
        const auto colour = record_field(jobs[0], "Color_Adjust_Settings", Colour_Density);
        const auto black = record_field(jobs[0], "Color_Adjust_Settings", Black_Density);
        return {colour.value_or(-1), black.value_or(-1)};
    }

    std::filesystem::path folder;
};

TEST_F(Paper_Configuration_End_To_End, DensitiesReachThePlotAndAnImportBringsThemBack) {
    EXPECT_EQ(
        configure("select 1002 2\nclick 1032\ntype 1036 -20\nslide 1045 15\nclick 1\nclick 1\n"),
        "");
    EXPECT_EQ(plotted_densities(), std::make_pair(factor(15), factor(-20)));

    // The settings file as the dialog saved it, put away as an export would put it.
    std::filesystem::create_directory(folder / "saved");
    std::filesystem::copy_file(folder / "orvanLW80R62K.px_",
                               folder / "saved" / "orvanLW80R62K.px_");

    EXPECT_EQ(configure("click 1032\ntype 1036 30\ntype 1046 -7\nclick 1\nclick 1\n"), "");
    EXPECT_EQ(plotted_densities(), std::make_pair(factor(-7), factor(30)));

    EXPECT_EQ(configure("file " + (folder / "saved" / "orvanLW80R62K.px_").string() +
                        "\nclick 1033\nclick 1\n"),
              "Sélectionner un fichier de définitions avancées à importer: c:\\*.px_ "
              "(Définitions avancées (orvanLW80R62K.px_))\n");
    EXPECT_EQ(plotted_densities(), std::make_pair(factor(15), factor(-20)));
}

// OK, then the dialog opened again in the same session: its export writes the settings file into
// the chosen folder under its own name. An event after the last dialog closed is told.
TEST_F(Paper_Configuration_End_To_End, AnExportAfterOkInOneSessionWritesTheSettingsFile) {
    std::filesystem::create_directory(folder / "saved");
    const std::string err = configure(
        "select 1002 2\nclick 1032\ntype 1036 -20\nclick 1\nclick 1\nreopen\nfile " +
        (folder / "saved" / "anything.px_").string() + "\nclick 1034\nclick 2\nclick 1\n");
    EXPECT_EQ(err, "Sélectionner un dossier: c:\\orvanLW80R62K.px_ "
                   "(Définitions avancées (orvanLW80R62K.px_))\n"
                   "hdiplot: " +
                       events_path() + ": line 10: not played: no dialog was open\n");
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string exported = read(folder / "saved" / "orvanLW80R62K.px_");
    EXPECT_EQ(exported, read(folder / "orvanLW80R62K.px_"));
    EXPECT_NE(exported.find("<paper03>\n      <gamma>1</gamma><bothway>1</bothway>"
                            "<inkdensity>-20</inkdensity>"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "saved" / "anything.px_"));
    // The second run was cancelled; the first one's OK wrote the items.
    EXPECT_EQ(plotted_densities().second, factor(-20));
}

} // namespace
