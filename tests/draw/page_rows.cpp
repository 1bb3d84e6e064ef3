#include "page_rows.h"

#include <cstring>
#include <memory>

namespace {

constexpr std::uint8_t Untouched = 0xA5;
constexpr int Spare_Pixels = 16;

} // namespace

Read_Row read_page_row(Atil::Image& image, int row, int bits_per_pixel, bool grey, int count,
                       int margin) {
    std::unique_ptr<Atil::RegionReader> reader(image.createRegionReader());
    const std::size_t pixels = static_cast<std::size_t>(count + 2 * margin);
    std::vector<std::uint8_t> output(4 * (pixels + Spare_Pixels), Untouched);
    Read_Row result;
    for (int y = 0; y <= row; ++y)
        result.read =
            raster_read_band_row(*reader, bits_per_pixel, grey, count, output.data(), margin);
    result.pixels.resize(pixels);
    std::memcpy(result.pixels.data(), output.data(), 4 * pixels);
    for (std::size_t i = 4 * pixels; i < output.size(); ++i)
        result.overrun |= output[i] != Untouched;
    return result;
}
