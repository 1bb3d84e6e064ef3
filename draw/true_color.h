// True-colour page pixels: bytes red, green, blue and a fourth byte in memory order, read here as
// one little-endian 32-bit value.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr std::uint32_t Page_Colour_Bits = 0x00FFFFFF;

// The page keeps pure white as 0, 0, 0 and pure black as 255, 255, 255, so that the zero-filled
// page is white paper; the row read-back undoes it.
constexpr std::uint32_t swap_white_black(std::uint32_t pixel) {
    const std::uint32_t colour = pixel & Page_Colour_Bits;
    if (colour == 0)
        return pixel | Page_Colour_Bits;
    if (colour == Page_Colour_Bits)
        return pixel & ~Page_Colour_Bits;
    return pixel;
}

// The page pixel of a host colour 0xAARRGGBB (blue in the low byte).
constexpr std::uint32_t page_pixel_of(DWORD color) {
    const std::uint32_t red = (color >> 16) & 0xFF;
    const std::uint32_t green = (color >> 8) & 0xFF;
    const std::uint32_t blue = color & 0xFF;
    const std::uint32_t top = (color >> 24) & 0xFF;
    return swap_white_black(red | green << 8 | blue << 16 | top << 24);
}
