#include "tile_unpacker.h"

#include <new>
#include <system_error>

namespace Atil::detail {

void unpackTile(const TileCodec& codec, SpillFile& file, const PackedTile& from, std::uint8_t* raw,
                std::uint8_t* scratch) {
    if (from.packed) {
        codec.decompress(from.packed, from.size, raw);
        return;
    }
    if (codec.keptAsIs(from.size)) {
        file.read(from.slot, raw, from.size);
        return;
    }
    file.read(from.slot, scratch, from.size);
    codec.decompress(scratch, from.size, raw);
}

TileUnpacker::TileUnpacker(const TileCodec& codec, SpillFile& file, unsigned workers)
    : m_codec(codec), m_file(file), m_jobs(new UnpackJob[Slots]), m_settleScratch(newScratch()) {
    try {
        for (unsigned i = 0; i < workers; ++i) {
            m_scratch.push_back(newScratch());
            m_threads.emplace_back(&TileUnpacker::work, this, m_scratch.back().get());
        }
    } catch (const std::system_error&) {
        // The threads already running do the work; the settling thread does the rest.
    }
}

TileUnpacker::~TileUnpacker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

UnpackJob* TileUnpacker::freeSlot() {
    UnpackJob& job = m_jobs[m_nextSlot % Slots];
    if (job.state.load(std::memory_order_relaxed) != UnpackJob::Free)
        return nullptr;
    // Nothing of the job the slot held before may pass for part of the next one.
    job.from = PackedTile();
    job.raw = nullptr;
    job.conversion = TileConversion();
    job.queued = nullptr;
    job.pack = false;
    job.packed.reset();
    job.packedSize = 0;
    return &job;
}

void TileUnpacker::post(UnpackJob& job) {
    job.state.store(UnpackJob::Queued, std::memory_order_release);
    ++m_nextSlot;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_posted;
        wake = m_posted - m_taken > m_awake + (job.pack ? Pack_Batch - 1 : 0);
    }
    // A worker that is awake takes the job when it is done with its own: waking one costs the
    // posting thread a system call, which drawing, compressing a tile for about every tile it
    // draws past the budget, cannot afford for each one. A compression is not wanted soon, so
    // those wait for a batch.
    if (wake)
        m_wake.notify_one();
}

bool TileUnpacker::settle(UnpackJob& job) {
    int state = UnpackJob::Queued;
    if (job.state.compare_exchange_strong(state, UnpackJob::Running, std::memory_order_acquire))
        run(job, *m_settleScratch);
    return waitAndFree(job);
}

bool TileUnpacker::withdraw(UnpackJob& job) {
    int state = UnpackJob::Queued;
    if (job.state.compare_exchange_strong(state, UnpackJob::Free, std::memory_order_acquire))
        return false;
    return waitAndFree(job);
}

bool TileUnpacker::waitAndFree(UnpackJob& job) {
    int state = UnpackJob::Running;
    while ((state = job.state.load(std::memory_order_acquire)) == UnpackJob::Running)
        job.state.wait(UnpackJob::Running, std::memory_order_acquire);
    job.state.store(UnpackJob::Free, std::memory_order_relaxed);
    return state == UnpackJob::Done;
}

void TileUnpacker::work(Scratch* scratch) {
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_awake;
    for (;;) {
        while (!m_stop && m_taken == m_posted) {
            --m_awake;
            m_wake.wait(lock);
            ++m_awake;
        }
        if (m_stop)
            return;
        // A slot the settling thread emptied and filled again since it was posted holds a newer
        // job; whoever claims it first does it, and the later claim finds it taken.
        UnpackJob& job = m_jobs[m_taken++ % Slots];
        lock.unlock();
        int queued = UnpackJob::Queued;
        if (job.state.compare_exchange_strong(queued, UnpackJob::Running,
                                              std::memory_order_acquire))
            run(job, *scratch);
        lock.lock();
    }
}

void TileUnpacker::run(UnpackJob& job, Scratch& scratch) {
    int outcome = UnpackJob::Done;
    try {
        if (job.pack)
            job.packed = m_codec.compress(job.raw, job.packedSize, scratch.packed.get());
        else if (job.conversion.converter)
            convert(job, scratch);
        else
            unpackQueued(job, job.raw, scratch);
    } catch (...) {
        outcome = UnpackJob::Failed;
    }
    job.state.store(outcome, std::memory_order_release);
    job.state.notify_all();
}

void TileUnpacker::convert(UnpackJob& job, Scratch& scratch) {
    const std::uint8_t* tile = job.conversion.source;
    if (!tile) {
        if (!scratch.raw)
            scratch.raw.reset(new std::uint8_t[m_codec.tileBytes()]);
        unpackQueued(job, scratch.raw.get(), scratch);
        tile = scratch.raw.get();
    }
    if (!scratch.row.setSize(convertedBytes(job.conversion)))
        throw std::bad_alloc();
    convertTileRows(job.conversion, tile, scratch.row.data());
}

void TileUnpacker::unpackQueued(const UnpackJob& job, std::uint8_t* raw, Scratch& scratch) {
    unpackTile(m_codec, m_file, job.from, raw, scratch.packed.get());
    if (job.queued)
        job.queued->apply(*job.geometry, raw);
}

std::unique_ptr<TileUnpacker::Scratch> TileUnpacker::newScratch() const {
    auto scratch = std::make_unique<Scratch>();
    scratch->packed.reset(new std::uint8_t[m_codec.maxPackedSize()]);
    return scratch;
}

} // namespace Atil::detail
