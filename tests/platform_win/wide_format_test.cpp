/*
 * Checks wide printf-style formatting in two ways: Platform_Format_Wide, which returns a string of
 * the length it needs, and _snwprintf, which writes into a buffer of fixed size. Both are driven
 * mainly by tables of cases. For the first the text is already produced while the table is built,
 * so its test merely compares; for the second the call is made in the test, with a marker behind
 * the buffer.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Turns the variable arguments into the va_list that Platform_Format_Wide takes. Nothing checks
// them against the pattern, so a case must pass exactly the types its conversions name.
std::u16string format(const char16_t* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    std::u16string text = Platform_Format_Wide(pattern, args);
    va_end(args);
    return text;
}

struct Format_Case {
    const char* name;
    std::u16string produced;
    std::u16string expected;
};

void PrintTo(const Format_Case& c, std::ostream* out) {
    *out << c.name;
}

class Wide_Format : public testing::TestWithParam<Format_Case> {};

// A wrong format call shows up here as a difference, but one that crashes would do so while the
// cases are being made, before this body runs.
TEST_P(Wide_Format, Produces) {
    EXPECT_EQ(GetParam().produced, GetParam().expected);
}

// Some results worth tracing: %hd keeps 16 bits, so 65535 gives -1 and 65537 gives 1. In %6.3d the
// precision makes -7 into -007 and the width then adds two blanks. A negative star width means
// left-aligned, and %#x puts no prefix on 0. The unknown %q is copied as it stands and takes no
// argument, so the %d after it still gets 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wide_Format,
    testing::Values(
        // the driver locale: first translation with %X, each further one with ",%X"
        Format_Case{"LocaleFirst", format(u"%X", 0x04B00409u), u"4B00409"},
        Format_Case{"LocaleFurther", format(u",%X", 0x04E4040Cu), u",4E4040C"},
        Format_Case{"OperatingSystem", format(u"%d,%d,%d", 2, 10, 0), u"2,10,0"},
        Format_Case{"LowerHex", format(u"%x", 255), u"ff"},
        Format_Case{"AlternateHex", format(u"%#x|%#X|%#x", 255, 255, 0), u"0xff|0XFF|0"},
        Format_Case{"ZeroPaddedHex", format(u"%08X", 0xBEEF), u"0000BEEF"},
        Format_Case{"Negative", format(u"%d", -42), u"-42"},
        Format_Case{"Width", format(u"[%5d]", 42), u"[   42]"},
        Format_Case{"LeftAligned", format(u"[%-5d]", 42), u"[42   ]"},
        Format_Case{"ZeroPadAfterSign", format(u"%05d", -42), u"-0042"},
        Format_Case{"ZeroIgnoredWhenLeft", format(u"[%-05d]", 7), u"[7    ]"},
        Format_Case{"Signs", format(u"%+d % d %+d", 5, 5, -5), u"+5  5 -5"},
        Format_Case{"Precision", format(u"%.3d|%6.3d", 7, -7), u"007|  -007"},
        Format_Case{"PrecisionZeroOfZero", format(u"[%.0d]", 0), u"[]"},
        Format_Case{"Smallest", format(u"%d", INT_MIN), u"-2147483648"},
        Format_Case{"Unsigned", format(u"%u", 4294967295u), u"4294967295"},
        Format_Case{"LongLong", format(u"%lld", LLONG_MIN), u"-9223372036854775808"},
        Format_Case{"LongLongHex", format(u"%llX", 0x123456789ABCDEF0ULL), u"123456789ABCDEF0"},
        Format_Case{"Long", format(u"%ld|%lu", -1L, 4000000000UL), u"-1|4000000000"},
        Format_Case{"Short", format(u"%hd|%hu", 65535, 65537), u"-1|1"},
        Format_Case{"WideText", format(u"%s|%ls", u"Propriétés", u"한국어"), u"Propriétés|한국어"},
        Format_Case{"NarrowText", format(u"%hs", "caf\xC3\xA9"), u"café"},
        Format_Case{"TextPrecision", format(u"%.2s", u"abcdef"), u"ab"},
        Format_Case{"TextWidth", format(u"[%6s][%-6s]", u"ab", u"ab"), u"[    ab][ab    ]"},
        Format_Case{"NullText", format(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)"},
        Format_Case{"StarWidth", format(u"[%*d][%-*d]", 4, 7, 4, 7), u"[   7][7   ]"},
        Format_Case{"NegativeStarWidth", format(u"[%*d]", -4, 7), u"[7   ]"},
        Format_Case{"StarPrecision", format(u"%.*s", 3, u"abcdef"), u"abc"},
        Format_Case{"Character", format(u"%c%c", u'é', u'x'), u"éx"},
        Format_Case{"Percent", format(u"100%%"), u"100%"},
        Format_Case{"SurrogatePair", format(u"<%s>", u"\U0001F600"), u"<\U0001F600>"},
        Format_Case{"UnknownConversionKept", format(u"%q%d", 3), u"%q3"},
        Format_Case{"TrailingPercentKept", format(u"50%"), u"50%"},
        Format_Case{"DescriptionFormat", format(u" - par %s", u"ORVAN"), u" - par ORVAN"}),
    [](const auto& info) { return std::string(info.param.name); });

// _snwprintf on the five characters "abcde" with buffers around that length.
struct Buffer_Case {
    const char* name;
    // The size passed to the call, in characters and with the terminator included.
    std::size_t count;
    int result;
    // False when the text fills the buffer to the last character or is cut; the caller must then
    // not read it as a terminated string.
    bool terminated;
};

void PrintTo(const Buffer_Case& c, std::ostream* out) {
    *out << c.name;
}

class Bounded_Format : public testing::TestWithParam<Buffer_Case> {};

TEST_P(Bounded_Format, FollowsMicrosoftRules) {
    const Buffer_Case& c = GetParam();
    // The extra element lies just past the count and must keep its '#'.
    std::vector<WCHAR> buffer(c.count + 1, u'#');
    EXPECT_EQ(_snwprintf(buffer.data(), c.count, u"%s%s", u"abc", u"de"), c.result);
    // Characters that really arrive: at most the count and at most the five of "abcde".
    const std::size_t stored = c.count < 5 ? c.count : 5;
    EXPECT_EQ(std::u16string(buffer.data(), stored), std::u16string(u"abcde").substr(0, stored));
    // Without a terminator stored equals the count, so this looks at the extra element; with one
    // it is the place right after the text.
    EXPECT_EQ(buffer[stored], c.terminated ? u'\0' : u'#');
    EXPECT_EQ(buffer[c.count], u'#') << "wrote past the count";
}

// The text needs 5 characters plus a terminator. At 6 both fit; at 5 the text fits and 5 is
// returned without a terminator; at 4 "abcd" is stored and the result is -1.
INSTANTIATE_TEST_SUITE_P(Sizes, Bounded_Format,
                         testing::Values(Buffer_Case{"Roomy", 8, 5, true},
                                         Buffer_Case{"JustFits", 6, 5, true},
                                         Buffer_Case{"NoRoomForTerminator", 5, 5, false},
                                         Buffer_Case{"OneShort", 4, -1, false},
                                         Buffer_Case{"Nothing", 0, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bounded_Format_Inputs, NullFormatOrBufferFails) {
    WCHAR buffer[4];
    EXPECT_EQ(_snwprintf(buffer, 4, nullptr), -1);
    EXPECT_EQ(_snwprintf(nullptr, 4, u"x"), -1);
    // A null buffer is accepted when the count is 0 and there is nothing to write.
    EXPECT_EQ(_snwprintf(nullptr, 0, u""), 0);
}

TEST(Bounded_Format_Inputs, HugeWidthIsCutNotAllocated) {
    const std::u16string text = format(u"%2000000000d", 1);
    // Two thousand million characters would take about 4 GB. The width is limited instead, and the
    // digit still stands at the end, so the padding is cut and not the number.
    EXPECT_LT(text.size(), 2'000'000u);
    EXPECT_EQ(text.back(), u'1');
}

} // namespace
