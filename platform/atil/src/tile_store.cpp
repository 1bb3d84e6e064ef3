#include "tile_store.h"

#include "bit_span.h"
#include "image_budget.h"

#include <atil/storage_error.h>

#include <algorithm>
#include <new>
#include <thread>

namespace Atil::detail {

namespace {

// A reader that only has tiles unpacked ahead converts the rows itself, and gained nothing past
// three workers; a converting reader only copies rows, so it goes at the workers' pace: on a page
// of 3000 random lines at 600 dpi, three converted ahead at about twice a memcpy of the output,
// six to eight at 1.05 to 1.35 times.
constexpr unsigned Max_Unpack_Workers = 8;

} // namespace

unsigned TileStore::workerThreads() {
    unsigned processors = std::thread::hardware_concurrency();
    return processors > 1 ? std::min(processors - 1, Max_Unpack_Workers) : 0;
}

TileStore::TileStore(const TileGeometry& geometry, std::uint32_t background,
                     const MemoryBudget& budget)
    : m_geometry(geometry), m_background(background),
      m_budget(imageBudget(budget, geometry, addressSpaceLeft())), m_tiles(geometry.tileCount()),
      m_rawOrder(geometry.tileCount()), m_packedOrder(geometry.tileCount()),
      m_queuedOrder(geometry.tileCount()), m_codec(geometry.tileBytes),
      m_rowTiles(geometry.tilesAcross),
      m_backgroundRow(new std::uint8_t[std::size_t{1} << geometry.rowByteShift]) {
    std::uint64_t budgetTiles = m_budget.rawBytes / geometry.tileBytes;
    m_maxPacking = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(Max_Packing, budgetTiles / Packing_Share));
    m_maxQueueBytes = geometry.tileBytes / Queue_Share;
    fillBackgroundRow();
}

TileStore::~TileStore() = default;

void TileStore::dropAll(std::uint32_t background) {
    m_unpacker.reset();
    for (Tile& tile : m_tiles)
        tile = Tile();
    m_rawOrder.clear();
    m_packedOrder.clear();
    m_queuedOrder.clear();
    m_packingOrder.clear();
    m_packing = 0;
    m_file.clear();
    m_rawTiles = 0;
    m_packedTiles = 0;
    m_diskTiles = 0;
    m_packedBytes = 0;
    m_queuedTiles = 0;
    m_queuedBytes = 0;
    m_background = background;
    fillBackgroundRow();
    ++m_stamp;
    ++m_drops;
    ++m_writes;
    m_writeIndex = No_Tile;
    m_readIndex = No_Tile;
}

StorageUse TileStore::use() {
    settlePacking(0);
    try {
        keepCompressedBudget();
    } catch (const StorageError&) {
        // The copies that found no room in the file stay in memory; the next write that needs
        // the room raises the error.
    }
    StorageUse use;
    use.rawTiles = m_rawTiles;
    use.compressedTiles = m_packedTiles;
    use.diskTiles = m_diskTiles;
    use.rawBytes = static_cast<std::uint64_t>(m_rawTiles) * m_geometry.tileBytes;
    use.compressedBytes = m_packedBytes;
    use.diskBytes = m_file.size();
    use.queuedTiles = m_queuedTiles;
    use.queuedBytes = m_queuedBytes;
    return use;
}

std::uint8_t* TileStore::acquireForWrite(std::uint32_t index) {
    makeRaw(index);
    // Writes through the remembered tile go unnoticed, so a tile handed to a conversion is
    // forgotten there: its first write after comes here.
    ++m_writes;
    markChanged(index);
    m_writeIndex = index;
    m_writeTile = m_tiles[index].raw.get();
    m_readIndex = index;
    m_readTile = m_writeTile;
    return m_writeTile;
}

