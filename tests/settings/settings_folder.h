// A temporary directory of the test's own, which the system reports as the user's (TMP), with an
// empty settings store and message record; the directory and the variables are put back after.
#pragma once

#include <win/ui_backend.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
    // The lock every save takes, which stays for the next one.
    std::filesystem::path lock_path() const { return folder / "orvanLW80R62K.px_.lock"; }
    // The folder's files other than the settings file and its lock.
    std::vector<std::string> other_files() const;

    std::filesystem::path folder;

private:
    std::optional<std::string> m_saved[3];
};

std::string read_text(const std::filesystem::path& path);
void write_text(const std::filesystem::path& path, const std::string& text);
// The default settings file, written out by hand from the built-in table.
std::string default_file_text();

// Runs the call in a child process, so that it can be given limits and lose privileges of its
// own; the child's exit status, or 128 plus the signal that ended it.
int in_child(const std::function<int()>& call);
// A disk with room for 4 KiB more of any file: writing beyond fails as a full disk does, or ends
// the process (SIGXFSZ) unless it ignores the signal.
void limit_file_size();
