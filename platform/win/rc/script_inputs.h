// What a script reads besides itself: files named relative to the script's folder, listed so that
// the build compiles the script again when one of them changes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct Script_Inputs {
    std::filesystem::path folder;
    std::vector<std::string> files; // as opened
};
