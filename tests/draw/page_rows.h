// Reading a page image back as the render module receives it: 4-byte pixels per row.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "draw/raster_buffer.h"

using Out_Pixel = std::array<std::uint8_t, 4>;

constexpr Out_Pixel Out_White{255, 255, 255, 0};
constexpr Out_Pixel Out_Black{0, 0, 0, 0};

// Row `row` of the image through raster_read_band_row, `count` pixels between margins of
// `margin`; a reader that converts rows ahead, as end_picture's does, must read the same row. The
// output buffer is larger than the row needs; `overrun` tells whether anything was written past the
// row.
struct Read_Row {
    bool read = false;
    std::vector<Out_Pixel> pixels;
    bool overrun = false;
};

Read_Row read_page_row(Atil::Image& image, int row, int bits_per_pixel, bool grey, int count,
                       int margin);
