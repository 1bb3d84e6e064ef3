/*
 * Converts text between UTF-16 and either code page 1252 or UTF-8. Both directions take the same
 * path: the code page and the input are checked, the whole result is built in a string, and only
 * then is it measured or copied to the caller's buffer. Every failure returns 0 and leaves its
 * reason in the last error. The ANSI code page is one setting for the whole process, looked up
 * again whenever a call passes CP_ACP.
 */
#include <win/text_conversion.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr UINT Western_European = 1252;

// Bytes 0x80 to 0x9F of code page 1252 as Windows maps them; every other byte stands for the
// character of its own value. The five bytes the code page leaves undefined keep their value too.
constexpr char16_t Cp1252_High_Range[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
constexpr unsigned char High_Range_Start = 0x80;
constexpr unsigned char High_Range_End = 0xA0;

UINT Ansi_Code_Page = Western_European;

// Replaces CP_ACP by the current setting before the check, so the code after it has only 1252 and
// CP_UTF8 to tell apart. Nothing is returned for any other code page.
std::optional<UINT> supported(UINT code_page) {
    if (code_page == CP_ACP)
        code_page = Ansi_Code_Page;
    if (code_page == Western_European || code_page == CP_UTF8)
        return code_page;
    return std::nullopt;
}

char16_t cp1252_character(unsigned char byte) {
    if (byte >= High_Range_Start && byte < High_Range_End)
        return Cp1252_High_Range[byte - High_Range_Start];
    return byte;
}

// The inverse of cp1252_character; nothing when the code page has no byte for the character.
std::optional<char> cp1252_byte(char32_t c) {
    if (c < High_Range_Start || (c >= High_Range_End && c <= 0xFF))
        return static_cast<char>(c);
    // The position in the table gives the byte: U+20AC is entry 0 and becomes 0x80, U+2122 is
    // entry 25 and becomes 0x99. U+0081 is found because the table maps it to itself, but U+0080
    // is not in the table and has no byte.
    const auto* found = std::find(std::begin(Cp1252_High_Range), std::end(Cp1252_High_Range), c);
    if (found == std::end(Cp1252_High_Range))
        return std::nullopt;
    return static_cast<char>(High_Range_Start + (found - std::begin(Cp1252_High_Range)));
}

bool is_high_surrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool is_low_surrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// One character of UTF-16 text at text[i], a surrogate pair taken whole; advances i.
char32_t next_character(std::u16string_view text, std::size_t& i) {
    const char32_t c = text[i++];
    // The size is checked before text[i] is read, so a high surrogate at the end of the text is
    // returned as it stands. For the pair D83D DE00 the sum is 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (is_high_surrogate(c) && i < text.size() && is_low_surrogate(text[i]))
        return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    return c;
}

// A complete pair comes back from next_character as a value of 0x10000 or more, so a surrogate
// value seen here can only be one without its partner.
bool has_unpaired_surrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = next_character(text, i);
        if (is_high_surrogate(c) || is_low_surrogate(c))
            return true;
    }
    return false;
}

// A length of -1 takes the text through its terminator.
template <class Char>
std::optional<std::basic_string_view<Char>> input_text(const Char* text, int length) {
    // A length of 0 is an error, not an empty text.
    if (!text || length == 0 || length < -1)
        return std::nullopt;
    // The terminator counts as input and is converted too: "ab" with length -1 gives three
    // characters and a terminated result. With an explicit length no terminator is added.
    if (length == -1)
        return std::basic_string_view<Char>(text, std::char_traits<Char>::length(text) + 1);
    return std::basic_string_view<Char>(text, static_cast<std::size_t>(length));
}

int fail(DWORD code) {
    SetLastError(code);
    return 0;
}

// Hands over the result or its length. Size 0 only asks for the length and leaves the buffer
// alone; otherwise the text is copied whole or not at all. A result of exactly `size` characters
// fits, since a terminator is present only if it was part of the input.
template <class Char> int deliver(const std::basic_string<Char>& out, Char* buffer, int size) {
    if (out.size() > static_cast<std::size_t>(INT_MAX))
        return fail(ERROR_INSUFFICIENT_BUFFER);
    const int needed = static_cast<int>(out.size());
    if (size == 0)
        return needed;
    if (needed > size)
        return fail(ERROR_INSUFFICIENT_BUFFER);
    std::copy(out.begin(), out.end(), buffer);
    return needed;
}

