// A folder of its own per test, for the property files a test writes, removed afterwards.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

class Temp_Files {
public:
    Temp_Files();
    Temp_Files(const Temp_Files&) = delete;
    Temp_Files& operator=(const Temp_Files&) = delete;
    ~Temp_Files();

    // Writes the bytes to the file `name` in the folder and returns its path as the host names
    // files.
    std::u16string write(const std::string& name, std::string_view bytes) const;
    std::u16string path_of(const std::string& name) const;

private:
    std::filesystem::path m_folder;
};

// Widens a UTF-8 text that holds only ASCII (paths of the test machine's temporary folder).
std::u16string widen_ascii(std::string_view text);
