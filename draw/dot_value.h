// The page value of a dot in the device's colour system, and its writing into the page image.
#pragma once

#include <heidi/rendition.h>
#include <windows.h>

#include <cstdint>

#include "device/raster.h"

// A palette index, a true-colour page pixel or a bit (1 = black), from the given colour
// (0xAARRGGBB) when there is one, otherwise from the rendition's. A colour system the page has
// no format for is a severe error raised with `location`.
std::uint32_t dot_value(const RASTER_Driver& raster, const HT_Rendition& rendition,
                        const DWORD* color, const WCHAR* location);

// Nothing is written outside the page image.
void write_dot(RASTER_Driver& raster, std::int64_t column, std::int64_t row, std::uint32_t value);
