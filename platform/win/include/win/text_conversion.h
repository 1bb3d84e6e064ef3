// UTF-8 <-> UTF-16, the conversion every stand-in needs where Windows text meets Linux text
// (paths, terminal output, resource scripts). The platform's own helper, not a Windows API.
#pragma once

#include <string>
#include <string_view>

namespace win_text {

inline constexpr char32_t Replacement_Character = 0xFFFD;

inline void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

inline void append_utf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 | (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    }
}

struct Utf8_Lead {
    unsigned char mask;
    unsigned char value;
    int continuation_bytes;
    char32_t minimum;
};

inline constexpr Utf8_Lead Utf8_Leads[] = {
    {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};

// Decodes one UTF-8 sequence at text[i], advancing i; a malformed, overlong or truncated
// sequence, a surrogate or a value beyond U+10FFFF yields false (the caller substitutes).
inline bool decode_utf8(std::string_view text, std::size_t& i, char32_t& c) {
    const unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        c = lead;
        return true;
    }
    for (const Utf8_Lead& form : Utf8_Leads) {
        if ((lead & form.mask) != form.value)
            continue;
        c = lead & static_cast<unsigned char>(~form.mask);
        for (int n = 0; n < form.continuation_bytes; ++n) {
            if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
        }
        return c >= form.minimum && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    }
    return false;
}

// Invalid input becomes U+FFFD; `valid`, when given, tells whether any did.
inline std::u16string utf8_to_utf16(std::string_view text, bool* valid = nullptr) {
    std::u16string out;
    out.reserve(text.size());
    bool all_valid = true;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        if (!decode_utf8(text, i, c)) {
            c = Replacement_Character;
            all_valid = false;
        }
        append_utf16(out, c);
    }
    if (valid)
        *valid = all_valid;
    return out;
}

// An unpaired surrogate becomes U+FFFD.
inline std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = Replacement_Character;
        }
        append_utf8(out, c);
    }
    return out;
}

} // namespace win_text
