// The colour conversion of raster images for one picture, prepared by begin_picture from the
// device's settings and conversion indices, so that every image row is one pass through a lookup
// instead of a search of the rules per pixel.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

class RASTER_Driver;

// Up to three substitutions, the first rule of a source first; a later rule of the same source
// is never reached and is not kept.
template <typename Value> struct Substitution_List {
    struct Rule {
        Value source;
        Value print;
    };

    void add(Value source, Value print) {
        for (int k = 0; k < count; ++k)
            if (rules[k].source == source)
                return;
        rules[count++] = {source, print};
    }

    int count = 0;
    std::array<Rule, 3> rules{};
};

struct Image_Conversion {
    bool on = false;
    // Every index but the background's prints in the black index; every true-colour pixel black.
    bool to_black = false;
    BYTE black_index = 1;
    // Palette indices, and the same as one lookup of every index.
    Substitution_List<BYTE> index_rules;
    std::array<BYTE, 256> index_map{};
    // Colours in page form (white and black exchanged).
    Substitution_List<std::uint32_t> page_rules;
};

// From the device's effective settings and the indices begin_picture found for this picture.
Image_Conversion image_conversion_of(const RASTER_Driver& raster);

void convert_index8_row(const Image_Conversion& conversion, const BYTE* source, std::int64_t count,
                        BYTE* target);
// Host colours (4 bytes, blue first) to page pixels, converted when conversion is on; the fourth
// byte of each is kept.
void convert_rgb32_row(const Image_Conversion& conversion, const BYTE* source, std::int64_t count,
                       std::uint32_t* page_row);
