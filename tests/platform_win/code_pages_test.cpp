// Code page conversion as the plug-in uses it: code page 1252, UTF-8 and the system's ANSI code
// page, with Windows' buffer rules.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The ANSI code page is a setting that outlives a test. Each test puts 1252 back when it ends, so
// one that switches to UTF-8 can't change what CP_ACP means for the next.
class Code_Pages : public testing::Test {
protected:
    void TearDown() override { Platform_Set_ANSI_Code_Page(1252); }
};

// Converts in two calls: the first, with size 0, returns the length needed, and the second must
// write exactly that many units. The explicit length means no terminator is counted and null
// characters inside the text are converted. For an empty text both calls refuse the length 0 and
// return 0, so the result is an empty string.
std::u16string to_wide(UINT code_page, const std::string& text, DWORD flags = 0) {
    const int length = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(code_page, flags, text.data(), length, nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(needed), u'\0');
    EXPECT_EQ(MultiByteToWideChar(code_page, flags, text.data(), length, wide.data(), needed),
              needed);
    return wide;
}

struct Narrow_Result {
    std::string text;
    BOOL used_default;
};

// The same two calls in the other direction, for code page 1252 only. It also returns whether the
// default character had to stand in for something.
Narrow_Result to_narrow(const std::u16string& wide, LPCSTR default_char = nullptr) {
    const int length = static_cast<int>(wide.size());
    BOOL used = -1;
    const int needed =
        WideCharToMultiByte(1252, 0, wide.data(), length, nullptr, 0, default_char, &used);
    std::string text(static_cast<std::size_t>(needed), '\0');
    // Set back to -1 so that the value returned comes from the second call. If that call left it
    // alone, the EXPECT_FALSE of the round trip would fail.
    used = -1;
    EXPECT_EQ(
        WideCharToMultiByte(1252, 0, wide.data(), length, text.data(), needed, default_char, &used),
        needed);
    return {text, used};
}

struct Cp1252_Byte {
    unsigned char byte;
    char16_t character;
};

TEST_F(Code_Pages, Cp1252MapsTheWindowsTable) {
    // The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no printable character in this code page and
    // become the control character of the same value.
    const Cp1252_Byte cases[] = {
        {0x41, u'A'},   {0x7F, 0x007F}, {0x80, u'€'}, {0x81, 0x0081}, {0x82, u'‚'},
        {0x83, u'ƒ'},   {0x8A, u'Š'},   {0x8C, u'Œ'}, {0x8D, 0x008D}, {0x8E, u'Ž'},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, u'‘'}, {0x96, u'–'},   {0x99, u'™'},
        {0x9D, 0x009D}, {0x9E, u'ž'},   {0x9F, u'Ÿ'}, {0xA0, 0x00A0}, {0xE9, u'é'},
        {0xFF, u'ÿ'},
    };
    for (const Cp1252_Byte& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(to_wide(1252, std::string(1, static_cast<char>(c.byte))),
                  std::u16string(1, c.character));
    }
}

TEST_F(Code_Pages, EveryCp1252ByteComesBackUnchanged) {
    std::string all;
    // Starts at 1, leaving out the null byte, which gives 255 different bytes. They can only come
    // back unchanged if no two of them share a character.
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::u16string wide = to_wide(1252, all);
    ASSERT_EQ(wide.size(), all.size());
    const Narrow_Result back = to_narrow(wide);
    EXPECT_EQ(back.text, all);
    EXPECT_FALSE(back.used_default);
}

struct Unmapped_Case {
    const char* name;
    std::u16string wide;
    const char* default_char;
    std::string text;
};

