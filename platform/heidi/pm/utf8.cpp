/*
 * Converts single characters: one UTF-8 sequence to a code point, and one code point to UTF-16. No
 * state is kept between calls, so the caller steps on by the returned length; on 0 code_point is
 * left as it was.
 */
#include "utf8.h"

namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::size_t utf8_decode(std::string_view bytes, std::size_t at, char32_t& code_point) {
    // The caller must pass an at below bytes.size().
    unsigned char lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length;
    char32_t value;
    // The smallest value that needs this length. Anything less is an overlong form: C0 AF would
    // give 0x2F, below 0x80.
    char32_t least;
    if (lead < 0x80) {
        code_point = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char byte = static_cast<unsigned char>(bytes[at + i]);
        if (!is_continuation(byte))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    code_point = value;
    return length;
}

void append_utf16(std::u16string& text, char32_t code_point) {
    if (code_point < 0x10000) {
        text.push_back(static_cast<char16_t>(code_point));
        return;
    }
    // Splits twenty bits into two halves: U+1F600 has the offset 0xF600 and gives D83D DE00.
    char32_t offset = code_point - 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}
