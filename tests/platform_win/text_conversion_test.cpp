#include <win/text_conversion.h>

#include <gtest/gtest.h>

namespace {

struct Round_Trip {
    std::string utf8;
    std::u16string utf16;
};

TEST(Text_Conversion, ValidTextConvertsBothWays) {
    const Round_Trip cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {"caf\xC3\xA9", u"café"},              // two bytes
        {"\xED\x95\x9C\xEA\xB5\xAD", u"한국"}, // three bytes
        {"\xF0\x9F\x98\x80", u"\U0001F600"},   // four bytes, a surrogate pair
        {"\xEF\xBF\xBF", u"\uFFFF"},           // highest of the basic plane
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},   // highest of all
    };
    for (const Round_Trip& c : cases) {
        bool valid = false;
        EXPECT_EQ(win_text::utf8_to_utf16(c.utf8, &valid), c.utf16);
        EXPECT_TRUE(valid);
        EXPECT_EQ(win_text::utf16_to_utf8(c.utf16), c.utf8);
    }
}

TEST(Text_Conversion, InvalidUtf8BecomesReplacementCharacters) {
    const Round_Trip cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},                   // no lead byte
        {"\xC0\xAF", u"\uFFFD"},         // overlong '/'
        {"\xE2\x82", u"\uFFFD"},         // cut short
        {"\xED\xA0\x80", u"\uFFFD"},     // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // beyond U+10FFFF
        {"\x80x", u"\uFFFDx"},           // a lone continuation byte
    };
    for (const Round_Trip& c : cases) {
        bool valid = true;
        EXPECT_EQ(win_text::utf8_to_utf16(c.utf8, &valid), c.utf16);
        EXPECT_FALSE(valid);
    }
}

TEST(Text_Conversion, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(win_text::utf16_to_utf8(u"a\xD800"
                                      u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(win_text::utf16_to_utf8(std::u16string(1, u'\xDC00')), "\xEF\xBF\xBD");
    EXPECT_EQ(win_text::utf16_to_utf8(std::u16string(1, u'\xD83D')), "\xEF\xBF\xBD");
}

} // namespace
