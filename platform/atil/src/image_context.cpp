/*
 * Reads and writes single pixels, rectangles and rows of an image through a shared link whose
 * store pointer may be null, in which case writes do nothing and reads return 0. Pixel writes and
 * block fills both end in fillInTile, which handles one tile; a block is first clipped to the
 * image and cut at the tile borders. Rows are clipped here and handed to writeRow. Reading a pixel
 * of a tile never written gives the store's background.
 */
#include <atil/image_context.h>

#include "image_link.h"
#include "row_transfer.h"
#include "tile_row_fill.h"
#include "tile_store.h"

#include <algorithm>
#include <cstring>

namespace Atil {

namespace {

// The image's storage when it still exists, holds pixels of this size and contains (x, y).
detail::TileStore* storeFor(const detail::ImageLink& link, int bitsPerPixel, int x, int y) {
    detail::TileStore* store = link.store;
    if (!store)
        return nullptr;
    const detail::TileGeometry& g = store->geometry();
    // A depth other than the caller's gives null too, so put8 on a 1-bit image does nothing and
    // get8 returns 0.
    return g.bitsPerPixel == bitsPerPixel && g.contains(x, y) ? store : nullptr;
}

// The byte holding pixel (x, y), or null when its tile was never written.
template <int Bits> const std::uint8_t* byteForRead(detail::TileStore& store, int x, int y) {
    const detail::TileGeometry& g = store.geometry();
    const std::uint8_t* tile = store.tileForRead(g.tileIndex(x, y));
    return tile ? tile + g.byteInTile<Bits>(x, y) : nullptr;
}

// The fill of `width` pixels from (x, y) and the rows below to `bottom` inside one tile: done in
// the tile's raw bytes, or queued against a tile that is not raw.
template <int Bits>
void fillInTile(detail::TileStore& store, int x, int y, int width, int bottom,
                std::uint32_t value) {
    const detail::TileGeometry& g = store.geometry();
    const std::uint32_t first = g.columnInTile(x);
    const auto top = static_cast<std::uint32_t>(y) & g.rowMask;
    // The bottom passed in is exclusive but the fill's last row and column are inclusive, hence
    // the subtractions: a single pixel in row 5 of the tile gets top 5 and bottom 5.
    const detail::QueuedFill fill{
        static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(top),
        static_cast<std::uint16_t>(first + static_cast<std::uint32_t>(width) - 1),
        static_cast<std::uint16_t>(top + static_cast<std::uint32_t>(bottom - y) - 1), value};
    // Null means the store has kept the fill for later, so there is nothing left to draw here.
    std::uint8_t* tile = store.tileForFill(g.tileIndex(x, y), fill);
    if (!tile)
        return;
    for (int r = y; r < bottom; ++r)
        detail::fillTileRow<Bits>(tile + g.rowOffset(r), first, static_cast<std::uint32_t>(width),
                                  value);
}

// The end of the tile band (of 1 << shift pixels) that holds pixel p, or `end` when it comes first.
int bandEnd(int p, unsigned shift, int end) {
    // The sum is 64-bit because the border after the last band can lie beyond the range of int.
    // With a shift of 8, pixel 300 is in band 1 and the result is 512, or end when that is
    // smaller.
    return static_cast<int>(std::min<std::int64_t>(((std::int64_t{p} >> shift) + 1) << shift, end));
}

// The part of the block inside an image of Bits bits per pixel, one tile at a time.
template <int Bits>
void fillBlock(const detail::ImageLink& link, int x, int y, int width, int height,
               std::uint32_t value) {
    detail::TileStore* store = link.store;
    if (!store || width <= 0 || height <= 0 || store->geometry().bitsPerPixel != Bits)
        return;
    const detail::TileGeometry& g = store->geometry();
    const int left = std::max(x, 0), top = std::max(y, 0);
    // Adding in 64 bits lets a block that reaches past the range of int be clipped instead of
    // wrapping. With x = -5 and width 10, left is 0 and right is 5 in an image at least that wide.
    const int right = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + width, g.width));
    const int bottom = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + height, g.height));
    // A block wholly outside the image leaves left >= right or top >= bottom, so no tile is
    // touched. Otherwise each tile gets all its rows in one call, and is asked for once per block
    // rather than once per row.
    for (int row = top; row < bottom;) {
        const int rowEnd = bandEnd(row, g.rowShift, bottom);
        for (int column = left; column < right;) {
            const int columnEnd = bandEnd(column, g.columnShift, right);
            fillInTile<Bits>(*store, column, row, columnEnd - column, rowEnd, value);
            column = columnEnd;
        }
        row = rowEnd;
    }
}

