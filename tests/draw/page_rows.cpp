/*
 * Reads one row of an image twice, through a plain reader and through a reader with a converter
 * attached, and expects the same status, pixels and overrun from both. The caller gets the plain
 * result.
 */
#include "page_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "draw/band_row_converter.h"

namespace {

constexpr std::uint8_t Untouched = 0xA5;
constexpr int Spare_Pixels = 16;

// The reader only moves forward, so rows 0 to `row` are read into the same buffer and the last one
// stays. Its status is the one returned.
Read_Row read_row_through(Atil::RegionReader& reader, int row, int bits_per_pixel, bool grey,
                          int count, int margin) {
    const std::size_t pixels = static_cast<std::size_t>(count + 2 * margin);
    // Everything starts as 0xA5. The 16 spare pixels are 64 bytes behind the row, and a changed
    // byte there sets `overrun`.
    std::vector<std::uint8_t> output(4 * (pixels + Spare_Pixels), Untouched);
    Read_Row result;
    for (int y = 0; y <= row; ++y)
        result.read =
            raster_read_band_row(reader, bits_per_pixel, grey, count, output.data(), margin);
    result.pixels.resize(pixels);
    std::memcpy(result.pixels.data(), output.data(), 4 * pixels);
    for (std::size_t i = 4 * pixels; i < output.size(); ++i)
        result.overrun |= output[i] != Untouched;
    return result;
}

} // namespace

Read_Row read_page_row(Atil::Image& image, int row, int bits_per_pixel, bool grey, int count,
                       int margin) {
    std::unique_ptr<Atil::RegionReader> plain(image.createRegionReader());
    const Read_Row from_runs = read_row_through(*plain, row, bits_per_pixel, grey, count, margin);
    // As end_picture reads the page: the reader converts the rows ahead with the page's converter.
    std::unique_ptr<Atil::RegionReader> converting(image.createRegionReader());
    const Band_Row_Converter converter(bits_per_pixel, grey);
    // The converter is attached before the first read, so row 0 is already converted by it.
    converting->setConverter(&converter);
    const Read_Row ahead = read_row_through(*converting, row, bits_per_pixel, grey, count, margin);
    EXPECT_EQ(ahead.read, from_runs.read) << "row " << row << " converted ahead";
    EXPECT_EQ(ahead.pixels, from_runs.pixels) << "row " << row << " converted ahead";
    EXPECT_EQ(ahead.overrun, from_runs.overrun) << "row " << row << " converted ahead";
    return from_runs;
}
