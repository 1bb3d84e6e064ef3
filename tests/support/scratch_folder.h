// Where tests make their scratch folders: the system's temporary folder itself. The caller's
// TMPDIR, TMP or TEMP decide nothing (they may name a folder that is not there, and tests set
// them for the code under test), so a test runs the same in any environment.
#pragma once

#include <filesystem>

inline std::filesystem::path scratch_root() {
    return "/tmp";
}
