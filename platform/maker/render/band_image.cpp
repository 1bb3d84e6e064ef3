/*
 * Writes a band as an operand line followed by its encoded samples. The pixels pass through
 * rgb_samples, deflated and ascii85 in turn, each holding the whole band in memory, before the
 * text reaches the stream.
 */
#include "band_image.h"

#include "ascii85.h"
#include "module_result.h"

#include <zlib.h>

#include <vector>

namespace {

// Plot pages are mostly paper white; the fastest level already packs them well.
constexpr int Compression_Level = Z_BEST_SPEED;

std::vector<unsigned char> rgb_samples(const Band& band) {
    // Three bytes per pixel with no row padding, so the stride ends here: 100 x 64 pixels give
    // 19200 bytes.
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

std::vector<unsigned char> deflated(const std::vector<unsigned char>& samples) {
    // compress2 takes the buffer's capacity in size and replaces it with the packed length, which
    // is why packed is cut down afterwards.
    uLongf size = compressBound(static_cast<uLong>(samples.size()));
    std::vector<unsigned char> packed(size);
    const int result = compress2(packed.data(), &size, samples.data(),
                                 static_cast<uLong>(samples.size()), Compression_Level);
    if (result == Z_MEM_ERROR)
        fail(Result_Memory, "no memory to deflate the band's samples");
    if (result != Z_OK)
        fail(Result_Unidentified,
             "deflating the band's samples failed (zlib " + std::to_string(result) + ")");
    packed.resize(size);
    return packed;
}

} // namespace

void write_band_image(Output_Stream& out, const Band& band, const Page_Geometry& page) {
    const std::int64_t x = page.left + band.left;
    // PostScript measures y upwards from the bottom of the paper, so the band's lower edge is
    // wanted: paper length 7000, top 100, band top 64 and 64 rows give 7000 - 228 = 6772.
    const std::int64_t y = page.paper_length - (page.top + band.top + band.rows);
    out << x << " " << y << " " << std::int64_t{band.width} << " " << std::int64_t{band.rows}
        << " OrvanBand\n"
        << ascii85(deflated(rgb_samples(band))) << "\n";
}
