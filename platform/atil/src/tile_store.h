// The tiles of one image and the three places a tile's content can be: raw in memory, compressed
// in memory, or compressed in the temporary file. A tile never written has none of them and reads
// as the background. Raw tiles past the raw budget are compressed, least recently used first;
// compressed copies past the compressed budget go to the file the same way. A tile that is read
// keeps the copy it came from, so dropping it again costs nothing until it is written.
//
// A fill (a rectangle of one value, a single pixel) of a compressed tile, while bringing it back
// would push another tile out of the raw budget, is queued against the tile instead, and the queue
// applied when the tile is next brought back for any reason: read, written some other way,
// unpacked ahead for a reader, or its queue grown past a sixteenth of a tile. The queues of all
// tiles together are kept to the queued budget by applying the least recently queued. A reader's
// workers apply a tile's queue after unpacking it, into the tile's own bytes or into their
// scratch copy for a conversion.
//
// The last tile written and the last tile read are remembered, so that runs of single pixels in
// one tile reach it without a lookup.
//
// A tile pushed out of the raw budget with changes is compressed on a worker thread when workers
// can be had: it leaves the raw tiles at once, its bytes staying its own until the store settles
// the compression, at most m_maxPacking tiles at a time. A tile wanted again before then takes its
// bytes back, with the copy if the worker has made it.
//
// A row reader may have the tiles below it unpacked on worker threads. Such a tile counts as raw
// from the start, but its bytes, and the copy they come from, belong to the worker until the store
// settles it; the store settles a tile before anything else looks at or drops either, so that
// every other use of the image, from any call, sees the tile as if it had been loaded then. A
// converting reader has workers convert the tiles below it the same way, from their bytes as
// they are; the store settles such a job before it changes or drops those bytes.
#pragma once

#include "lru_list.h"
#include "queued_writes.h"
#include "spill_file.h"
#include "tile_codec.h"
#include "tile_geometry.h"
#include "tile_unpacker.h"

#include <atil/memory_budget.h>
#include <atil/storage_use.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Atil::detail {

class TileStore {
public:
    // Raises std::bad_alloc when the tile table cannot be allocated.
    TileStore(const TileGeometry& geometry, std::uint32_t background, const MemoryBudget& budget);
    ~TileStore();
    TileStore(const TileStore&) = delete;
    TileStore& operator=(const TileStore&) = delete;

    // How many worker threads a store starts when a reader first needs them: one fewer than the
    // processors, at most eight.
    static unsigned workerThreads();

    const TileGeometry& geometry() const { return m_geometry; }
    std::uint32_t background() const { return m_background; }
    // One tile row of background pixels, for the runs of a row reader over tiles never written.
    const std::uint8_t* backgroundRow() const { return m_backgroundRow.get(); }
    // Advances whenever a tile loses its raw bytes, so that a reader holding pointers into
    // several tiles can tell that one of them may have gone.
    std::uint64_t drops() const { return m_drops; }

    // The tile's raw bytes, ready to be changed. Raises StorageError.
    std::uint8_t* tileForWrite(std::uint32_t index) {
        return index == m_writeIndex ? m_writeTile : acquireForWrite(index);
    }
    // The tile's raw bytes for the fill to be done there, or null when the fill was queued
    // against the tile instead. Raises StorageError, the fill then not done.
    std::uint8_t* tileForFill(std::uint32_t index, const QueuedFill& fill) {
        return index == m_writeIndex ? m_writeTile : acquireForFill(index, fill);
    }
    // The tile's raw bytes, or null for a tile never written. Raises StorageError.
    const std::uint8_t* tileForRead(std::uint32_t index) {
        return index == m_readIndex ? m_readTile : acquireForRead(index);
    }

    // tileForRead for the runs of a row reader: the tiles of the last tile row asked for are
    // remembered until any tile is loaded or dropped, so that the rows after the first of a
    // tile row go straight to the tiles.
    const std::uint8_t* tileForRowRead(std::uint32_t tileRow, std::uint32_t tileColumn) {
        RowTile& known = m_rowTiles[tileColumn];
        if (known.stamp != m_stamp || known.tileRow != tileRow) {
            known.tile = tileForRead(tileRow * m_geometry.tilesAcross + tileColumn);
            known.stamp = m_stamp;
            known.tileRow = tileRow;
        }
        return known.tile;
    }

    // A reader is done with these tiles of a tile row: those with a copy give up their raw bytes
    // now, the others become the first to be compressed. Keeps the tiles drawn last raw until the
    // reader reaches them, instead of compressing them to make room for tiles already read.
    void retire(std::uint32_t tileRow, std::uint32_t firstColumn, std::uint32_t endColumn);

    // A reader at tile row `row` will read tile rows up to `last`, columns [firstColumn,
    // endColumn): their compressed tiles are unpacked on worker threads, as many as the raw budget
    // holds without dropping a tile of those rows.
    void unpackAhead(std::uint32_t row, std::uint32_t last, std::uint32_t firstColumn,
                     std::uint32_t endColumn);
    // Settles every tile still being unpacked and stops the workers.
    void stopUnpacking();