std::uint8_t* TileStore::acquireForFill(std::uint32_t index, const QueuedFill& fill) {
    Tile& tile = m_tiles[index];
    // A tile whose compression is still posted takes its bytes back without unpacking.
    if (!(tile.job && tile.job->pack)) {
        settle(index);
        if (!tile.raw && queue(index, fill))
            return nullptr;
    }
    return acquireForWrite(index);
}

// False when the tile is to be brought back instead: it has room in the raw budget, it was never
// written (it costs no unpacking), queueing is off, or its queue is full.
bool TileStore::queue(std::uint32_t index, const QueuedFill& fill) {
    Tile& tile = m_tiles[index];
    const std::size_t before = tile.queued ? tile.queued->bytes() : 0;
    if ((m_rawTiles + 1ull) * m_geometry.tileBytes <= m_budget.rawBytes ||
        !(tile.packed || tile.onDisk) || m_budget.queuedBytes == 0 || before >= m_maxQueueBytes)
        return false;
    // A queue that has to grow about doubles; room is made first, so that a failure to make it
    // leaves the fill not done.
    const std::uint64_t growth = std::max<std::size_t>(before, 8 * sizeof(QueuedFill));
    while (m_queuedBytes + growth > m_budget.queuedBytes) {
        const std::uint32_t oldest = m_queuedOrder.oldest();
        if (oldest == LruList::None || oldest == index)
            return false;
        makeRaw(oldest);
    }
    try {
        if (!tile.queued) {
            tile.queued = std::make_unique<QueuedWrites>();
            ++m_queuedTiles;
        }
        tile.queued->add(fill);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_queuedBytes += tile.queued->bytes() - before;
    m_queuedOrder.touch(index);
    // The pixels changed: rows converted ahead are stale.
    ++m_writes;
    return true;
}

void TileStore::dropQueued(std::uint32_t index) {
    Tile& tile = m_tiles[index];
    if (!tile.queued)
        return;
    m_queuedBytes -= tile.queued->bytes();
    --m_queuedTiles;
    tile.queued.reset();
    m_queuedOrder.remove(index);
}

const std::uint8_t* TileStore::acquireForRead(std::uint32_t index) {
    if (!blank(index))
        makeRaw(index);
    m_readIndex = index;
    m_readTile = m_tiles[index].raw.get();
    return m_readTile;
}

void TileStore::makeRaw(std::uint32_t index) {
    Tile& tile = m_tiles[index];
    if (tile.job && tile.job->pack) {
        takeBack(index);
        return;
    }
    settle(index);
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
    if (tile.queued)
        settleQueued(index);
}

// The tile's raw bytes now hold its queued fills as well.
void TileStore::settleQueued(std::uint32_t index) {
    dropQueued(index);
    markChanged(index);
}

void TileStore::loadContent(Tile& tile, std::uint8_t* raw) {
    if (tile.packed || tile.onDisk) {
        unpackTile(m_codec, m_file, packedTile(tile), raw, m_codec.scratch());
    } else {
        std::uint64_t pixels = m_geometry.tileBytes * 8ull / m_geometry.bitsPerPixel;
        fillPixels(raw, 0, pixels, m_geometry.bitsPerPixel, m_background);
    }
    if (tile.queued)
        tile.queued->apply(m_geometry, raw);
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
    settle(index);
    if (!tile.raw)
        return;
    if (tile.changed && packAhead(index))
        return;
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
    leaveRaw(index);
}

void TileStore::leaveRaw(std::uint32_t index) {
    m_rawOrder.remove(index);
    --m_rawTiles;
    ++m_stamp;
    ++m_drops;
    forgetCached(index);
}

// Counted among the raw tiles again, the most recent, and room made for it.
void TileStore::returnToRaw(std::uint32_t index) {
    m_rawOrder.touch(index);
    ++m_rawTiles;
    ++m_stamp;
    while (m_rawTiles > 1 && m_rawTiles * std::uint64_t{m_geometry.tileBytes} > m_budget.rawBytes)
        evictRaw(m_rawOrder.oldest());
}

// The tile's bytes go to a worker to be compressed; false when no worker or job slot is free.
bool TileStore::packAhead(std::uint32_t index) {
    if (m_maxPacking == 0)
        return false;
    settlePacking(m_maxPacking - 1);
    keepCompressedBudget();
    if (!startUnpacker())
        return false;
    UnpackJob* job = freeJob();
    if (!job)
        return false;
    Tile& tile = m_tiles[index];
    job->tile = index;
    job->raw = tile.raw.get();
    job->pack = true;
    tile.job = job;
    leaveRaw(index);
    m_packingOrder.push_back(index);
    ++m_packing;
    m_unpacker->post(*job);
    return true;
}

// The slot for the next job. A compression settles only when the store next posts one or needs
// its tile, so one may still hold the slot long after it was done.
UnpackJob* TileStore::freeJob() {
    UnpackJob& next = m_unpacker->nextSlot();
    if (next.pack && m_tiles[next.tile].job == &next)
        settle(next.tile);
    return m_unpacker->freeSlot();
}

// Settles the compressions that are done, in the order they were posted, and waits for the
// oldest until no more than `keep` are left.
void TileStore::settlePacking(std::uint32_t keep) {
    while (!m_packingOrder.empty()) {
        std::uint32_t index = m_packingOrder.front();
        const UnpackJob* job = m_tiles[index].job;
        if (job && job->pack) {
            if (m_packing <= keep && !TileUnpacker::finished(*job))
                return;
            settle(index);
        }
        m_packingOrder.pop_front();
    }
}

void TileStore::settlePackJob(std::uint32_t index, UnpackJob& job) {
    Tile& tile = m_tiles[index];
    --m_packing;
    if (!m_unpacker->settle(job)) {
        // Nothing is lost: the tile is raw again, the first to be pushed out next time.
        m_rawOrder.touch(index);
        m_rawOrder.demote(index);
        ++m_rawTiles;
        ++m_stamp;
        return;
    }
    adoptCopy(index, job);
    tile.raw.reset();
}

// A tile wanted again while its compression is posted keeps its bytes, and the copy if the worker
// has finished it, as a tile that was read does.
void TileStore::takeBack(std::uint32_t index) {
    Tile& tile = m_tiles[index];
    UnpackJob& job = *tile.job;
    tile.job = nullptr;
    --m_packing;
    if (m_unpacker->withdraw(job))
        adoptCopy(index, job);
    returnToRaw(index);
}

void TileStore::adoptCopy(std::uint32_t index, UnpackJob& job) {
    Tile& tile = m_tiles[index];
    tile.packed = std::move(job.packed);
    tile.packedSize = job.packedSize;
    tile.changed = false;
    m_packedBytes += tile.packedSize;
    ++m_packedTiles;
    m_packedOrder.touch(index);
}

void TileStore::retire(std::uint32_t tileRow, std::uint32_t firstColumn, std::uint32_t endColumn) {
    for (std::uint32_t column = firstColumn; column < endColumn; ++column) {
        std::uint32_t index = tileRow * m_geometry.tilesAcross + column;
        const Tile& tile = m_tiles[index];
        settle(index);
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
    settle(index);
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

void TileStore::unpackAhead(std::uint32_t row, std::uint32_t last, std::uint32_t firstColumn,
                            std::uint32_t endColumn) {
    last = std::min(last, m_geometry.tilesDown - 1);
    try {
        for (std::uint32_t r = row; r <= last; ++r) {
            for (std::uint32_t column = firstColumn; column < endColumn; ++column) {
                if (!unpackTileAhead(r * m_geometry.tilesAcross + column, row, last))
                    return;
            }
        }
    } catch (const StorageError&) {
        // Unpacking ahead only saves time: a tile that found no room now is loaded when the
        // reader reaches it, which raises then if it still must.
    }
}

// The workers start with the first tile that needs them, so that reading a page never written
// starts none.
bool TileStore::startUnpacker() {
    if (m_unpacker)
        return true;
    unsigned workers = workerThreads();
    if (workers == 0)
        return false;
    try {
        m_unpacker = std::make_unique<TileUnpacker>(m_codec, m_file, workers);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool TileStore::unpackTileAhead(std::uint32_t index, std::uint32_t row, std::uint32_t last) {
    Tile& tile = m_tiles[index];
    if (tile.raw || tile.job || !(tile.packed || tile.onDisk))
        return true;
    if (!startUnpacker() || !freeJob())
        return false;
    // Making room may post compressions into the slot just found free, so it is asked for again.
    if (!makeRoomAhead(row, last))
        return false;
    UnpackJob* job = freeJob();
    if (!job)
        return false;
    std::unique_ptr<std::uint8_t[]> raw(new (std::nothrow) std::uint8_t[m_geometry.tileBytes]);
    if (!raw)
        return false;
    job->tile = index;
    job->from = packedTile(tile);
    job->queued = tile.queued.get();
    job->geometry = &m_geometry;
    job->raw = raw.get();
    tile.raw = std::move(raw);
    tile.job = job;
    m_rawOrder.touch(index);
    ++m_rawTiles;
    ++m_stamp;
    m_unpacker->post(*job);
    return true;
}

// Room for one more raw tile, unless only a tile of the rows the reader is about to read could
// give it up.
bool TileStore::makeRoomAhead(std::uint32_t row, std::uint32_t last) {
    while ((m_rawTiles + 1ull) * m_geometry.tileBytes > m_budget.rawBytes) {
        std::uint32_t oldest = m_rawOrder.oldest();
        if (oldest == LruList::None)
            return false;
        std::uint32_t oldestRow = oldest / m_geometry.tilesAcross;
        if (oldestRow >= row && oldestRow <= last)
            return false;
        evictRaw(oldest);
    }
    return true;
}

void TileStore::stopUnpacking() {
    if (!m_unpacker)
        return;
    UnpackJob* jobs = m_unpacker->slots();
    for (std::uint32_t slot = 0; slot < TileUnpacker::Slots; ++slot) {
        if (m_tiles[jobs[slot].tile].job == &jobs[slot])
            settle(jobs[slot].tile);
    }
    m_packingOrder.clear();
    m_unpacker.reset();
}

void TileStore::settleJob(std::uint32_t index) {
    Tile& tile = m_tiles[index];
    UnpackJob* job = tile.job;
    tile.job = nullptr;
    if (job->pack) {
        settlePackJob(index, *job);
        return;
    }
    bool* conversionFailed = job->conversion.converter ? job->conversion.failed : nullptr;
    if (m_unpacker->settle(*job)) {
        if (!conversionFailed && tile.queued)
            settleQueued(index);
        return;
    }
    if (conversionFailed)
        *conversionFailed = true;
    else
        dropRaw(index);
}

bool TileStore::convertAhead(std::uint32_t index, const TileConversion& conversion) {
    Tile& tile = m_tiles[index];
    settle(index);
    if (!startUnpacker())
        return false;
    UnpackJob* job = freeJob();
    if (!job)
        return false;
    job->tile = index;
    job->from = packedTile(tile);
    job->queued = tile.queued.get();
    job->geometry = &m_geometry;
    job->conversion = conversion;
    job->conversion.blank = blank(index);
    job->conversion.source = tile.raw                ? tile.raw.get()
                             : job->conversion.blank ? backgroundRow()
                                                     : nullptr;
    tile.job = job;
    forgetCached(index);
    m_unpacker->post(*job);
    return true;
}

PackedTile TileStore::packedTile(const Tile& tile) const {
    return PackedTile{tile.packed.get(), tile.slot, tile.packedSize};
}

void TileStore::fillBackgroundRow() {
    std::uint64_t pixels = (8ull << m_geometry.rowByteShift) / m_geometry.bitsPerPixel;
    fillPixels(m_backgroundRow.get(), 0, pixels, m_geometry.bitsPerPixel, m_background);
}

} // namespace Atil::detail
