// One delivered row of a shared image onto the page, by the bits per pixel the supplier
// delivered it in.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "draw/raster_buffer.h"

struct Block_Row_Target {
    std::int64_t column; // page column of the row's first pixel
    std::int64_t row;    // page row
    std::int64_t width;  // pixels in the row
};

class Block_Row_Writer {
public:
    // `keyed`: pixels the supplier marks transparent leave the page as it is.
    Block_Row_Writer(Raster_Buffer& page, bool keyed) : m_page(page), m_keyed(keyed) {}

    // The row that true-colour pixels are converted in, one pixel more than the page is wide;
    // made by the first true-colour row otherwise. Raises when it cannot be had.
    void make_scratch_row();
    // False for bits per pixel that no request asks for.
    bool write(int bits_per_pixel, const Block_Row_Target& target, const BYTE* source);

private:
    void write_two_bit(const Block_Row_Target& target, const BYTE* source);
    void write_index(const Block_Row_Target& target, const BYTE* source);
    void write_true_color(const Block_Row_Target& target, const BYTE* source);

    Raster_Buffer& m_page;
    bool m_keyed;
    std::vector<std::uint32_t> m_scratch;
};
