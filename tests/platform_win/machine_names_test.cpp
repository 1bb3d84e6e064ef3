// The user and computer names the system reports, with their Windows buffer rules.
#include <win/text_conversion.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

using Name_Query = BOOL (*)(LPWSTR, LPDWORD);

// The two queries count differently: the user name's size on success includes the terminator,
// the computer name's does not; each has its own error for a buffer too small.
struct Name_Source {
    const char* name;
    Name_Query query;
    // Sets the name the query will report; null brings the system's own name back, which TearDown
    // relies on.
    void (*simulate)(LPCWSTR);
    // Added to the text length to get the size expected on success: for eight letters, 9 for the
    // user name and 8 for the computer name.
    DWORD terminator_counted;
    DWORD overflow_error;
};

const Name_Source Sources[] = {
    {"UserName", GetUserNameW, Platform_Set_User_Name, 1, ERROR_INSUFFICIENT_BUFFER},
    {"ComputerName", GetComputerNameW, Platform_Set_Computer_Name, 0, ERROR_BUFFER_OVERFLOW},
};

// GoogleTest finds this through the parameter's namespace and prints the name in failure messages
// instead of the raw bytes of the structure.
void PrintTo(const Name_Source& source, std::ostream* out) {
    *out << source.name;
}

class Machine_Names : public testing::TestWithParam<Name_Source> {
protected:
    void TearDown() override { GetParam().simulate(nullptr); }
};

TEST_P(Machine_Names, ExactFitSucceeds) {
    const Name_Source& source = GetParam();
    source.simulate(u"orvan-01");
    // Eight letters and the terminator fill the nine places exactly.
    WCHAR buffer[9] = {};
    DWORD size = 9;
    EXPECT_TRUE(source.query(buffer, &size));
    EXPECT_EQ(std::u16string(buffer), u"orvan-01");
    EXPECT_EQ(size, 8 + source.terminator_counted);
}

TEST_P(Machine_Names, TooSmallABufferTellsTheSizeNeeded) {
    const Name_Source& source = GetParam();
    source.simulate(u"orvan-01");
    // The filler shows whether a failing query wrote anything into the buffer.
    WCHAR buffer[9] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
    // One short: room for the letters but not for the terminator. On failure both queries report
    // 9, so the terminator is counted here even for the computer name.
    DWORD size = 8;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(source.query(buffer, &size));
    EXPECT_EQ(GetLastError(), source.overflow_error);
    EXPECT_EQ(size, 9u);
    EXPECT_EQ(buffer[0], u'#');

    // Asking with no buffer and a size of 0 is how a caller learns how much to allocate.
    size = 0;
    EXPECT_FALSE(source.query(nullptr, &size));
    EXPECT_EQ(size, 9u);
}

TEST_P(Machine_Names, MissingSizeIsRefused) {
    WCHAR buffer[4] = {};
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetParam().query(buffer, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

INSTANTIATE_TEST_SUITE_P(Both, Machine_Names, testing::ValuesIn(Sources),
                         [](const testing::TestParamInfo<Name_Source>& info) {
                             // The text becomes the last part of the test's name, so it may hold
                             // only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

std::u16string queried(Name_Query query) {
    WCHAR buffer[300] = {};
    DWORD size = 300;
    EXPECT_TRUE(query(buffer, &size));
    return buffer;
}

TEST(Machine_Facts, UserNameIsTheEffectiveUsersAccount) {
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(queried(GetUserNameW), win_text::utf8_to_utf16(entry->pw_name));
}

TEST(Machine_Facts, ComputerNameIsTheHostName) {
    // A host name that is cut off need not be terminated. Passing one byte less than the array
    // holds leaves its last zero in place.
    char name[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(gethostname(name, sizeof name - 1), 0);
    EXPECT_EQ(queried(GetComputerNameW), win_text::utf8_to_utf16(name));
}

TEST(Machine_Facts, ASimulatedNameLastsUntilReset) {
    // The name is read before the simulation, so the reset is compared with what this machine
    // really reports.
    const std::u16string own = queried(GetUserNameW);
    Platform_Set_User_Name(u"Jérôme");
    EXPECT_EQ(queried(GetUserNameW), u"Jérôme");
    Platform_Set_User_Name(nullptr);
    EXPECT_EQ(queried(GetUserNameW), own);
}

} // namespace
