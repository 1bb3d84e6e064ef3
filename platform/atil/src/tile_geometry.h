// How an image is cut into tiles: every tile holds the same number of bytes (see tile_size.h),
// so its width in pixels depends on the pixel size. Tiles at the right and bottom edges are
// allocated whole; their part outside the image is never read out.
#pragma once

#include <atil/size.h>

#include <cstdint>
#include <optional>

namespace Atil::detail {

struct TileGeometry {
    // A bigger page would need a tile table that a 32-bit process cannot spare.
    static constexpr std::uint32_t Max_Tiles = 1u << 20;
    // Keeps one row of the image, and so the reader's row buffer, well inside a 32-bit process.
    static constexpr std::uint64_t Max_Row_Bytes = 1ull << 30;

    int width;
    int height;
    int bitsPerPixel;
    unsigned rowShift;     // rows per tile = 1 << rowShift
    unsigned columnShift;  // pixels per tile row = 1 << columnShift
    unsigned rowByteShift; // bytes per tile row = 1 << rowByteShift
    std::uint32_t rowMask;
    std::uint32_t columnMask;
    std::uint32_t tileBytes;
    std::uint32_t tilesAcross;
    std::uint32_t tilesDown;

    std::uint32_t tileCount() const { return tilesAcross * tilesDown; }
    bool contains(int x, int y) const {
        return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(height);
    }
    std::uint32_t tileIndex(int x, int y) const {
        return (static_cast<std::uint32_t>(y) >> rowShift) * tilesAcross +
               (static_cast<std::uint32_t>(x) >> columnShift);
    }
    std::uint32_t rowOffset(int y) const {
        return (static_cast<std::uint32_t>(y) & rowMask) << rowByteShift;
    }
    std::uint32_t columnInTile(int x) const { return static_cast<std::uint32_t>(x) & columnMask; }
    // Byte of the tile that holds pixel (x, y) of an image of Bits bits per pixel.
    template <int Bits> std::uint32_t byteInTile(int x, int y) const {
        if constexpr (Bits == 1)
            return rowOffset(y) + (columnInTile(x) >> 3);
        else
            return rowOffset(y) + columnInTile(x) * (Bits / 8);
    }
};

// Nothing when the size, the pixel size or the tile code cannot be stored.
std::optional<TileGeometry> tileGeometry(Size size, int bitsPerPixel, int tileCode);

} // namespace Atil::detail
