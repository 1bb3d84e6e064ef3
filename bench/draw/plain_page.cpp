/*
 * Owns one zeroed block of rows padded to 4 bytes and samples it for a checksum.
 */
#include "plain_page.h"

#include <cstdlib>

// 33 one-bit pixels take (33 + 31) / 32 * 4 = 8 bytes a row.
Plain_Page::Plain_Page(int bits_per_pixel, std::int64_t width, std::int64_t height)
    : m_row_bytes(static_cast<std::size_t>((width * bits_per_pixel + 31) / 32 * 4)),
      m_height(height), m_bytes(static_cast<std::uint8_t*>(
                            std::calloc(static_cast<std::size_t>(height), m_row_bytes))) {}

Plain_Page::~Plain_Page() {
    std::free(m_bytes);
}

std::uint32_t Plain_Page::checksum() {
    std::uint32_t sum = 0;
    for (std::int64_t y = 0; y < m_height; ++y)
        sum += row(y)[(y * 7) % static_cast<std::int64_t>(m_row_bytes)];
    return sum;
}
