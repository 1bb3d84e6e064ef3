// A run of one image row's pixels where the image keeps them, in the row format of a region
// reader: one bit per pixel (leftmost pixel in the most significant bit), one byte, or four bytes
// in memory order per pixel.
#pragma once

#include <cstdint>

namespace Atil {

struct RowSegment {
    const std::uint8_t* bytes; // the byte that holds the run's first pixel
    int firstBit;              // of that byte, from the most significant; 0 but for 1-bit pixels
    int pixels;
    // bytes holds one pixel that stands for all the run's pixels; never for 1-bit pixels.
    bool repeated;
};

} // namespace Atil
