// A run of pixels of one value in one row of a tile: what the single-pixel writers, the block
// fills and the writes queued against a tile that is not raw all come down to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Atil::detail {

// count pixels of one value from pixel `first` of a tile row. Not the general fillPixels: the runs
// here are dots a few pixels wide, for which its general path costs about twice as much.
template <int Bits>
void fillTileRow(std::uint8_t* row, std::uint32_t first, std::uint32_t count, std::uint32_t value) {
    if constexpr (Bits == 8) {
        // Dots are a few pixels wide, and a call of memset costs more than their stores.
        std::uint8_t* p = row + first;
        if (count >= 16) {
            std::memset(p, static_cast<int>(value & 0xFF), count);
            return;
        }
        const std::uint32_t pattern = (value & 0xFF) * 0x01010101u;
        for (; count >= 4; count -= 4, p += 4)
            std::memcpy(p, &pattern, 4);
        for (; count > 0; --count)
            *p++ = static_cast<std::uint8_t>(value);
    } else if constexpr (Bits == 32) {
        for (std::uint32_t i = 0; i < count; ++i)
            std::memcpy(row + 4 * (first + i), &value, 4);
    } else {
        const bool set = (value & 1) != 0;
        for (std::uint32_t bit = first, end = first + count; bit < end;) {
            const std::uint32_t offset = bit & 7;
            const std::uint32_t taken = std::min(8 - offset, end - bit);
            const auto mask =
                static_cast<std::uint8_t>((0xFFu >> offset) & ~(0xFFu >> (offset + taken)));
            std::uint8_t& byte = row[bit >> 3];
            byte = static_cast<std::uint8_t>(set ? byte | mask : byte & ~mask);
            bit += taken;
        }
    }
}

} // namespace Atil::detail
