// A temporary directory of the test's own, which the system reports as the user's (TMP), with an
// empty settings store and message record; the directory and the variables are put back after.
#pragma once

#include <win/ui_backend.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

class Settings_Folder_Test : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path settings_path() const { return folder / "orvanLW80R62K.px_"; }
    const std::vector<Platform_Message_Box>& message_boxes() const {
        return Platform_Headless().message_boxes();
    }
    // The folder's files other than the settings file.
    std::vector<std::string> other_files() const;

    std::filesystem::path folder;

private:
    std::optional<std::string> m_saved[3];
};

std::string read_text(const std::filesystem::path& path);
void write_text(const std::filesystem::path& path, const std::string& text);
// The default settings file, written out by hand from the built-in table.
std::string default_file_text();
