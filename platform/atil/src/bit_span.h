// Copies and fills of pixel runs addressed in bits, the leftmost pixel in the most significant
// bit of a byte. Runs of 8- and 32-bit pixels always start on a byte and are copied as bytes.
#pragma once

#include <cstdint>

namespace Atil::detail {

void copyBits(std::uint8_t* dst, std::uint64_t dstBit, const std::uint8_t* src,
              std::uint64_t srcBit, std::uint64_t bits);

// count pixels of the given size, each the value (its low bits for 1 and 8 bits per pixel).
void fillPixels(std::uint8_t* dst, std::uint64_t dstBit, std::uint64_t count, int bitsPerPixel,
                std::uint32_t value);

} // namespace Atil::detail
