// A byte buffer reused from row to row: it grows when asked for more and keeps its memory
// otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Atil {

class DataBuffer {
public:
    DataBuffer() = default;
    DataBuffer(DataBuffer&&) noexcept = default;
    DataBuffer& operator=(DataBuffer&&) noexcept = default;

    // False when the memory cannot be had; the buffer is then as it was.
    bool setSize(std::size_t bytes);
    std::size_t size() const { return m_size; }
    std::uint8_t* data() { return m_bytes.get(); }
    const std::uint8_t* data() const { return m_bytes.get(); }

private:
    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace Atil
