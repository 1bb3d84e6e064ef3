/*
 * Checks the wide string calls and the path conversion against fixed expected values, on UTF-16
 * literals with accents, empty strings and null pointers. In all three functions a null pointer is
 * expected to behave like an empty string.
 */
#include <windows.h>

#include <gtest/gtest.h>

namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

struct Compare_Case {
    const char16_t* a;
    const char16_t* b;
    int order;
};

TEST(Wide_String, CompareIgnoringCase) {
    const Compare_Case cases[] = {
        {u"abc", u"ABC", 0},  {u"ORVAN.dll", u"orvan.DLL", 0},
        {u"ÉTÉ", u"été", 0},  {u"a", u"B", -1},
        {u"B", u"a", 1},      {u"abc", u"abcd", -1},
        {u"abcd", u"abc", 1}, {nullptr, u"", 0},
        {u"x", nullptr, 1},   {u"\u00D7", u"\u00F7", -1}, // × and ÷ are no letters
    };
    for (const Compare_Case& c : cases) {
        // Only the sign of the result is specified, so sign() reduces it first: 5 gives 1 - 0 = 1,
        // -3 gives 0 - 1 = -1.
        EXPECT_EQ(sign(lstrcmpiW(c.a, c.b)), c.order)
            << (c.a ? "a" : "null") << " vs " << (c.b ? "b" : "null");
    }
}

TEST(Wide_String, Length) {
    EXPECT_EQ(lstrlenW(u"Propriétés"), 10);
    EXPECT_EQ(lstrlenW(u""), 0);
    EXPECT_EQ(lstrlenW(nullptr), 0);
}

TEST(Posix_Path, BackslashesBecomeSlashesAndTextUtf8) {
    EXPECT_EQ(Platform_Posix_Path(u"drv\\fr-FR\\X.DRC"), "drv/fr-FR/X.DRC");
    EXPECT_EQ(Platform_Posix_Path(u"/tmp/été"), "/tmp/\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Platform_Posix_Path(nullptr), "");
}

} // namespace
