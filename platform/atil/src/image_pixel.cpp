/*
 * Keeps only the bits the type holds: 0x1FF becomes 0xFF for 8-bit pixels.
 */
#include <atil/image_pixel.h>

#include "pixel_value.h"

namespace Atil {

void ImagePixel::setValue(std::uint32_t value) {
    m_value = detail::pixelValue(value, bitsPerPixel(m_type));
}

} // namespace Atil
