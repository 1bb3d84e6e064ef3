/*
 * Reads single pixels from an image stored as 32-bit colors, 8-bit indexes or packed bits.
 * color_at does not check its arguments, so is_consistent must hold and the column and row must
 * lie inside the image.
 */
#include <heidi/pixel_image.h>

namespace {

constexpr DWORD Black = 0xFF000000;
constexpr DWORD White = 0xFFFFFFFF;

} // namespace

std::int64_t HT_Pixel_Image::row_bytes() const {
    if (width < 0)
        return 0;
    switch (kind) {
    case Kind::rgb32:
        return std::int64_t{width} * 4;
    case Kind::index8:
        return width;
    case Kind::bitonal:
        // Bits are rounded up to whole bytes: 10 columns take 2.
        return (std::int64_t{width} + 7) / 8;
    }
    return 0;
}

bool HT_Pixel_Image::is_consistent() const {
    return width >= 0 && height >= 0 &&
           static_cast<std::int64_t>(pixels.size()) == row_bytes() * height;
}

DWORD HT_Pixel_Image::color_at(LONG column, LONG row) const {
    const std::size_t start = static_cast<std::size_t>(row_bytes() * row);
    switch (kind) {
    case Kind::rgb32: {
        const BYTE* p = &pixels[start + static_cast<std::size_t>(column) * 4];
        return DWORD{p[0]} | DWORD{p[1]} << 8 | DWORD{p[2]} << 16 | DWORD{p[3]} << 24;
    }
    case Kind::index8: {
        const BYTE index = pixels[start + static_cast<std::size_t>(column)];
        // An index past the end of the color table gives black.
        return index < colors.size() ? colors[index] : Black;
    }
    case Kind::bitonal: {
        const bool set =
            pixels[start + static_cast<std::size_t>(column) / 8] & (0x80 >> (column % 8));
        // The format decides whether a set bit means white or black.
        const bool light = bitonal_format == HT_Bitonal_Light_On_Dark ? set : !set;
        return light ? White : Black;
    }
    }
    return Black;
}
