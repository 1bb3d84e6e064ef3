// hdiplot configure writing the plot configuration back: the file is replaced whole or not at
// all (a full disk, a read-only file or folder leave it as it was, and say why with exit 1), a
// symbolic link stays a link to the file it names, the file keeps its permissions. What is no
// regular file is refused without waiting on it, and the event script's own words are quoted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "support/child_process.h"

namespace {

const std::filesystem::path Examples = ORVAN_EXAMPLES_DIR;
const std::string App = std::string(ORVAN_BUILD_DIR) + "/app14";
const std::string Plugin = App + "/drv/ORVAN_LW80R62K_fr18_32_14.hdi";
// Changes three custom items of the paper configuration, then OK.
const std::string Changing_Events =
    "select 1002 2\nclick 1032\ntype 1036 -20\nslide 1045 15\nclick 1\nclick 1\n";

std::string text_of(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Permissions do not bind the superuser: a run that must meet them runs as nobody.
std::vector<std::string> as_nobody() {
    if (geteuid() != 0)
        return {};
    return {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
}

class Configure_Test : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hdiplot_configure_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Open to nobody, with the dialog's settings file in a folder of its own.
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        std::filesystem::create_directory(folder / "settings");
        std::filesystem::permissions(folder / "settings", std::filesystem::perms::all);
        config = folder / "plot.cfg";
        std::filesystem::copy_file(Examples / "custom_properties.cfg", config);
        events = folder / "events";
        std::ofstream(events) << Changing_Events;
    }
    void TearDown() override {
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        std::filesystem::remove_all(folder);
    }

    Finished_Program configure(const std::filesystem::path& configuration,
                               const std::vector<std::string>& before = {}) const {
        std::vector<std::string> arguments = before;
        for (const std::string& word :
             {App + "/hdiplot", std::string("--language"), std::string("fr-FR"),
              std::string("configure"), Plugin, configuration.string(), std::string("--events"),
              events.string()})
            arguments.push_back(word);
        return run_program(arguments, folder.string(), {"TMP=" + (folder / "settings").string()},
                           60);
    }

    // Names in the folder other than the configuration, the script, the settings folder and the
    // captured output of the programs run.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "plot.cfg" && name != "events" && name != "settings" &&
                name != "target.cfg" && !name.starts_with(".child"))
                found.push_back(name);
        }
        return found;
    }

    std::filesystem::path folder;
    std::filesystem::path config;
    std::filesystem::path events;
};

TEST_F(Configure_Test, OkWritesTheChangedItems) {
    const Finished_Program run = configure(config);
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_NE(run.out.find(" items written to "), std::string::npos) << describe(run);
    EXPECT_NE(text_of(config).find("\ncustom."), std::string::npos) << text_of(config);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// A disk that fills up while the file is written: the file keeps every line it had. The comment
// makes the file larger than what the disk still takes; the settings file fits.
TEST_F(Configure_Test, AFullDiskKeepsTheFileAndIsReported) {
    {
        std::ofstream comment(config, std::ios::app);
        for (int line = 0; line < 400; ++line)
            comment << "# " << std::string(98, '-') << "\n";
    }
    const std::string before = text_of(config);
    const Finished_Program run =
        configure(config, {"/bin/sh", "-c", "trap '' XFSZ; exec \"$@\"", "sh", "/usr/bin/prlimit",
                           "--fsize=20000", "--"});
    EXPECT_EQ(run.exit_status, 1) << describe(run);
    EXPECT_NE(run.err.find("hdiplot: the custom properties were not written: cannot write " +
                           config.string() + ": File too large\n"),
              std::string::npos)
        << describe(run);
    EXPECT_EQ(run.out.find("items written"), std::string::npos) << describe(run);
    EXPECT_TRUE(text_of(config) == before) << "the configuration was cut";
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(Configure_Test, AReadOnlyFileIsKeptAndReported) {
    std::filesystem::permissions(config, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    const std::string before = text_of(config);
    const Finished_Program run = configure(config, as_nobody());
    EXPECT_EQ(run.exit_status, 1) << describe(run);
    EXPECT_NE(run.err.find("cannot write " + config.string() + ": Permission denied\n"),
              std::string::npos)
        << describe(run);
    EXPECT_EQ(run.out.find("items written"), std::string::npos) << describe(run);
    EXPECT_TRUE(text_of(config) == before);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(Configure_Test, AFolderThatCannotBeWrittenKeepsTheFileAndIsReported) {
    std::filesystem::permissions(config, std::filesystem::perms::all);
    const std::string before = text_of(config);
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const Finished_Program run = configure(config, as_nobody());
    EXPECT_EQ(run.exit_status, 1) << describe(run);
    EXPECT_NE(run.err.find("cannot write " + config.string() + ": Permission denied\n"),
              std::string::npos)
        << describe(run);
    EXPECT_TRUE(text_of(config) == before);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// The link stays a link and the file it names gets the new items, with its own permissions.
TEST_F(Configure_Test, ASymbolicLinkIsWrittenThroughToItsTarget) {
    const std::filesystem::path target = folder / "target.cfg";
    std::filesystem::rename(config, target);
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    std::filesystem::create_symlink("target.cfg", config);
    const Finished_Program run = configure(config);
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_TRUE(std::filesystem::is_symlink(config));
    EXPECT_EQ(std::filesystem::read_symlink(config), "target.cfg");
    EXPECT_NE(text_of(target).find("\ncustom."), std::string::npos) << text_of(target);
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// A FIFO would keep hdiplot waiting for a writer: it is refused for what it is, at once.
TEST_F(Configure_Test, AFifoAsConfigurationOrEventScriptIsRefused) {
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0666), 0);
    const Finished_Program as_configuration = configure(folder / "fifo");
    EXPECT_FALSE(as_configuration.timed_out);
    EXPECT_EQ(as_configuration.exit_status, 2) << describe(as_configuration);
    EXPECT_NE(as_configuration.err.find((folder / "fifo").string() +
                                        ": the plot configuration is a FIFO, not a regular file"),
              std::string::npos)
        << describe(as_configuration);

    std::filesystem::remove(events);
    std::filesystem::rename(folder / "fifo", events);
    const std::string before = text_of(config);
    const Finished_Program as_events = configure(config);
    EXPECT_FALSE(as_events.timed_out);
    EXPECT_EQ(as_events.exit_status, 2) << describe(as_events);
    EXPECT_NE(
        as_events.err.find(events.string() + ": the event script is a FIFO, not a regular file"),
        std::string::npos)
        << describe(as_events);
    EXPECT_TRUE(text_of(config) == before);
}

// The script's word reaches the terminal escaped and cut, whatever it holds.
TEST_F(Configure_Test, AnEventScriptsWordIsQuotedInItsError) {
    std::ofstream(events, std::ios::binary | std::ios::trunc)
        << "click 1\n\x1B]0;owned\x07" << std::string("a\0b", 3) << std::string(100, 'x') << "\n";
    const Finished_Program run = configure(config);
    EXPECT_EQ(run.exit_status, 2) << describe(run);
    EXPECT_NE(run.err.find(events.string() + ": line 2: unknown event \"\\x1B]0;owned\\x07a\\x00b" +
                           std::string(67, 'x') + "\"... (113 bytes)\n"),
              std::string::npos)
        << describe(run);
}

} // namespace
