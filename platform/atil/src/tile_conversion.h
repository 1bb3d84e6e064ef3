// The rows of one tile that fall in a region, converted for a reader into its band of converted
// rows. Done on a worker thread, so it reads nothing but what it is handed.
#pragma once

#include <atil/row_converter.h>

#include <cstddef>
#include <cstdint>

namespace Atil::detail {

struct TileConversion {
    const RowConverter* converter = nullptr;
    // The tile's raw bytes; its background row when the tile was never written; null when the
    // tile must be unpacked first.
    const std::uint8_t* source = nullptr;
    bool blank = false;
    int bitsPerPixel = 0;
    std::uint32_t tileRowBytes = 0;
    std::uint32_t firstRow = 0; // in the tile
    std::uint32_t rows = 0;
    std::uint32_t firstBit = 0; // in a row of the tile
    int pixels = 0;
    std::uint8_t* output = nullptr; // the converted first pixel of the first row
    std::size_t outputStride = 0;
    // Set by the thread that settles the job when the tile could not be unpacked.
    bool* failed = nullptr;
};

// Bytes of one converted row of the conversion.
inline std::size_t convertedBytes(const TileConversion& c) {
    return static_cast<std::size_t>(c.pixels) *
           static_cast<unsigned>(c.converter->outputPixelBytes());
}

// Converts the rows from tile, the tile's raw bytes (or the background row of a blank tile), each
// through rowScratch, which has room for one converted row.
void convertTileRows(const TileConversion& conversion, const std::uint8_t* tile,
                     std::uint8_t* rowScratch);

} // namespace Atil::detail
