// Row runs between a caller's packed row and the tiles. The run must lie inside the image.
#pragma once

#include "tile_store.h"

#include <atil/region_reader.h>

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

// The tiles a run of count pixels from column x crosses, and so the most runs rowSegments makes.
std::uint32_t tilesCrossed(const TileGeometry& g, int x, int count);

// Row y from column x as runs in the tiles, one per tile crossed: for a tile never written its
// background pixel repeated (a run of the background row for 1-bit pixels); returns how many. 0
// when loading a tile of the row dropped the raw bytes of a tile, which may be one of the row's:
// the runs are then unusable. The tiles are not retired; the caller does it with retireRow once it
// is done with them.
int rowSegments(TileStore& store, int y, int x, int count, RowSegment* segments);

// What readRow does after copying the row: retires the tiles of row y when the row is the last
// of its tile row or of the reader.
void retireRow(TileStore& store, int y, int x, int count, bool lastRow);

} // namespace Atil::detail
