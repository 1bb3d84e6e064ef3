/*
 * Packs whole tiles with LZ4 and unpacks them again. Compression goes through a scratch buffer big
 * enough for LZ4's worst case, then into a copy of the exact size. The stored size alone tells
 * decompress whether to copy or decode.
 */
#include "tile_codec.h"

#include <atil/storage_error.h>

#include <cstring>
#include <lz4.h>
#include <new>

namespace Atil::detail {

TileCodec::TileCodec(std::uint32_t tileBytes)
    : m_tileBytes(tileBytes), m_bound(LZ4_compressBound(static_cast<int>(tileBytes))),
      m_scratch(new std::uint8_t[static_cast<std::size_t>(m_bound)]) {}

std::unique_ptr<std::uint8_t[]> TileCodec::compress(const std::uint8_t* raw, std::uint32_t& size,
                                                    std::uint8_t* scratch) const {
    int packed =
        LZ4_compress_default(reinterpret_cast<const char*>(raw), reinterpret_cast<char*>(scratch),
                             static_cast<int>(m_tileBytes), m_bound);
    // The comparison is strict: a 4096-byte tile that packs to 4096 bytes is stored raw, because
    // keptAsIs would take that size for raw bytes.
    bool shrunk = packed > 0 && static_cast<std::uint32_t>(packed) < m_tileBytes;
    size = shrunk ? static_cast<std::uint32_t>(packed) : m_tileBytes;
    std::unique_ptr<std::uint8_t[]> copy(new (std::nothrow) std::uint8_t[size]);
    if (!copy)
        throw StorageError("AdImaging: out of memory for a compressed tile");
    std::memcpy(copy.get(), shrunk ? scratch : raw, size);
    return copy;
}

void TileCodec::decompress(const std::uint8_t* packed, std::uint32_t size,
                           std::uint8_t* raw) const {
    if (keptAsIs(size)) {
        std::memcpy(raw, packed, size);
        return;
    }
    int n = LZ4_decompress_safe(reinterpret_cast<const char*>(packed), reinterpret_cast<char*>(raw),
                                static_cast<int>(size), static_cast<int>(m_tileBytes));
    // LZ4 returns a negative number for malformed input; a result shorter than a tile is refused
    // too.
    if (n != static_cast<int>(m_tileBytes))
        throw StorageError("AdImaging: a stored tile does not decode");
}

} // namespace Atil::detail
