#include "band_image.h"

#include "ascii85.h"
#include "module_result.h"

#include <libdeflate.h>

#include <memory>
#include <vector>

namespace {

// Plot pages are mostly paper white, which the fastest level already packs well; libdeflate at
// that level, so that the module's deflate does not dominate the time of a plot.
constexpr int Compression_Level = 1;

struct Compressor_Release {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

std::vector<unsigned char> rgb_samples(const Band& band) {
    std::vector<unsigned char> samples(std::size_t(band.width) * std::size_t(band.rows) * 3);
    unsigned char* sample = samples.data();
    for (std::int32_t row = 0; row < band.rows; ++row) {
        const unsigned char* pixel = band.first_pixel + std::size_t(row) * band.stride;
        for (std::int32_t x = 0; x < band.width; ++x, pixel += 4, sample += 3) {
            sample[0] = pixel[0];
            sample[1] = pixel[1];
            sample[2] = pixel[2];
        }
    }
    return samples;
}

// In the zlib format, which /FlateDecode reads.
std::vector<unsigned char> deflated(const std::vector<unsigned char>& samples) {
    const std::unique_ptr<libdeflate_compressor, Compressor_Release> compressor(
        libdeflate_alloc_compressor(Compression_Level));
    if (!compressor)
        fail(Result_Memory);
    std::vector<unsigned char> packed(
        libdeflate_zlib_compress_bound(compressor.get(), samples.size()));
    const std::size_t size = libdeflate_zlib_compress(compressor.get(), samples.data(),
                                                      samples.size(), packed.data(), packed.size());
    if (size == 0)
        fail(Result_Unidentified);
    packed.resize(size);
    return packed;
}

} // namespace

void write_band_image(Output_Stream& out, const Band& band, const Page_Geometry& page) {
    const std::int64_t x = page.left + band.left;
    const std::int64_t y = page.paper_length - (page.top + band.top + band.rows);
    out << x << " " << y << " " << std::int64_t{band.width} << " " << std::int64_t{band.rows}
        << " OrvanBand\n"
        << ascii85(deflated(rgb_samples(band))) << "\n";
}
