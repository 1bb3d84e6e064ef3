// Writes of one value over rectangles of a tile whose raw bytes are not in memory, kept in the
// order they came until the tile is brought back: a line drawn across a page larger than the raw
// budget then costs a few bytes per tile it crosses instead of unpacking and compressing each
// tile again. Single pixels are rectangles of one pixel.
#pragma once

#include "tile_geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Atil::detail {

// Columns and rows in the tile, the last ones included, so that a tile row of 65536 bits fits.
struct QueuedFill {
    std::uint16_t left;
    std::uint16_t top;
    std::uint16_t right;
    std::uint16_t bottom;
    std::uint32_t value;
};

class QueuedWrites {
public:
    // Raises std::bad_alloc; a fill that continues the last one (the next rows of its columns,
    // or the next columns of its rows, in the same value) widens it instead.
    void add(const QueuedFill& fill);
    // Memory held, as counted against the image's budget for queued writes.
    std::size_t bytes() const { return m_fills.capacity() * sizeof(QueuedFill); }
    // The fills in their order into the tile's raw bytes.
    void apply(const TileGeometry& geometry, std::uint8_t* tile) const;

private:
    std::vector<QueuedFill> m_fills;
};

} // namespace Atil::detail