// Returns nothing only for malformed UTF-8 under MB_ERR_INVALID_CHARS; without the flag the
// converter's result is used as it is. Code page 1252 cannot fail, as each byte has one character.
std::optional<std::u16string> decode(UINT code_page, DWORD flags, std::string_view text) {
    if (code_page == CP_UTF8) {
        bool valid = true;
        std::u16string wide = win_text::utf8_to_utf16(text, &valid);
        if (!valid && (flags & MB_ERR_INVALID_CHARS))
            return std::nullopt;
        return wide;
    }
    std::u16string wide(text.size(), u'\0');
    std::transform(text.begin(), text.end(), wide.begin(),
                   [](char c) { return cp1252_character(static_cast<unsigned char>(c)); });
    return wide;
}

// Each character without a byte becomes one default_char, and a surrogate pair counts as one
// character, so the result can be shorter than the input. used_default is only ever raised here;
// the caller has to start it at false.
std::string encode_cp1252(std::u16string_view wide, char default_char, bool& used_default) {
    std::string text;
    text.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size();) {
        const std::optional<char> byte = cp1252_byte(next_character(wide, i));
        used_default = used_default || !byte;
        text.push_back(byte.value_or(default_char));
    }
    return text;
}

int multi_byte_to_wide_char(UINT code_page, DWORD flags, LPCSTR text, int length, LPWSTR wide,
                            int size) {
    const std::optional<UINT> page = supported(code_page);
    const std::optional<std::string_view> input = input_text(text, length);
    // A null buffer is accepted only together with size 0, the call that asks for the length.
    if (!page || !input || size < 0 || (size > 0 && !wide))
        return fail(ERROR_INVALID_PARAMETER);
    if (flags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS))
        return fail(ERROR_INVALID_FLAGS);
    const std::optional<std::u16string> out = decode(*page, flags, *input);
    if (!out)
        return fail(ERROR_NO_UNICODE_TRANSLATION);
    return deliver(*out, wide, size);
}

int wide_char_to_multi_byte(UINT code_page, DWORD flags, LPCWSTR wide, int length, LPSTR text,
                            int size, LPCSTR default_char, BOOL* used_default) {
    const std::optional<UINT> page = supported(code_page);
    const std::optional<std::u16string_view> input = input_text(wide, length);
    if (!page || !input || size < 0 || (size > 0 && !text))
        return fail(ERROR_INVALID_PARAMETER);
    if (*page == CP_UTF8) {
        // With UTF-8 the mere presence of either pointer is an error, whatever it points to.
        if (default_char || used_default)
            return fail(ERROR_INVALID_PARAMETER);
        if (flags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS))
            return fail(ERROR_INVALID_FLAGS);
        if ((flags & WC_ERR_INVALID_CHARS) && has_unpaired_surrogate(*input))
            return fail(ERROR_NO_UNICODE_TRANSLATION);
        return deliver(win_text::utf16_to_utf8(*input), text, size);
    }
    // WC_NO_BEST_FIT_CHARS is accepted but changes nothing: the encoder has no look-alike
    // replacements, only exact bytes and the default character.
    if (flags & ~static_cast<DWORD>(WC_NO_BEST_FIT_CHARS))
        return fail(ERROR_INVALID_FLAGS);
    bool used = false;
    const std::string out = encode_cp1252(*input, default_char ? *default_char : '?', used);
    // Set before the result is delivered, so the caller gets the answer from a call that only
    // measures, and also when the buffer turns out too small.
    if (used_default)
        *used_default = used ? TRUE : FALSE;
    return deliver(out, text, size);
}

} // namespace

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int length, LPWSTR wide,
                        int size) {
    // The strings built on the way may fail to allocate; callers expect a Windows error code, not
    // a C++ exception.
    try {
        return multi_byte_to_wide_char(code_page, flags, text, length, wide, size);
    } catch (const std::bad_alloc&) {
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR wide, int length, LPSTR text, int size,
                        LPCSTR default_char, BOOL* used_default) {
    try {
        return wide_char_to_multi_byte(code_page, flags, wide, length, text, size, default_char,
                                       used_default);
    } catch (const std::bad_alloc&) {
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

UINT GetACP() {
    return Ansi_Code_Page;
}

// Any other value, CP_ACP included, is refused and the old setting stays, so resolving CP_ACP
// yields a supported page every time.
BOOL Platform_Set_ANSI_Code_Page(UINT code_page) {
    if (code_page != Western_European && code_page != CP_UTF8)
        return FALSE;
    Ansi_Code_Page = code_page;
    return TRUE;
}
