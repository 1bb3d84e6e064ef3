/*
 * Formats strings, numbers and raw bytes as plain ASCII text for the stream.
 */
#include "postscript_text.h"

#include <cstdio>

std::string ps_string(std::string_view bytes) {
    std::string out = "(";
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '(' || byte == ')' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte > 0x7E) {
            // Room for the backslash, three digits and the terminator. The fixed three digits keep
            // a following digit out of the escape: byte 0x0A before "7" gives \0127.
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out += octal;
        } else {
            out += c;
        }
    }
    out += ')';
    return out;
}

std::string hex32(std::uint32_t value) {
    // Two characters of prefix, eight digits and the terminator make 11.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string hex_bytes(std::span<const unsigned char> bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        // The high half comes first, so 0x3F becomes "3F".
        out += Digits[byte >> 4];
        out += Digits[byte & 0x0F];
    }
    return out;
}

std::string points(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}
