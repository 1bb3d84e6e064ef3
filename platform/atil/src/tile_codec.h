// LZ4 compression of whole tiles. A tile that LZ4 cannot shrink is kept as it is, which its
// size (a whole tile) tells apart.
#pragma once

#include <cstdint>
#include <memory>

namespace Atil::detail {

class TileCodec {
public:
    explicit TileCodec(std::uint32_t tileBytes);

    // A copy of exactly the compressed size, which is returned through size. Raises StorageError
    // when the copy cannot be allocated.
    std::unique_ptr<std::uint8_t[]> compress(const std::uint8_t* raw, std::uint32_t& size) {
        return compress(raw, size, m_scratch.get());
    }
    // The same on another thread, through that thread's own room of maxPackedSize() bytes.
    std::unique_ptr<std::uint8_t[]> compress(const std::uint8_t* raw, std::uint32_t& size,
                                             std::uint8_t* scratch) const;
    // Raises StorageError when the bytes do not decode to a whole tile.
    void decompress(const std::uint8_t* packed, std::uint32_t size, std::uint8_t* raw) const;
    // Room for one compressed tile, for bytes read back from the temporary file.
    std::uint8_t* scratch() { return m_scratch.get(); }
    // The most bytes a compressed tile takes, for another thread's room of the same kind.
    std::uint32_t maxPackedSize() const { return static_cast<std::uint32_t>(m_bound); }
    std::uint32_t tileBytes() const { return m_tileBytes; }
    // A tile LZ4 could not shrink, whose copy is its raw bytes.
    bool keptAsIs(std::uint32_t size) const { return size == m_tileBytes; }

private:
    std::uint32_t m_tileBytes;
    int m_bound;
    std::unique_ptr<std::uint8_t[]> m_scratch;
};

} // namespace Atil::detail
