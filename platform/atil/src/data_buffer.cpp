/*
 * A buffer whose block is replaced only to grow, without copying the old bytes; a failed growth
 * changes nothing.
 */
#include <atil/data_buffer.h>

#include <new>

namespace Atil {

bool DataBuffer::setSize(std::size_t bytes) {
    if (bytes > m_capacity) {
        std::unique_ptr<std::uint8_t[]> grown(new (std::nothrow) std::uint8_t[bytes]);
        if (!grown)
            return false;
        m_bytes = std::move(grown);
        m_capacity = bytes;
    }
    m_size = bytes;
    return true;
}

} // namespace Atil
