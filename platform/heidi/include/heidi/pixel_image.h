// A rectangle of pixels that the host holds in memory, in one of the three kinds a device draws:
// 32-bit colours, 8-bit indices into the image's own colours, or packed bits. Rows run from the
// top row of the image down; a pixel (column, row) with row 0 at the top.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// Meanings of a packed-bit row: a set bit is a white pixel on a dark page, or a black pixel on a
// light page. Images of any other format are read as dark on light.
constexpr int HT_Bitonal_Light_On_Dark = 1;
constexpr int HT_Bitonal_Dark_On_Light = 3;

struct HT_Pixel_Image {
    enum class Kind { rgb32, index8, bitonal };

    Kind kind = Kind::rgb32;
    LONG width = 0;
    LONG height = 0;
    // rgb32: 0xAARRGGBB per pixel as a little-endian 32-bit value (bytes blue, green, red,
    // alpha). index8: one index per pixel. bitonal: (width + 7) / 8 bytes per row, the leftmost
    // pixel in the most significant bit.
    std::vector<BYTE> pixels;
    // index8: the colour of each index (0xAARRGGBB); an index beyond it is black.
    std::vector<DWORD> colors;
    int bitonal_format = HT_Bitonal_Dark_On_Light;

    // Bytes per row of the kind and width; 0 for a negative width.
    std::int64_t row_bytes() const;
    // True when the pixel bytes hold exactly height rows of row_bytes().
    bool is_consistent() const;
    // The colour of a pixel (0xAARRGGBB; bitonal pixels are opaque black or white).
    DWORD color_at(LONG column, LONG row) const;
};
