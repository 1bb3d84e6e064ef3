// A directory of its own for a test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cstdlib>

#include "scratch_folder.h"

// Makes a uniquely named directory under scratch_root() and deletes the whole tree when the object
// goes out of scope, so a file named through path() or write() lasts no longer than the object.
// Copying is off because two owners would both delete the same tree.
class Temp_Directory {
public:
    Temp_Directory() {
        std::string pattern = (scratch_root() / "win-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer, and
        // pattern holds the real path afterwards.
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~Temp_Directory() {
        // With an error_code, a failed removal is reported there and not thrown out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    Temp_Directory(const Temp_Directory&) = delete;
    Temp_Directory& operator=(const Temp_Directory&) = delete;

    std::string path(const std::string& name) const { return (m_path / name).string(); }

    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        const std::string file = path(name);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // The stream closes on return, so the caller can open the file at once.
        return file;
    }

private:
    std::filesystem::path m_path;
};

inline std::vector<unsigned char> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}
