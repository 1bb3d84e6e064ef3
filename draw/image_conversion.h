// The colour conversion of raster images for one picture, prepared by begin_picture from the
// device's settings and conversion indices, so that every image row is one pass through a lookup
// instead of a search of the rules per pixel.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

class RASTER_Driver;

struct Image_Conversion {
    bool on = false;
    // Indexed images: the printed index of every source index.
    std::array<BYTE, 256> index_map{};
    // True-colour images: every pixel black, or the pixels of up to three colours replaced, all in
    // page form (white and black exchanged), the first rule of a colour first.
    bool to_black = false;
    int rule_count = 0;
    std::array<std::uint32_t, 3> page_source{};
    std::array<std::uint32_t, 3> page_print{};
};

// From the device's effective settings and the indices begin_picture found for this picture.
Image_Conversion image_conversion_of(const RASTER_Driver& raster);

void convert_index8_row(const Image_Conversion& conversion, const BYTE* source, std::int64_t count,
                        BYTE* target);
// Page pixels in place; the fourth byte of each is kept.
void convert_page_row(const Image_Conversion& conversion, std::uint32_t* row, std::int64_t count);
