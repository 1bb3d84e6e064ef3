/*
 * Derives the shifts, masks and tile counts that locate a pixel from the image size, pixel size
 * and tile code. Unsupported input gives no geometry, and neither does an image over the tile or
 * row limit. All sizes are powers of two, so later lookups need only shifts and masks.
 */
#include "tile_geometry.h"

#include <atil/tile_size.h>

namespace Atil::detail {

namespace {

std::optional<unsigned> log2OfPixelSize(int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1:
        return 0;
    case 8:
        return 3;
    case 32:
        return 5;
    default:
        return std::nullopt;
    }
}

std::uint64_t tilesFor(int pixels, unsigned shift) {
    return (static_cast<std::uint64_t>(pixels) + (1ull << shift) - 1) >> shift;
}

} // namespace

std::optional<TileGeometry> tileGeometry(Size size, int bitsPerPixel, int tileCode) {
    std::optional<unsigned> pixelShift = log2OfPixelSize(bitsPerPixel);
    if (!pixelShift || size.width <= 0 || size.height <= 0 || tileCode < kTiles256B ||
        tileCode > kTiles4M)
        return std::nullopt;
    TileGeometry g{};
    g.width = size.width;
    g.height = size.height;
    g.bitsPerPixel = bitsPerPixel;
    g.rowShift = static_cast<unsigned>(tileCode) + 1;
    g.rowByteShift = static_cast<unsigned>(tileCode) + 5;
    // A tileCode of 3 gives 16 rows of 256 bytes, 4096 in all; a tile is then 2048 pixels wide at
    // 1 bit, 256 at 8 and 64 at 32.
    g.columnShift = g.rowByteShift + 3 - *pixelShift;
    g.rowMask = (1u << g.rowShift) - 1;
    g.columnMask = (1u << g.columnShift) - 1;
    g.tileBytes = 1u << (g.rowByteShift + g.rowShift);
    std::uint64_t across = tilesFor(size.width, g.columnShift);
    std::uint64_t down = tilesFor(size.height, g.rowShift);
    std::uint64_t imageRowBytes = (static_cast<std::uint64_t>(size.width) * bitsPerPixel + 7) / 8;
    // Checked in 64 bits, before the counts are narrowed to 32.
    if (across * down > TileGeometry::Max_Tiles || imageRowBytes > TileGeometry::Max_Row_Bytes)
        return std::nullopt;
    g.tilesAcross = static_cast<std::uint32_t>(across);
    g.tilesDown = static_cast<std::uint32_t>(down);
    return g;
}

} // namespace Atil::detail
