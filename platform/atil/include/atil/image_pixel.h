// One pixel value of a given pixel type. A 32-bit value is the word whose bytes, low byte first,
// are the pixel's four bytes in memory order; 8-bit and 1-bit values use the low bits only.
#pragma once

#include <atil/data_model.h>

#include <cstdint>

namespace Atil {

class ImagePixel {
public:
    explicit ImagePixel(PixelType type = PixelType::k32Bit) : m_type(type) {}

    PixelType type() const { return m_type; }
    void setToZero() { m_value = 0; }
    std::uint32_t value() const { return m_value; }
    // Keeps only the bits the pixel type holds.
    void setValue(std::uint32_t value);

private:
    PixelType m_type;
    std::uint32_t m_value = 0;
};

} // namespace Atil
