// The page value of a dot in the device's colour system, and its writing into the page image.
#pragma once

#include <heidi/rendition.h>
#include <heidi/res_color_mem_entry.h>
#include <windows.h>

#include <cstdint>

#include "device/raster.h"
#include "true_color.h"

// A colour system the page has no format for: a severe error raised with `location`.
[[noreturn]] void raise_invalid_color_system(const WCHAR* location);

// On a light background only black prints; on a black one everything but black does.
inline bool bitonal_bit(DWORD back_color, DWORD color) {
    const bool black = (color & Page_Colour_Bits) == 0;
    const bool black_background = (back_color & Page_Colour_Bits) == 0;
    return black_background ? !black : black;
}

// A palette index, a true-colour page pixel or a bit (1 = black), from the given colour
// (0xAARRGGBB) when there is one, otherwise from the rendition's. Inline: every dot asks.
inline std::uint32_t dot_value(const RASTER_Driver& raster, const HT_Rendition& rendition,
                               const DWORD* color, const WCHAR* location) {
    switch (raster.m_color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color:
        return color ? *color & 0xFF : rendition.get_color_index();
    case HT_Res_Color_Mem_Entry::True_Color:
        return page_pixel_of(color ? *color : rendition.get_color());
    case HT_Res_Color_Mem_Entry::Bitonal:
        return bitonal_bit(raster.m_back_color, color ? *color : rendition.get_color()) ? 1 : 0;
    default:
        raise_invalid_color_system(location);
    }
}

// Nothing is written outside the page image.
void write_dot(RASTER_Driver& raster, std::int64_t column, std::int64_t row, std::uint32_t value);
