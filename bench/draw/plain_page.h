// The baseline of the drawing benchmarks: a page of plain memory in the page image's pixel format
// (packed bits with the first pixel in the most significant bit, bytes, or 4-byte pixels),
// written by plain stores. Its memory is taken from the system untouched, as the page image's
// tiles are, so that both pay for first touching their pages.
#pragma once

#include <cstddef>
#include <cstdint>

class Plain_Page {
public:
    Plain_Page(int bits_per_pixel, std::int64_t width, std::int64_t height);
    ~Plain_Page();
    Plain_Page(const Plain_Page&) = delete;
    Plain_Page& operator=(const Plain_Page&) = delete;

    bool exists() const { return m_bytes != nullptr; }
    std::size_t row_bytes() const { return m_row_bytes; }
    std::uint8_t* row(std::int64_t y) {
        return m_bytes + static_cast<std::size_t>(y) * m_row_bytes;
    }

    // Bits is the page's bits per pixel, fixed at compile time so that the store is as plain
    // as it can be.
    template <int Bits> void store(std::int64_t x, std::int64_t y, std::uint32_t value) {
        std::uint8_t* r = row(y);
        if constexpr (Bits == 1) {
            const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
            r[x >> 3] = value & 1 ? r[x >> 3] | mask : r[x >> 3] & ~mask;
        } else if constexpr (Bits == 8) {
            r[x] = static_cast<std::uint8_t>(value);
        } else {
            reinterpret_cast<std::uint32_t*>(r)[x] = value;
        }
    }

    // A byte of every row, so that no store can be left out.
    std::uint32_t checksum();

private:
    std::size_t m_row_bytes;
    std::int64_t m_height;
    std::uint8_t* m_bytes;
};
