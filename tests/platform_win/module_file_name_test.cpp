/*
 * Loads the probe module and asks GetModuleFileNameW for its path with buffers from zero
 * characters to well over the path's length, checking the returned length, the last error and the
 * character just past the buffer. Each parameter turns into a size through buffer_size(), and the
 * fixture keeps the module loaded from SetUp to TearDown so that its handle is valid during the
 * call. A separate test compares the running executable's name with the target of /proc/self/exe.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

#include "test_modules.h"

namespace {

// Buffer sizes relative to the path length L.
struct Size_Case {
    const char* name;
    int relative_size; // buffer size = L + relative_size, but at least 0
    bool from_start;   // the size is taken as is rather than relative to L
};

void PrintTo(const Size_Case& c, std::ostream* out) {
    *out << c.name;
}

class Module_File_Name : public testing::TestWithParam<Size_Case> {
protected:
    void SetUp() override {
        m_module = LoadLibraryW(m_path.c_str());
        ASSERT_NE(m_module, nullptr);
    }
    void TearDown() override { FreeLibrary(m_module); }

    // For a path of 30 characters, OneShort gives 29 and ExactFit gives 31, while Zero and One
    // ignore the path. The sum is made signed, since relative_size may be negative, and must not
    // end below 0.
    DWORD buffer_size() const {
        const Size_Case& c = GetParam();
        return static_cast<DWORD>(c.from_start ? c.relative_size
                                               : static_cast<int>(m_path.size()) + c.relative_size);
    }

    const std::u16string m_path = wide(Probe_Module_Path);
    HMODULE m_module = nullptr;
};

constexpr WCHAR Untouched = u'#';

TEST_P(Module_File_Name, FollowsWindowsBufferRules) {
    const DWORD size = buffer_size();
    // One character more than the function is given shows any write past the buffer.
    std::vector<WCHAR> buffer(size + 1, Untouched);
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetModuleFileNameW(m_module, buffer.data(), size);

    EXPECT_EQ(buffer[size], Untouched);
    // The terminator needs a place too, so a size equal to the path length already counts as too
    // small.
    if (size > m_path.size()) {
        EXPECT_EQ(length, m_path.size());
        EXPECT_EQ(std::u16string(buffer.data()), m_path);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
        return;
    }
    EXPECT_EQ(length, size);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // At size 0 there is no last character to look at.
    if (size > 0) {
        EXPECT_EQ(buffer[size - 1], u'\0');
        EXPECT_EQ(std::u16string(buffer.data()), m_path.substr(0, size - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Module_File_Name,
                         testing::Values(Size_Case{"Zero", 0, true}, Size_Case{"One", 1, true},
                                         Size_Case{"TwoShort", -2, false},
                                         Size_Case{"OneShort", -1, false},
                                         Size_Case{"NoRoomForTerminator", 0, false},
                                         Size_Case{"ExactFit", 1, false},
                                         Size_Case{"Roomy", 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Module_File_Name_Of_Executable, IsTheProgramFile) {
    char expected[4096];
    const ssize_t n = readlink("/proc/self/exe", expected, sizeof expected);
    ASSERT_GT(n, 0);
    WCHAR name[4096];
    const DWORD length = GetModuleFileNameW(nullptr, name, 4096);
    // readlink writes no terminator, so the byte count n bounds the string.
    EXPECT_EQ(std::u16string(name, length), wide(std::string(expected, static_cast<size_t>(n))));
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), name, 4096), length);
}

} // namespace
