// Where an image's tiles are held at the moment. A tile may count twice: a tile read back from
// its compressed copy keeps that copy until it is written again.
#pragma once

#include <cstdint>

namespace Atil {

struct StorageUse {
    std::uint32_t rawTiles = 0;
    std::uint32_t compressedTiles = 0;
    std::uint32_t diskTiles = 0;
    std::uint64_t rawBytes = 0;
    std::uint64_t compressedBytes = 0;
    // Size of the temporary file, free slots included.
    std::uint64_t diskBytes = 0;
    // Tiles with fills queued against them, and the memory the queues hold.
    std::uint32_t queuedTiles = 0;
    std::uint64_t queuedBytes = 0;
};

} // namespace Atil
