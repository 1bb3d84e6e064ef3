#include "input/quoted_input.h"

#include <cstdio>
#include <utility>

namespace {

// The length of the UTF-8 sequence that starts the text, or 0 when it starts with no valid
// sequence.
std::size_t utf8_length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0E ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::string escaped_byte(unsigned char byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    return hex;
}

std::string escaped_bytes(std::string_view bytes) {
    std::string escaped;
    for (const char byte : bytes)
        escaped += escaped_byte(static_cast<unsigned char>(byte));
    return escaped;
}

// Characters that show nothing or turn the text around them: the byte-order mark, zero-width
// spaces and joiners, direction marks, embeddings, overrides and isolates, and the line and
// paragraph separators. In a message they would hide what the input holds.
bool invisible(char32_t character) {
    return character == 0xFEFF || (character >= 0x200B && character <= 0x200F) ||
           (character >= 0x2028 && character <= 0x202E) ||
           (character >= 0x2060 && character <= 0x2069);
}

char32_t code_point_of(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    return static_cast<char32_t>(((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) |
                                 (byte(2) & 0x3F));
}

// One character of the text as it is shown, and how many bytes of the text it stands for.
std::pair<std::string, std::size_t> shown(std::string_view text) {
    const auto byte = static_cast<unsigned char>(text[0]);
    switch (byte) {
    case '"':
        return {"\\\"", 1};
    case '\\':
        return {"\\\\", 1};
    case '\t':
        return {"\\t", 1};
    case '\n':
        return {"\\n", 1};
    case '\r':
        return {"\\r", 1};
    default:
        break;
    }
    if (byte < 0x20 || byte == 0x7F)
        return {escaped_byte(byte), 1};
    const std::size_t length = utf8_length(text);
    if (length == 0)
        return {escaped_byte(byte), 1};
    const std::string_view character = text.substr(0, length);
    // C1 controls (U+0080 to U+009F) start terminal sequences too.
    if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0)
        return {escaped_bytes(character), 2};
    if (length == 3 && invisible(code_point_of(character)))
        return {escaped_bytes(character), 3};
    return {std::string(character), length};
}

} // namespace

std::string quoted_input(std::string_view text) {
    std::string quoted = "\"";
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < Max_Quoted_Characters;
         ++characters) {
        const auto [shown_text, length] = shown(text.substr(at));
        quoted += shown_text;
        at += length;
    }
    quoted += '"';
    if (at < text.size())
        quoted += "... (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}
