// What hdiplot reads is a regular file, checked on the file as opened: a FIFO is refused at once
// instead of waiting for a writer, and each refusal says what the path names.
#include "input/regular_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace {

class Regular_File : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/regular_file_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        std::ofstream(folder / "plot.cfg", std::ios::binary) << "source = P0\n";
        ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
        std::filesystem::create_symlink("fifo", folder / "link");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The message of the refusal, empty when the file was read.
    std::string refusal(const std::filesystem::path& path, std::uintmax_t max_bytes = 1000) const {
        try {
            read_regular_file(path, "the plot configuration", max_bytes);
        } catch (const Wrong_Input_Error& wrong) {
            return wrong.what();
        }
        return "";
    }

    std::filesystem::path folder;
};

TEST_F(Regular_File, ARegularFileIsReadWhole) {
    EXPECT_EQ(read_regular_file(folder / "plot.cfg", "the plot configuration"), "source = P0\n");
    EXPECT_NO_THROW(require_regular_file(folder / "plot.cfg", "the plot configuration"));
}

TEST_F(Regular_File, WhatIsNoRegularFileIsReportedForWhatItIs) {
    const std::string at = folder.string();
    EXPECT_EQ(refusal(folder / "missing"), at + "/missing: the plot configuration does not exist");
    EXPECT_EQ(refusal(folder), at + ": the plot configuration is a folder, not a regular file");
    EXPECT_EQ(refusal(folder / "fifo"),
              at + "/fifo: the plot configuration is a FIFO, not a regular file");
    EXPECT_EQ(refusal(folder / "link"),
              at + "/link: the plot configuration is a FIFO, not a regular file");
    EXPECT_EQ(refusal("/dev/null"),
              "/dev/null: the plot configuration is a device, not a regular file");
    EXPECT_THROW(require_regular_file(folder / "fifo", "the font"), Wrong_Input_Error);
}

TEST_F(Regular_File, AFileBeyondTheBoundIsReported) {
    EXPECT_EQ(refusal(folder / "plot.cfg", 11),
              folder.string() + "/plot.cfg: the plot configuration of 12 bytes is more than the "
                                "11 hdiplot reads");
    EXPECT_EQ(refusal(folder / "plot.cfg", 12), "");
}

} // namespace
