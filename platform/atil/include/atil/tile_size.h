// Tile size codes. Code c gives tiles of 2^(c+1) rows of 2^(c+5) bytes, whatever the pixel size,
// so a tile always holds the same number of bytes: code 5 is 64 rows of 1 KB (64 KB), that is
// 256 x 64 pixels of 32 bits, 1024 x 64 of 8 bits or 8192 x 64 of 1 bit.
//
// Tile rows of 1 KB let a row reader stream from each tile (rows of a few hundred bytes read far
// slower), and 64-row bands keep the tiles a reader unpacks for one band in the caches, while
// true-colour tiles stay near enough to square that a line in any direction crosses few tiles.
#pragma once

namespace Atil {

enum TileSize : int {
    kTiles256B = 1,
    kTiles1K = 2,
    kTiles4K = 3,
    kTiles16K = 4,
    kTiles64K = 5,
    kTiles256K = 6,
    kTiles1M = 7,
    kTiles4M = 8,
};

} // namespace Atil