TEST_F(Code_Pages, CharactersWithoutACp1252FormBecomeTheDefault) {
    // U+0080 can't become byte 0x80, because that byte is the euro sign. The surrogate pair is two
    // units but one character, so it gives one question mark. In the last case only the first
    // character is replaced: the euro has a byte and keeps it.
    const Unmapped_Case cases[] = {
        {"LatinExtended", u"aĀb", nullptr, "a?b"},
        {"ControlWhoseByteIsTheEuro", u"\u0080", nullptr, "?"},
        {"Korean", u"A4_롤", nullptr, "A4_?"},
        {"SurrogatePairIsOneCharacter", u"x\U0001F600y", nullptr, "x?y"},
        {"GivenDefault", u"Ā€", "*", "*\x80"},
    };
    for (const Unmapped_Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Narrow_Result result = to_narrow(c.wide, c.default_char);
        EXPECT_EQ(result.text, c.text);
        EXPECT_TRUE(result.used_default);
    }
}

struct Utf8_Case {
    const char* name;
    std::string text;
    std::u16string wide;
};

TEST_F(Code_Pages, Utf8DecodesAndReplacesInvalidInput) {
    // 0xE9 would start a sequence of three bytes, but z can't continue it: the stray byte alone is
    // replaced and z survives. The two bytes of the sequence cut short give one replacement
    // character, not two.
    const Utf8_Case cases[] = {
        {"Accent", "caf\xC3\xA9", u"café"},
        {"Korean", "\xEB\xA1\xA4", u"롤"},
        {"FourBytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"StrayByte", "a\xE9z", u"a\uFFFDz"},
        {"CutShort", "\xE2\x82", u"\uFFFD"},
    };
    for (const Utf8_Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(to_wide(CP_UTF8, c.text), c.wide);
    }
}

TEST_F(Code_Pages, InvalidUtf8FailsWhenAskedTo) {
    const char text[] = "a\xE9z";
    WCHAR wide[8] = {};
    // Clears the last error, so the code checked below can't be left over from an earlier call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    // With length -1 the terminator is converted and counted: two letters and the null make 3.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "ok", -1, wide, 8), 3);
}

TEST_F(Code_Pages, Utf8EncodesAndRefusesDefaults) {
    char text[16] = {};
    // Three bytes for the euro sign and one for the terminator.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"€", -1, text, 16, nullptr, nullptr), 4);
    EXPECT_STREQ(text, "\xE2\x82\xAC");
    // A high surrogate without its partner is replaced by U+FFFD, which takes three bytes; x and
    // the terminator make it 5. With WC_ERR_INVALID_CHARS the same text fails instead.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\xD800x", -1, text, 16, nullptr, nullptr), 5);
    EXPECT_STREQ(text, "\xEF\xBF\xBDx");

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, u"\xD800x", -1, text, 16, nullptr,
                                  nullptr),
              0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    BOOL used = FALSE;
    SetLastError(ERROR_SUCCESS);
    // For UTF-8 neither a default character nor the flag that reports its use may be passed. The
    // call fails even though x would never need a default.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"x", -1, text, 16, nullptr, &used), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"x", -1, text, 16, "?", nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// One conversion in each direction, with the buffer size and input length of the case.
struct Buffer_Case {
    const char* name;
    // Passed as the input length in both directions; -1 means up to and including the terminator.
    int length;
    int size;
    // One value serves both directions, since each character of the text is one byte in 1252 and
    // one UTF-16 unit.
    int result;
    DWORD error; // when the result is 0
    // The bytes expected at the start of the buffer, with the terminator if one is written. This
    // is why the exact fit gives its length of 4 explicitly.
    std::string written;
};

TEST_F(Code_Pages, BufferSizesFollowWindows) {
    // "é€x": three bytes in 1252, six in UTF-8.
    const Buffer_Case cases[] = {
        {"SizeZeroAsksForTheLengthWithTerminator", -1, 0, 4, 0, ""},
        {"ExactFitWithTerminator", -1, 4, 4, 0, std::string("\xE9\x80x", 4)},
        {"OneShortFails", -1, 3, 0, ERROR_INSUFFICIENT_BUFFER, ""},
        {"ExplicitLengthAddsNoTerminator", 3, 3, 3, 0, "\xE9\x80x"},
        {"ExplicitLengthMayStopEarly", 2, 8, 2, 0, "\xE9\x80"},
        {"LengthZeroIsRefused", 0, 8, 0, ERROR_INVALID_PARAMETER, ""},
        {"NegativeSizeIsRefused", -1, -1, 0, ERROR_INVALID_PARAMETER, ""},
    };
    for (const Buffer_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filling shows which places were written. A buffer that is one too short must still
        // hold eight of them after the call.
        char narrow[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
        SetLastError(ERROR_SUCCESS);
        // Sizes 0 and -1 go with a null buffer. Size 0 is a question about the length and returns
        // 4; a negative size is an error.
        const int narrow_result = WideCharToMultiByte(
            1252, 0, u"é€x", c.length, c.size > 0 ? narrow : nullptr, c.size, nullptr, nullptr);
        EXPECT_EQ(narrow_result, c.result);
        if (c.result == 0) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        const std::string expected = c.written + std::string(8 - c.written.size(), '#');
        EXPECT_EQ(std::string(narrow, 8), expected);

        WCHAR wide[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
        SetLastError(ERROR_SUCCESS);
        const int wide_result = MultiByteToWideChar(1252, 0, "\xE9\x80x", c.length,
                                                    c.size > 0 ? wide : nullptr, c.size);
        EXPECT_EQ(wide_result, c.result);
        if (c.result == 0) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        // Derives the wide expectation from the same bytes. For the exact fit these are é, €, x
        // and a null, followed by four untouched places.
        const std::u16string wide_written = to_wide(1252, c.written);
        EXPECT_EQ(std::u16string(wide, 8),
                  wide_written + std::u16string(8 - wide_written.size(), u'#'));
    }
}

TEST_F(Code_Pages, RefusesOtherCodePagesFlagsAndNullTexts) {
    WCHAR wide[4] = {};
    char narrow[4] = {};
    // Each call would succeed but for the one argument its name points at. The buffers of 4 are
    // large enough for the letter and its terminator, so size is never the reason for the failure.
    const struct {
        const char* name;
        std::function<int()> call;
        DWORD error;
    } cases[] = {
        {"ShiftJis", [&] { return MultiByteToWideChar(932, 0, "a", -1, wide, 4); },
         ERROR_INVALID_PARAMETER},
        {"NullText", [&] { return MultiByteToWideChar(1252, 0, nullptr, -1, wide, 4); },
         ERROR_INVALID_PARAMETER},
        {"NullBuffer", [&] { return MultiByteToWideChar(1252, 0, "a", -1, nullptr, 4); },
         ERROR_INVALID_PARAMETER},
        {"UnknownFlag", [&] { return MultiByteToWideChar(1252, 0x40, "a", -1, wide, 4); },
         ERROR_INVALID_FLAGS},
        {"NarrowShiftJis",
         [&] { return WideCharToMultiByte(932, 0, u"a", -1, narrow, 4, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"ErrFlagOnCp1252",
         [&] {
             return WideCharToMultiByte(1252, WC_ERR_INVALID_CHARS, u"a", -1, narrow, 4, nullptr,
                                        nullptr);
         },
         ERROR_INVALID_FLAGS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(Code_Pages, AnsiCodePageIsASettingOfTheSystem) {
    EXPECT_EQ(GetACP(), 1252u);
    // The same two bytes are two characters in 1252 and one in UTF-8, so the text shows which code
    // page CP_ACP stands for.
    EXPECT_EQ(to_wide(CP_ACP, "\xC3\xA9"), u"Ã©");

    EXPECT_TRUE(Platform_Set_ANSI_Code_Page(CP_UTF8));
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    EXPECT_EQ(to_wide(CP_ACP, "\xC3\xA9"), u"é");
    char text[8] = {};
    // Two bytes for é and the terminator.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"é", -1, text, 8, nullptr, nullptr), 3);
    EXPECT_STREQ(text, "\xC3\xA9");

    // A refused code page must leave the earlier setting in place, here UTF-8 rather than 1252.
    EXPECT_FALSE(Platform_Set_ANSI_Code_Page(932));
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
}

} // namespace
