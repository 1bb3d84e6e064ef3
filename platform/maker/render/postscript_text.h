// Texts as the PostScript stream writes them, 7-bit clean.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A PostScript string literal: bytes outside printable ASCII and the three characters the
// literal syntax reserves are escaped, so comments stay on one line of plain ASCII.
std::string ps_string(std::string_view bytes);

std::string hex32(std::uint32_t value);
std::string hex_bytes(std::span<const unsigned char> bytes);
// A dimension in points with four decimals.
std::string points(double value);
