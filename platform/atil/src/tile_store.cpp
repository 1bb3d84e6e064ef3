#include "tile_store.h"

#include "bit_span.h"

#include <atil/storage_error.h>

#include <new>

namespace Atil::detail {

TileStore::TileStore(const TileGeometry& geometry, std::uint32_t background,
                     const MemoryBudget& budget)
    : m_geometry(geometry), m_background(background), m_budget(budget),
      m_tiles(geometry.tileCount()), m_rawOrder(geometry.tileCount()),
      m_packedOrder(geometry.tileCount()), m_codec(geometry.tileBytes),
      m_rowTiles(geometry.tilesAcross),
      m_backgroundRow(new std::uint8_t[std::size_t{1} << geometry.rowByteShift]) {
    fillBackgroundRow();
}

TileStore::~TileStore() = default;

void TileStore::dropAll(std::uint32_t background) {
    for (Tile& tile : m_tiles)
        tile = Tile();
    m_rawOrder.clear();
    m_packedOrder.clear();
    m_file.clear();
    m_rawTiles = 0;
    m_packedTiles = 0;
    m_diskTiles = 0;
    m_packedBytes = 0;
    m_background = background;
    fillBackgroundRow();
    ++m_stamp;
    ++m_drops;
    m_writeIndex = No_Tile;
    m_readIndex = No_Tile;
}

StorageUse TileStore::use() const {
    StorageUse use;
    use.rawTiles = m_rawTiles;
    use.compressedTiles = m_packedTiles;
    use.diskTiles = m_diskTiles;
    use.rawBytes = static_cast<std::uint64_t>(m_rawTiles) * m_geometry.tileBytes;
    use.compressedBytes = m_packedBytes;
    use.diskBytes = m_file.size();
    return use;
}

std::uint8_t* TileStore::acquireForWrite(std::uint32_t index) {
    makeRaw(index);
    markChanged(index);
    m_writeIndex = index;
    m_writeTile = m_tiles[index].raw.get();
    m_readIndex = index;
    m_readTile = m_writeTile;
    return m_writeTile;
}

const std::uint8_t* TileStore::acquireForRead(std::uint32_t index) {
    Tile& tile = m_tiles[index];
    if (tile.raw || tile.packed || tile.onDisk)
        makeRaw(index);
    m_readIndex = index;
    m_readTile = tile.raw.get();
    return m_readTile;
}

void TileStore::makeRaw(std::uint32_t index) {
    Tile& tile = m_tiles[index];
    if (tile.raw) {
        m_rawOrder.touch(index);
        return;
    }
    while (m_rawTiles > 0 && (m_rawTiles + 1ull) * m_geometry.tileBytes > m_budget.rawBytes)
        evictRaw(m_rawOrder.oldest());
    std::unique_ptr<std::uint8_t[]> raw(new (std::nothrow) std::uint8_t[m_geometry.tileBytes]);
    if (!raw)
        throw StorageError("AdImaging: out of memory for a tile");
    loadContent(tile, raw.get());
    tile.raw = std::move(raw);
    m_rawOrder.touch(index);
    ++m_rawTiles;
    ++m_stamp;
}

void TileStore::loadContent(Tile& tile, std::uint8_t* raw) {
    if (tile.packed) {
        m_codec.decompress(tile.packed.get(), tile.packedSize, raw);
    } else if (tile.onDisk) {
        m_file.read(tile.slot, m_codec.scratch(), tile.packedSize);
        m_codec.decompress(m_codec.scratch(), tile.packedSize, raw);
    } else {
        std::uint64_t pixels = m_geometry.tileBytes * 8ull / m_geometry.bitsPerPixel;
        fillPixels(raw, 0, pixels, m_geometry.bitsPerPixel, m_background);
    }
}

void TileStore::markChanged(std::uint32_t index) {
    Tile& tile = m_tiles[index];
    if (tile.changed)
        return;
    dropPacked(index);
    if (tile.onDisk) {
        // The slot stays the tile's, for its next trip to the file.
        tile.onDisk = false;
        --m_diskTiles;
    }
    tile.changed = true;
}

void TileStore::evictRaw(std::uint32_t index) {
    Tile& tile = m_tiles[index];
    if (tile.changed) {
        std::uint32_t size = 0;
        tile.packed = m_codec.compress(tile.raw.get(), size);
        tile.packedSize = size;
        tile.changed = false;
        m_packedBytes += size;
        ++m_packedTiles;
        m_packedOrder.touch(index);
    }
    dropRaw(index);
    keepCompressedBudget();
}

void TileStore::dropRaw(std::uint32_t index) {
    m_tiles[index].raw.reset();
    m_rawOrder.remove(index);
    --m_rawTiles;
    ++m_stamp;
    ++m_drops;
    forgetCached(index);
}

void TileStore::retire(std::uint32_t tileRow, std::uint32_t firstColumn, std::uint32_t endColumn) {
    for (std::uint32_t column = firstColumn; column < endColumn; ++column) {
        std::uint32_t index = tileRow * m_geometry.tilesAcross + column;
        const Tile& tile = m_tiles[index];
        if (!tile.raw)
            continue;
        if (tile.changed)
            m_rawOrder.demote(index);
        else
            dropRaw(index);
    }
}

void TileStore::keepCompressedBudget() {
    while (m_packedBytes > m_budget.compressedBytes && m_packedOrder.oldest() != LruList::None)
        spill(m_packedOrder.oldest());
}

void TileStore::spill(std::uint32_t index) {
    Tile& tile = m_tiles[index];
    tile.slot = m_file.write(tile.packed.get(), tile.packedSize, tile.slot);
    dropPacked(index);
    tile.onDisk = true;
    ++m_diskTiles;
}

void TileStore::dropPacked(std::uint32_t index) {
    Tile& tile = m_tiles[index];
    if (!tile.packed)
        return;
    tile.packed.reset();
    m_packedBytes -= tile.packedSize;
    --m_packedTiles;
    m_packedOrder.remove(index);
}

void TileStore::forgetCached(std::uint32_t index) {
    if (m_writeIndex == index)
        m_writeIndex = No_Tile;
    if (m_readIndex == index)
        m_readIndex = No_Tile;
}

void TileStore::fillBackgroundRow() {
    std::uint64_t pixels = (8ull << m_geometry.rowByteShift) / m_geometry.bitsPerPixel;
    fillPixels(m_backgroundRow.get(), 0, pixels, m_geometry.bitsPerPixel, m_background);
}

} // namespace Atil::detail
