// The baseline of the drawing benchmarks: a page of plain memory in the page image's pixel format
// (packed bits with the first pixel in the most significant bit, bytes, or 4-byte pixels),
// written by plain stores. Its memory is taken from the system untouched, as the page image's
// tiles are, so that both pay for first touching their pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

    // `Count` pixels of row y from column x, as the fewest plain stores do it: a 4-pixel run is
    // one 16-byte store of 4-byte pixels, one 4-byte store of bytes, or a masked store of at most
    // two bytes of bits.
    template <int Bits, int Count>
    void store_run(std::int64_t x, std::int64_t y, std::uint32_t value) {
        std::uint8_t* r = row(y);
        if constexpr (Bits == 1) {
            static_assert(Count <= 9, "the run must fit in two bytes");
            const unsigned shift = 16 - Count - static_cast<unsigned>(x & 7);
            const std::uint16_t mask = static_cast<std::uint16_t>(((1u << Count) - 1) << shift);
            std::uint8_t* at = r + (x >> 3);
            const auto put = [&](std::uint8_t& byte, unsigned byte_mask) {
                byte = static_cast<std::uint8_t>(value & 1 ? byte | byte_mask : byte & ~byte_mask);
            };
            put(at[0], mask >> 8);
            // The second byte only when the run reaches it: it may lie past the row.
            if (mask & 0xFF)
                put(at[1], mask & 0xFF);
        } else if constexpr (Bits == 8) {
            std::uint8_t run[Count];
            for (std::uint8_t& b : run)
                b = static_cast<std::uint8_t>(value);
            std::memcpy(r + x, run, sizeof run);
        } else {
            std::uint32_t run[Count];
            for (std::uint32_t& p : run)
                p = value;
            std::memcpy(r + 4 * x, run, sizeof run);
        }
    }

    // A byte of every row, so that no store can be left out.
    std::uint32_t checksum();

private:
    std::size_t m_row_bytes;
    std::int64_t m_height;
    std::uint8_t* m_bytes;
};
