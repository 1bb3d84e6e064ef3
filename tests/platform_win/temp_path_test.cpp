/*
 * Checks how GetTempPathW picks the temporary directory from three environment variables and how
 * it reports the size it needs. The environment belongs to the whole process, so the fixture saves
 * and clears the variables before each test and restores them afterwards. The parameterised tests
 * then set just the variables of their case.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The three variables the temporary directory comes from, put back after each test.
class Temp_Path : public testing::Test {
protected:
    void SetUp() override {
        for (int n = 0; n < 3; ++n) {
            const char* value = std::getenv(Names[n]);
            // Copied into a string because the pointer from getenv need not survive the unsetenv
            // below. An unset variable is kept apart from an empty one, so TearDown can restore
            // either state.
            m_saved[n] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(Names[n]);
        }
    }
    void TearDown() override {
        for (int n = 0; n < 3; ++n) {
            if (m_saved[n])
                setenv(Names[n], m_saved[n]->c_str(), 1);
            else
                unsetenv(Names[n]);
        }
    }

    static std::u16string temp_path() {
        WCHAR buffer[1024];
        const DWORD length = GetTempPathW(1024, buffer);
        return std::u16string(buffer, length);
    }

    static constexpr const char* Names[3] = {"TMP", "TEMP", "TMPDIR"};

private:
    std::optional<std::string> m_saved[3];
};

struct Variables {
    const char* name;
    const char* tmp;
    const char* temp;
    const char* tmpdir;
    const char16_t* expected;
};

// GoogleTest finds this function by the argument's type and prints the case's name instead of the
// bytes of the structure.
void PrintTo(const Variables& c, std::ostream* out) {
    *out << c.name;
}

class Temp_Path_Source : public Temp_Path, public testing::WithParamInterface<Variables> {};

TEST_P(Temp_Path_Source, TakesTheFirstVariableSetWithATrailingSeparator) {
    const Variables& c = GetParam();
    const char* values[3] = {c.tmp, c.temp, c.tmpdir};
    for (int n = 0; n < 3; ++n) {
        // A null entry stays unset, as SetUp left it, while "" is really set to an empty value.
        if (values[n])
            setenv(Names[n], values[n], 1);
    }
    EXPECT_EQ(temp_path(), c.expected);
}

// The order is TMP, TEMP, TMPDIR, then /tmp. A separator is added when missing: "/t/tmp" becomes
// "/t/tmp/", while "/t/temp/" and "C:\\Temp\\" stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, Temp_Path_Source,
    testing::Values(Variables{"TmpFirst", "/t/tmp", "/t/temp", "/t/tmpdir", u"/t/tmp/"},
                    Variables{"TempWithoutTmp", nullptr, "/t/temp/", "/t/tmpdir", u"/t/temp/"},
                    Variables{"TmpdirLast", nullptr, nullptr, "/t/tmpdir", u"/t/tmpdir/"},
                    Variables{"EmptyCountsAsUnset", "", nullptr, "/t/tmpdir", u"/t/tmpdir/"},
                    Variables{"BackslashEndsIt", "C:\\Temp\\", nullptr, nullptr, u"C:\\Temp\\"},
                    Variables{"UTF8Name", "/t/\xC3\xA9t\xC3\xA9", nullptr, nullptr, u"/t/été/"},
                    Variables{"NoneSet", nullptr, nullptr, nullptr, u"/tmp/"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Temp_Path, ABufferTooSmallGetsTheSizeNeeded) {
    setenv("TMP", "/t/abc", 1); // "/t/abc/": 7 characters
    WCHAR buffer[8] = u"xxxxxxx";
    // A failing call counts the terminator, 7 + 1 = 8, and leaves the buffer alone; the successful
    // one below returns 7 without it.
    EXPECT_EQ(GetTempPathW(7, buffer), 8u);
    EXPECT_EQ(std::u16string(buffer), u"xxxxxxx");
    EXPECT_EQ(GetTempPathW(0, nullptr), 8u);
    EXPECT_EQ(GetTempPathW(8, buffer), 7u);
    EXPECT_EQ(std::u16string(buffer), u"/t/abc/");
}

} // namespace
