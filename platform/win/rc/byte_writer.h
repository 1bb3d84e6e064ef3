// Little-endian output for the resource layouts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Appends the lowest byte first: 0x12345678 becomes 78 56 34 12.
inline void put_u32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Overwrites four bytes that must already exist; the vector is not grown.
inline void set_u32(Bytes& out, std::size_t at, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out[at++] = static_cast<std::uint8_t>(value >> shift);
}

// UTF-16LE characters, without a terminator.
inline void put_utf16(Bytes& out, const std::u16string& text) {
    for (char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
}

// The alignment must not be 0. With alignment 4, a size of 5 grows to 8 and a size of 8 stays.
inline void pad_to(Bytes& out, std::size_t alignment) {
    while (out.size() % alignment)
        out.push_back(0);
}
