/*
 * Builds a shared image from pixels or from a supplier, and fixes its height at construction.
 */
#include <heidi/shared_image.h>

#include <algorithm>
#include <cstdint>

HT_Shared_Image::HT_Shared_Image(std::shared_ptr<const HT_Pixel_Image> pixels)
    : m_kind(Kind_Pixels), m_height(pixels ? pixels->height : 0), m_pixels(std::move(pixels)) {}

// Rows y0 and y1 both count: 2 to 5 gives 4, and y1 below y0 gives 0. The supplier is kept by
// address, so it must outlive its use here.
HT_Shared_Image::HT_Shared_Image(HT_Image_Supplier& supplier)
    : m_kind(Kind_Supplied), m_height(static_cast<LONG>(std::max<std::int64_t>(
                                 0, std::int64_t{supplier.y1} - supplier.y0 + 1))),
      m_supplier(&supplier) {}
