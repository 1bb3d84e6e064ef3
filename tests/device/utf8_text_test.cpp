// The texts for the render module: 8-bit texts of the system's code page in UTF-8, cut at a
// character boundary.
#include <cstring>
#include <string>

#include "device/module_state.h"
#include "device_fixture.h"

namespace {

class Utf8_Text : public Device_Test {
protected:
    // The tests switch the ANSI code page, a setting that outlives the fixture object, so it is
    // put back to 1252 for whatever runs next.
    void TearDown() override {
        Platform_Set_ANSI_Code_Page(1252);
        Device_Test::TearDown();
    }
};

struct Conversion_Case {
    const char* name;
    UINT ansi_code_page;
    std::string text;
    std::string utf8;
};

TEST_F(Utf8_Text, ConvertsFromTheAnsiCodePage) {
    // Several literals are split after a hex escape because "ade" consists of hex digits, and the
    // escape would otherwise swallow them. A byte undefined in code page 1252 maps to the control
    // character of the same number, and a stray byte in UTF-8 input becomes U+FFFD, the bytes EF
    // BF BD.
    const Conversion_Case cases[] = {
        {"Ascii", 1252, "ORVAN HDI 1.00", "ORVAN HDI 1.00"},
        {"Empty", 1252, "", ""},
        {"Accents", 1252,
         "Fa\xE7"
         "ade \x80",
         "Fa\xC3\xA7"
         "ade \xE2\x82\xAC"},
        {"UndefinedCp1252Byte", 1252, "\x81", "\xC2\x81"},
        {"Utf8System", CP_UTF8,
         "Fa\xC3\xA7"
         "ade",
         "Fa\xC3\xA7"
         "ade"},
        {"Utf8SystemStrayByte", CP_UTF8, "a\xE7z", "a\xEF\xBF\xBDz"},
    };
    for (const Conversion_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform_Set_ANSI_Code_Page(c.ansi_code_page);
        // The returned length includes the terminator: the "Accents" text takes 11 bytes in UTF-8,
        // so 12 is expected.
        EXPECT_EQ(device->to_utf8(c.text.c_str()), static_cast<LONG>(c.utf8.size() + 1));
        EXPECT_EQ(std::string(Utf8_Buffer), c.utf8);
    }
}

// Longer texts keep their first whole characters within the buffer.
TEST_F(Utf8_Text, LongTextsStayWithinTheBuffer) {
    const std::string ascii(400, 'x');
    // 260 is 259 characters and the terminator.
    EXPECT_EQ(device->to_utf8(ascii.c_str()), 260);
    EXPECT_EQ(std::string(Utf8_Buffer), std::string(259, 'x'));

    // 200 two-byte characters: 129 fit in 259 bytes.
    const std::string accents(200, '\xE9');
    // 129 * 2 = 258 bytes and the terminator make 259. One byte stays unused, since half a
    // character may not be written.
    EXPECT_EQ(device->to_utf8(accents.c_str()), 259);
    std::string expected;
    for (int i = 0; i < 129; ++i)
        expected += "\xC3\xA9";
    EXPECT_EQ(std::string(Utf8_Buffer), expected);
}

struct Truncate_Case {
    const char* name;
    std::string text;
    LONG limit;
    std::string result;
};

TEST_F(Utf8_Text, TruncatesAtACharacterBoundary) {
    const std::string a47(47, 'a');
    // A character that would cross the limit is dropped whole: after 47 letters a two-byte one
    // would end at byte 49, so 47 bytes remain, while after 46 letters it ends at exactly 48 and
    // stays. With a limit of 4, "ab" and a four-byte character would need 6 bytes, so only "ab" is
    // left.
    const Truncate_Case cases[] = {
        {"ShortTextUnchanged", "abc", 48, "abc"},
        {"ExactlyTheLimit", std::string(48, 'a'), 48, std::string(48, 'a')},
        {"AsciiCut", std::string(60, 'a'), 48, std::string(48, 'a')},
        {"TwoByteCharacterAcrossTheLimit", a47 + "\xC3\xA9" + "b", 48, a47},
        {"TwoByteCharacterEndingAtTheLimit", a47.substr(1) + "\xC3\xA9" + "b", 48,
         a47.substr(1) + "\xC3\xA9"},
        {"ThreeByteCharacterAcrossTheLimit", a47.substr(2) + "\xE2\x82\xAC" + "b", 47,
         a47.substr(2)},
        {"FourByteCharacterAcrossTheLimit", "ab\xF0\x9F\x98\x80", 4, "ab"},
        {"ZeroLimit", "\xC3\xA9", 0, ""},
    };
    for (const Truncate_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cut is made in place, so each case works on a copy. The string's own size does not
        // change, which is why the result is read up to the terminator.
        std::string text = c.text;
        device->truncate_utf8(text.data(), static_cast<LONG>(text.size()), c.limit);
        EXPECT_EQ(std::string(text.c_str()), c.result);
    }
}

TEST_F(Utf8_Text, ALengthWithinTheLimitLeavesTheTextAlone) {
    // The caller's length is what counts: nothing is read beyond it.
    char text[] = "abcdef";
    // The given length of 3 is within the limit of 4, so the text stays whole although it is
    // really six characters long.
    device->truncate_utf8(text, 3, 4);
    EXPECT_STREQ(text, "abcdef");
    // A null text must be tolerated even when the length is above the limit.
    device->truncate_utf8(nullptr, 10, 4);
}

} // namespace
