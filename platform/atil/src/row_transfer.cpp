/*
 * Moves runs of pixels between a packed row and the tiles that hold them. Each run is cut at the
 * tile borders, and a callback for each tile works out the place inside it, while a running bit
 * position keeps the place in the packed row. Reading ends by retiring the tiles, whereas
 * rowSegments hands out pointers into them and leaves the retiring to its caller.
 */
#include "row_transfer.h"

#include "bit_span.h"

#include <algorithm>

namespace Atil::detail {

namespace {

// Visits the part of the run in each tile it crosses: (tile column, first column, pixel count).
template <class Visit> void forEachTileSpan(const TileGeometry& g, int x, int count, Visit visit) {
    // In 64 bits x + count cannot overflow. With columnShift 8, x 250 and count 20 give 6 pixels
    // from column 250 in tile 0, then 14 from column 256 in tile 1.
    std::int64_t column = x;
    std::int64_t end = static_cast<std::int64_t>(x) + count;
    while (column < end) {
        std::uint32_t tileColumn = static_cast<std::uint32_t>(column) >> g.columnShift;
        std::int64_t tileEnd = static_cast<std::int64_t>(tileColumn + 1) << g.columnShift;
        std::int64_t spanEnd = std::min(end, tileEnd);
        visit(tileColumn, static_cast<int>(column), static_cast<int>(spanEnd - column));
        column = spanEnd;
    }
}

} // namespace

void writeRow(TileStore& store, int y, int x, int count, const std::uint8_t* src,
              std::uint64_t srcBit) {
    const TileGeometry& g = store.geometry();
    const std::uint64_t bpp = static_cast<std::uint64_t>(g.bitsPerPixel);
    std::uint32_t tileRow = static_cast<std::uint32_t>(y) >> g.rowShift;
    forEachTileSpan(g, x, count, [&](std::uint32_t tileColumn, int column, int pixels) {
        std::uint8_t* row =
            store.tileForWrite(tileRow * g.tilesAcross + tileColumn) + g.rowOffset(y);
        copyBits(row, g.columnInTile(column) * bpp, src, srcBit, pixels * bpp);
        srcBit += pixels * bpp;
    });
}

void readRow(TileStore& store, int y, int x, int count, std::uint8_t* dst, bool lastRow) {
    const TileGeometry& g = store.geometry();
    const std::uint64_t bpp = static_cast<std::uint64_t>(g.bitsPerPixel);
    std::uint64_t dstBit = 0;
    std::uint32_t tileRow = static_cast<std::uint32_t>(y) >> g.rowShift;
    forEachTileSpan(g, x, count, [&](std::uint32_t tileColumn, int column, int pixels) {
        const std::uint8_t* tile = store.tileForRowRead(tileRow, tileColumn);
        if (tile)
            copyBits(dst, dstBit, tile + g.rowOffset(y), g.columnInTile(column) * bpp,
                     pixels * bpp);
        else
            fillPixels(dst, dstBit, static_cast<std::uint64_t>(pixels), g.bitsPerPixel,
                       store.background());
        dstBit += pixels * bpp;
    });
    // 13 one-bit pixels end after bit 5 of the second byte is reached, so 8 - 5 = 3 bits are
    // cleared.
    if ((dstBit & 7) != 0)
        fillPixels(dst, dstBit, 8 - (dstBit & 7), 1, 0);
    // Retiring can free a tile's raw bytes, so it has to follow the copy.
    retireRow(store, y, x, count, lastRow);
}

std::uint32_t tilesCrossed(const TileGeometry& g, int x, int count) {
    std::uint32_t first = static_cast<std::uint32_t>(x) >> g.columnShift;
    std::uint32_t last =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(x) + count - 1) >> g.columnShift;
    // count must be at least 1. With columnShift 8, x 250 and count 20 end at column 269, so 1 - 0
    // + 1 = 2 tiles.
    return last - first + 1;
}

int rowSegments(TileStore& store, int y, int x, int count, RowSegment* segments) {
    const TileGeometry& g = store.geometry();
    const std::uint32_t bpp = static_cast<std::uint32_t>(g.bitsPerPixel);
    // Loading a later tile can push out an earlier one whose address is already in segments; a
    // changed drop count reveals it.
    const std::uint64_t drops = store.drops();
    std::uint32_t tileRow = static_cast<std::uint32_t>(y) >> g.rowShift;
    int made = 0;
    forEachTileSpan(g, x, count, [&](std::uint32_t tileColumn, int column, int pixels) {
        const std::uint8_t* tile = store.tileForRowRead(tileRow, tileColumn);
        // A pixel of a byte or more can stand for all of a blank tile's; a bit cannot.
        if (!tile && bpp != 1) {
            segments[made++] = RowSegment{store.backgroundRow(), 0, pixels, true};
            return;
        }
        const std::uint8_t* row = tile ? tile + g.rowOffset(y) : store.backgroundRow();
        // A 1-bit pixel in column 13 of its tile lies in byte 1, at bit 5.
        std::uint32_t bit = g.columnInTile(column) * bpp;
        segments[made++] = RowSegment{row + (bit >> 3), static_cast<int>(bit & 7), pixels, false};
    });
    return store.drops() == drops ? made : 0;
}

void retireRow(TileStore& store, int y, int x, int count, bool lastRow) {
    const TileGeometry& g = store.geometry();
    // With 16 rows per tile, y 15 gives 16 & 15 = 0: the next row belongs to another tile row.
    bool tileRowDone = ((static_cast<std::uint32_t>(y) + 1) & g.rowMask) == 0;
    if (!lastRow && !tileRowDone)
        return;
    std::uint32_t first = static_cast<std::uint32_t>(x) >> g.columnShift;
    store.retire(static_cast<std::uint32_t>(y) >> g.rowShift, first,
                 first + tilesCrossed(g, x, count));
}

} // namespace Atil::detail
