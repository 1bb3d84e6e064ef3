// Worker threads that bring compressed tiles back to raw bytes ahead of a row reader, or convert
// the tile rows below a converting reader into its bands, so that the reading thread only
// converts or copies rows while the tile rows below it are being made ready. They also compress
// the tiles pushed out of the raw budget, so that drawing past the budget does not wait for LZ4.
//
// Jobs go into a ring of slots in the order the reader will want them. The store owns every byte
// a job touches and leaves them alone until it settles the job; settling a job that no worker has
// started does it on the settling thread, so a reader that catches up with the workers never
// waits idle, and nothing is lost when no worker thread could be started.
#pragma once

#include "queued_writes.h"
#include "spill_file.h"
#include "tile_codec.h"
#include "tile_conversion.h"

#include <atil/data_buffer.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Atil::detail {

// Where a compressed tile is: in memory when packed is set, else in the slot of the file.
struct PackedTile {
    const std::uint8_t* packed = nullptr;
    SpillSlot slot;
    std::uint32_t size = 0;
};

// Brings a compressed tile back into raw; scratch holds the compressed bytes read from the file.
// Raises StorageError.
void unpackTile(const TileCodec& codec, SpillFile& file, const PackedTile& from, std::uint8_t* raw,
                std::uint8_t* scratch);

struct UnpackJob {
    enum State : int { Free, Queued, Running, Done, Failed };

    std::uint32_t tile = 0;
    PackedTile from;
    // Where an unpack puts the tile; a conversion (its converter set) leaves the tile as it is.
    // A compression (pack set) reads the tile from here and leaves its copy in packed.
    std::uint8_t* raw = nullptr;
    TileConversion conversion;
    // Fills applied over the unpacked tile, in the store's geometry; the store keeps them alone
    // until it settles the job.
    const QueuedWrites* queued = nullptr;
    const TileGeometry* geometry = nullptr;
    bool pack = false;
    std::unique_ptr<std::uint8_t[]> packed;
    std::uint32_t packedSize = 0;
    std::atomic<int> state{Free};
};

class TileUnpacker {
public:
    static constexpr std::uint32_t Slots = 1024;
    // Compressions waiting before a worker is woken for them.
    static constexpr std::uint64_t Pack_Batch = 8;

    // Starts up to `workers` threads; fewer when the system refuses more.
    TileUnpacker(const TileCodec& codec, SpillFile& file, unsigned workers);
    // Waits for the jobs being worked on; jobs no worker has started are left undone.
    ~TileUnpacker();
    TileUnpacker(const TileUnpacker&) = delete;
    TileUnpacker& operator=(const TileUnpacker&) = delete;

    // The slot for the next job, emptied, or null while it still holds a job not settled.
    UnpackJob* freeSlot();
    // The slot the next job goes into, free or not.
    UnpackJob& nextSlot() { return m_jobs[m_nextSlot % Slots]; }
    // Hands the job filled into the slot freeSlot gave to the workers.
    void post(UnpackJob& job);
    // Waits for the job, or does it now when no worker has started it, and frees its slot. True
    // when its raw bytes hold the tile, or its rows were converted; on false the store loads the
    // tile again itself when it is next needed, which raises the error the job met.
    bool settle(UnpackJob& job);
    // Like settle, but a job no worker has started is not done: false, and its slot is free.
    bool withdraw(UnpackJob& job);
    // Done or failed: settling it will not wait.
    static bool finished(const UnpackJob& job) {
        return job.state.load(std::memory_order_acquire) >= UnpackJob::Done;
    }
    // Every slot, for settling the jobs still posted.
    UnpackJob* slots() { return m_jobs.get(); }

private:
    // Room of each thread for a tile read from the file, a tile unpacked to be converted and one
    // converted row.
    struct Scratch {
        std::unique_ptr<std::uint8_t[]> packed;
        std::unique_ptr<std::uint8_t[]> raw;
        DataBuffer row;
    };

    void work(Scratch* scratch);
    void run(UnpackJob& job, Scratch& scratch);
    bool waitAndFree(UnpackJob& job);
    void convert(UnpackJob& job, Scratch& scratch);
    // The job's tile unpacked into raw with its queued fills.
    void unpackQueued(const UnpackJob& job, std::uint8_t* raw, Scratch& scratch);
    std::unique_ptr<Scratch> newScratch() const;

    const TileCodec& m_codec;
    SpillFile& m_file;
    std::unique_ptr<UnpackJob[]> m_jobs;
    std::uint64_t m_nextSlot = 0;
    std::unique_ptr<Scratch> m_settleScratch;

    std::vector<std::unique_ptr<Scratch>> m_scratch;
    std::vector<std::thread> m_threads;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::uint64_t m_posted = 0; // under m_mutex, as are the two below
    std::uint64_t m_taken = 0;
    std::uint64_t m_awake = 0; // workers not waiting for a job
    bool m_stop = false;
};

} // namespace Atil::detail
