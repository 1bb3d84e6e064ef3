// Row runs between a caller's packed row and the tiles. The run must lie inside the image.
#pragma once

#include "tile_store.h"

#include <cstdint>

namespace Atil::detail {

// Writes count pixels of row y from column x, taken from src starting at bit srcBit. A failure
// raises StorageError after the tiles before the failing one were written.
void writeRow(TileStore& store, int y, int x, int count, const std::uint8_t* src,
              std::uint64_t srcBit);

// Reads count pixels of row y from column x into dst, packed from its first bit; the unused low
// bits of a last partial byte are cleared. A sequential reader says when the row is its last;
// after the last row of a tile row or of the reader, the tiles it read are retired.
void readRow(TileStore& store, int y, int x, int count, std::uint8_t* dst, bool lastRow);

} // namespace Atil::detail
