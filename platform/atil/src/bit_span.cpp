/*
 * Copies and fills runs of bits or pixels in packed rows, where bit position 0 is the most
 * significant bit of the first byte. Whole bytes go through memcpy and memset; the partial bytes
 * at the ends go through readBits and writeBits, which leave neighbouring pixels untouched.
 */
#include "bit_span.h"

#include <algorithm>
#include <cstring>

namespace Atil::detail {

namespace {

// n (1 to 8) bits from bit position pos, right-aligned; reads the second byte only when the bits
// reach into it.
unsigned readBits(const std::uint8_t* src, std::uint64_t pos, unsigned n) {
    const std::uint8_t* p = src + (pos >> 3);
    unsigned offset = static_cast<unsigned>(pos & 7);
    unsigned word = static_cast<unsigned>(p[0]) << 8;
    if (offset + n > 8)
        word |= p[1];
    // For pos 6 and n 4, the 16-bit window is shifted right by 6 and masked with 0xF.
    return (word >> (16 - offset - n)) & ((1u << n) - 1);
}

// Stores n (1 to 8) right-aligned bits at bit position pos, keeping the byte's other bits.
void writeBits(std::uint8_t* dst, std::uint64_t pos, unsigned n, unsigned bits) {
    std::uint8_t* p = dst + (pos >> 3);
    // The bits must end within this byte, or the unsigned shift wraps; callers cap n accordingly.
    // For pos 2 and n 3 the shift is 3 and the mask 0x38.
    unsigned shift = 8 - static_cast<unsigned>(pos & 7) - n;
    unsigned mask = ((1u << n) - 1) << shift;
    *p = static_cast<std::uint8_t>((*p & ~mask) | ((bits << shift) & mask));
}

void copyUnaligned(std::uint8_t* dst, std::uint64_t dstBit, const std::uint8_t* src,
                   std::uint64_t srcBit, std::uint64_t bits) {
    while (bits > 0) {
        // Each step stops at a destination byte boundary: 12 bits to position 5 go as 3, 8 and 1.
        unsigned n = static_cast<unsigned>(std::min<std::uint64_t>(8 - (dstBit & 7), bits));
        writeBits(dst, dstBit, n, readBits(src, srcBit, n));
        dstBit += n;
        srcBit += n;
        bits -= n;
    }
}

void fillBits(std::uint8_t* dst, std::uint64_t dstBit, std::uint64_t bits, bool set) {
    unsigned ones = set ? 0xFFu : 0u;
    while (bits > 0 && (dstBit & 7) != 0) {
        unsigned n = static_cast<unsigned>(std::min<std::uint64_t>(8 - (dstBit & 7), bits));
        writeBits(dst, dstBit, n, ones);
        dstBit += n;
        bits -= n;
    }
    // Here dstBit is byte-aligned or no bits are left. 21 bits from position 6 take 2 in the loop,
    // 2 whole bytes here and 3 bits below.
    std::memset(dst + (dstBit >> 3), static_cast<int>(ones), static_cast<std::size_t>(bits >> 3));
    if ((bits & 7) != 0)
        writeBits(dst, dstBit + (bits & ~7ull), static_cast<unsigned>(bits & 7), ones);
}

} // namespace

void copyBits(std::uint8_t* dst, std::uint64_t dstBit, const std::uint8_t* src,
              std::uint64_t srcBit, std::uint64_t bits) {
    // Even equal offsets take the slow path unless both are 0, as memcpy needs whole bytes on both
    // sides.
    if (((dstBit | srcBit) & 7) != 0) {
        copyUnaligned(dst, dstBit, src, srcBit, bits);
        return;
    }
    std::uint64_t whole = bits & ~7ull;
    std::memcpy(dst + (dstBit >> 3), src + (srcBit >> 3), static_cast<std::size_t>(whole >> 3));
    if (whole != bits)
        copyUnaligned(dst, dstBit + whole, src, srcBit + whole, bits - whole);
}

void fillPixels(std::uint8_t* dst, std::uint64_t dstBit, std::uint64_t count, int bitsPerPixel,
                std::uint32_t value) {
    // Drops the low three bits, so 8-bit and 32-bit pixels must start on a byte boundary.
    std::uint8_t* p = dst + (dstBit >> 3);
    switch (bitsPerPixel) {
    case 1:
        fillBits(dst, dstBit, count, (value & 1) != 0);
        break;
    case 8:
        std::memset(p, static_cast<int>(value & 0xFF), static_cast<std::size_t>(count));
        break;
    case 32:
        // True when all four bytes are equal, as in 0x7F7F7F7F, so one memset does.
        if (value == (value & 0xFF) * 0x01010101u) {
            std::memset(p, static_cast<int>(value & 0xFF), static_cast<std::size_t>(count * 4));
            break;
        }
        // memcpy allows a destination that is not aligned to four bytes.
        for (std::uint64_t i = 0; i < count; ++i)
            std::memcpy(p + i * 4, &value, 4);
        break;
    }
}

} // namespace Atil::detail
