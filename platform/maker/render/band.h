// One band the driver hands over: where it goes in the printable area and where its pixels are.
#pragma once

#include "page_geometry.h"

#include <cstdint>

inline constexpr std::int32_t Max_Band_Rows = 64;

struct Band_Arguments {
    const std::int32_t* source;  // {left, top, right, bottom} in the band buffer
    const std::uint32_t* buffer; // {row stride in bytes, address of the first row}
    std::uint32_t reserved;      // 0
    const std::int32_t* page;    // {left, top, right, bottom} in the printable area
    const std::uint32_t* zeros;  // three 32-bit zeros
};

struct Band {
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t rows;
    // Pixels of four bytes red, green, blue and one unused.
    const unsigned char* first_pixel;
    std::uint32_t stride;
};

// Fails with Result_Call_Order when the band does not start at next_row (bands come once each
// from the top), and with Result_Unidentified when its arguments are malformed or it lies outside
// the printable area.
Band read_band(const Band_Arguments& arguments, const Page_Geometry& page, std::int32_t next_row);
