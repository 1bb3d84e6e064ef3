#include <algorithm>
#include <cstring>

#include "band_row_converter.h"
#include "raster_buffer.h"

namespace {

// Red in the low byte.
constexpr std::uint32_t White = 0x00FFFFFF;

void write_white(std::uint8_t* output, int pixels) {
    fill_output_pixels(output, White, pixels);
}

// Converts the first `count` pixels of the row, run by run, straight from the page's storage.
void convert_runs(const Band_Row_Converter& converter, const Atil::RowSegment* runs, int count,
                  std::uint8_t* output) {
    for (const Atil::RowSegment* run = runs; count > 0; ++run) {
        Atil::RowSegment part = *run;
        part.pixels = std::min(run->pixels, count);
        converter.convert(part, output);
        output += Band_Row_Converter::Pixel_Bytes * part.pixels;
        count -= part.pixels;
    }
}

// The row's first `count` pixels, converted by the reader when it was given the converter of
// this page (end_picture gives it one), else here from the row's runs in the tiles.
bool read_pixels(Atil::RegionReader& reader, int bits_per_pixel, bool grey, int count,
                 std::uint8_t* output) {
    const auto* own = dynamic_cast<const Band_Row_Converter*>(reader.converter());
    if (own && own->converts(bits_per_pixel, grey))
        return reader.readNextConvertedRow(output, count);
    int runs = 0;
    const Atil::RowSegment* row = reader.readNextRowSegments(runs);
    if (!row)
        return false;
    convert_runs(Band_Row_Converter(bits_per_pixel, grey), row, count, output);
    return true;
}

} // namespace

bool raster_read_band_row(Atil::RegionReader& reader, int bits_per_pixel, bool grey, int count,
                          std::uint8_t* output, int margin) {
    margin = std::max(margin, 0);
    count = std::max(count, 0);
    const bool known = bits_per_pixel == 24 || bits_per_pixel == 8 || bits_per_pixel == 1;
    // A row shorter than the requested count reads as white paper beyond its end.
    const int available = known ? std::min(count, reader.size().width) : 0;
    std::uint8_t* pixels = output + Band_Row_Converter::Pixel_Bytes * margin;
    if (!read_pixels(reader, bits_per_pixel, grey, available, pixels))
        return false;
    write_white(output, margin);
    if (known)
        write_white(pixels + Band_Row_Converter::Pixel_Bytes * available, count - available);
    write_white(output + Band_Row_Converter::Pixel_Bytes * (margin + count), margin);
    return true;
}