std::uint8_t bitMask(int x) {
    // The leftmost pixel is the highest bit of its byte: x = 10 gives 0x20. Using the image column
    // here relies on tiles starting at multiples of 8 pixels.
    return static_cast<std::uint8_t>(0x80u >> (x & 7));
}

} // namespace

ImageContext::ImageContext(std::shared_ptr<detail::ImageLink> link) : m_link(std::move(link)) {}

ImageContext::~ImageContext() = default;

void ImageContext::put1(int x, int y, int bit) {
    if (detail::TileStore* store = storeFor(*m_link, 1, x, y))
        fillInTile<1>(*store, x, y, 1, y + 1, bit ? 1 : 0);
}

void ImageContext::put8(int x, int y, std::uint8_t value) {
    if (detail::TileStore* store = storeFor(*m_link, 8, x, y))
        fillInTile<8>(*store, x, y, 1, y + 1, value);
}

void ImageContext::put32(int x, int y, std::uint32_t value) {
    if (detail::TileStore* store = storeFor(*m_link, 32, x, y))
        fillInTile<32>(*store, x, y, 1, y + 1, value);
}

void ImageContext::fill1(int x, int y, int width, int height, int bit) {
    fillBlock<1>(*m_link, x, y, width, height, bit ? 1 : 0);
}

void ImageContext::fill8(int x, int y, int width, int height, std::uint8_t value) {
    fillBlock<8>(*m_link, x, y, width, height, value);
}

void ImageContext::fill32(int x, int y, int width, int height, std::uint32_t value) {
    fillBlock<32>(*m_link, x, y, width, height, value);
}

void ImageContext::putRow(int y, int x, int count, const void* bytes) {
    detail::TileStore* store = m_link->store;
    if (!store || !bytes || count <= 0)
        return;
    const detail::TileGeometry& g = store->geometry();
    std::int64_t first = std::max<std::int64_t>(x, 0);
    std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(x) + count, g.width);
    // As unsigned, a negative y becomes larger than any height, so one comparison rejects rows
    // both above and below the image.
    if (static_cast<unsigned>(y) >= static_cast<unsigned>(g.height) || first >= end)
        return;
    // Pixels clipped off on the left still take up room in the caller's row, so the source starts
    // that many bits in: x = -3 at 8 bits per pixel skips 24 bits. The count is 64-bit because a
    // far negative x at 32 bits per pixel exceeds 32 bits.
    std::uint64_t skipped = static_cast<std::uint64_t>(first - x) * g.bitsPerPixel;
    detail::writeRow(*store, y, static_cast<int>(first), static_cast<int>(end - first),
                     static_cast<const std::uint8_t*>(bytes), skipped);
}

int ImageContext::get1(int x, int y) const {
    detail::TileStore* store = storeFor(*m_link, 1, x, y);
    if (!store)
        return 0;
    const std::uint8_t* byte = byteForRead<1>(*store, x, y);
    return byte ? (*byte & bitMask(x)) != 0 : static_cast<int>(store->background());
}

std::uint8_t ImageContext::get8(int x, int y) const {
    detail::TileStore* store = storeFor(*m_link, 8, x, y);
    if (!store)
        return 0;
    const std::uint8_t* byte = byteForRead<8>(*store, x, y);
    return byte ? *byte : static_cast<std::uint8_t>(store->background());
}

std::uint32_t ImageContext::get32(int x, int y) const {
    detail::TileStore* store = storeFor(*m_link, 32, x, y);
    if (!store)
        return 0;
    const std::uint8_t* bytes = byteForRead<32>(*store, x, y);
    // The background stays as the result when the tile has no bytes; otherwise memcpy replaces it
    // without needing the bytes to be aligned.
    std::uint32_t value = store->background();
    if (bytes)
        std::memcpy(&value, bytes, 4);
    return value;
}

} // namespace Atil