    // Has a worker convert rows of the tile for a converting reader, from the tile as it is now;
    // false when no worker or job slot is free. Until the job is settled, nothing changes or
    // drops the tile's bytes.
    bool convertAhead(std::uint32_t index, const TileConversion& conversion);
    // A tile never written, which reads as the background.
    bool blank(std::uint32_t index) const {
        const Tile& tile = m_tiles[index];
        return !(tile.raw || tile.packed || tile.onDisk);
    }
    // Waits for the tile's job, if it has one, or does it now.
    void settleTile(std::uint32_t index) { settle(index); }
    // Advances whenever pixels may have changed, so that rows converted ahead can be checked.
    std::uint64_t writes() const { return m_writes; }

    // Forgets every tile; from now on every pixel reads as the new background.
    void dropAll(std::uint32_t background);
    // Settles the compressions still running first, so that every tile is counted where it is.
    StorageUse use();

    // Tiles whose compression on a worker is not settled yet, at most: their bytes are raw
    // bytes past the raw budget, so they are also kept to a sixteenth of it. A budget of fewer
    // than sixteen tiles compresses on the calling thread.
    static constexpr std::uint32_t Max_Packing = 256;
    static constexpr std::uint32_t Packing_Share = 16;
    // A tile's queue is applied once it holds this share of the tile's bytes.
    static constexpr std::uint32_t Queue_Share = 16;

private:
    static constexpr std::uint32_t No_Tile = UINT32_MAX;

    struct Tile {
        std::unique_ptr<std::uint8_t[]> raw;
        std::unique_ptr<std::uint8_t[]> packed;
        std::uint32_t packedSize = 0; // of the copy in memory or in the file
        SpillSlot slot;
        bool changed = false;     // the raw bytes are in no copy
        bool onDisk = false;      // the slot holds the current copy
        UnpackJob* job = nullptr; // unpacking into raw, or compressing raw, on a worker thread
        // Fills still to be applied over the compressed copy; only while the tile is not raw.
        std::unique_ptr<QueuedWrites> queued;
    };

    struct RowTile {
        const std::uint8_t* tile = nullptr;
        std::uint32_t tileRow = 0;
        std::uint64_t stamp = 0; // m_stamp when the entry was made; 0 is never current
    };

    std::uint8_t* acquireForWrite(std::uint32_t index);
    std::uint8_t* acquireForFill(std::uint32_t index, const QueuedFill& fill);
    bool queue(std::uint32_t index, const QueuedFill& fill);
    void settleQueued(std::uint32_t index);
    void dropQueued(std::uint32_t index);
    const std::uint8_t* acquireForRead(std::uint32_t index);
    void makeRaw(std::uint32_t index);
    void loadContent(Tile& tile, std::uint8_t* raw);
    void markChanged(std::uint32_t index);
    void evictRaw(std::uint32_t index);
    void dropRaw(std::uint32_t index);
    void leaveRaw(std::uint32_t index);
    void returnToRaw(std::uint32_t index);
    bool packAhead(std::uint32_t index);
    UnpackJob* freeJob();
    void settlePacking(std::uint32_t keep);
    void settlePackJob(std::uint32_t index, UnpackJob& job);
    void takeBack(std::uint32_t index);
    void adoptCopy(std::uint32_t index, UnpackJob& job);
    void keepCompressedBudget();
    void spill(std::uint32_t index);
    void dropPacked(std::uint32_t index);
    void forgetCached(std::uint32_t index);
    void fillBackgroundRow();
    void settle(std::uint32_t index) {
        if (m_tiles[index].job)
            settleJob(index);
    }
    void settleJob(std::uint32_t index);
    bool startUnpacker();
    bool unpackTileAhead(std::uint32_t index, std::uint32_t row, std::uint32_t last);
    bool makeRoomAhead(std::uint32_t row, std::uint32_t last);
    PackedTile packedTile(const Tile& tile) const;

    TileGeometry m_geometry;
    std::uint32_t m_background;
    MemoryBudget m_budget;
    std::vector<Tile> m_tiles;
    LruList m_rawOrder;
    LruList m_packedOrder;
    LruList m_queuedOrder;
    TileCodec m_codec;
    SpillFile m_file;
    std::uint32_t m_rawTiles = 0;
    std::uint32_t m_packedTiles = 0;
    std::uint32_t m_diskTiles = 0;
    std::uint64_t m_packedBytes = 0;
    std::uint32_t m_queuedTiles = 0;
    std::uint64_t m_queuedBytes = 0;
    // A queue is applied once it holds this many bytes.
    std::uint32_t m_maxQueueBytes = 0;
    // Advances whenever a tile gains or loses its raw bytes.
    std::uint64_t m_stamp = 1;
    std::uint64_t m_drops = 0;
    std::uint64_t m_writes = 0;
    std::vector<RowTile> m_rowTiles;
    // Tiles in the order their compressions were posted; an entry whose tile has no compression
    // now was settled out of turn.
    std::deque<std::uint32_t> m_packingOrder;
    std::uint32_t m_packing = 0;
    std::uint32_t m_maxPacking = 0;
    std::unique_ptr<std::uint8_t[]> m_backgroundRow;

    std::uint32_t m_writeIndex = No_Tile;
    std::uint8_t* m_writeTile = nullptr;
    std::uint32_t m_readIndex = No_Tile;
    const std::uint8_t* m_readTile = nullptr;
    // Last, so that its workers stop before the tiles they write into go.
    std::unique_ptr<TileUnpacker> m_unpacker;
};

} // namespace Atil::detail
