// UTF-8 as property files hold it, and the UTF-16 that the property manager hands out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decodes the code point that starts at bytes[at] into `code_point` and returns its length in
// bytes; returns 0 when the bytes there are not well-formed UTF-8 (overlong forms, surrogates,
// values past U+10FFFF and cut sequences included).
std::size_t utf8_decode(std::string_view bytes, std::size_t at, char32_t& code_point);

void append_utf16(std::u16string& text, char32_t code_point);
