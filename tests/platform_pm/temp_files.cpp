/*
 * Gives a test a folder of its own under scratch_root(): the constructor makes it, write() fills
 * it, and the destructor removes it with its contents.
 */
#include "temp_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "scratch_folder.h"

Temp_Files::Temp_Files() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "pm_test_" + std::to_string(getpid()) + "_" +
                       (test ? std::string(test->test_suite_name()) + "_" + test->name() : "");
    // Names of parameterized tests contain '/', which would otherwise split the folder into nested
    // ones.
    for (char& c : name)
        if (c == '/')
            c = '_';
    m_folder = scratch_root() / name;
    std::filesystem::create_directories(m_folder);
}

Temp_Files::~Temp_Files() {
    // With an error_code, a failed removal is reported here instead of being thrown out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::u16string Temp_Files::write(const std::string& name, std::string_view bytes) const {
    std::filesystem::path file = m_folder / name;
    // The name may itself contain folders, which must exist before the stream can create the file.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path_of(name);
}

std::u16string Temp_Files::path_of(const std::string& name) const {
    return widen_ascii((m_folder / name).string());
}

std::u16string widen_ascii(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}
