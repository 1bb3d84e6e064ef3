// A pixel value cut to the bits a pixel of the given size holds.
#pragma once

#include <cstdint>

namespace Atil::detail {

inline std::uint32_t pixelValue(std::uint32_t value, int bitsPerPixel) {
    return bitsPerPixel >= 32 ? value : value & ((1u << bitsPerPixel) - 1);
}

} // namespace Atil::detail
