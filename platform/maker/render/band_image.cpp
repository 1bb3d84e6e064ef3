#include "band_image.h"

#include "ascii85.h"
#include "module_result.h"

namespace {

// Plot pages are mostly paper white; the fastest level already packs them well.
constexpr int Compression_Level = Z_BEST_SPEED;

[[noreturn]] void deflate_failed(int result) {
    if (result == Z_MEM_ERROR)
        fail(Result_Memory, "no memory to deflate the band's samples");
    fail(Result_Unidentified,
         "deflating the band's samples failed (zlib " + std::to_string(result) + ")");
}

} // namespace

Band_Image_Writer::~Band_Image_Writer() {
    if (m_stream_open)
        deflateEnd(&m_stream);
}

void Band_Image_Writer::convert(const Band& band) {
    m_samples.resize(std::size_t(band.width) * std::size_t(band.rows) * 3);
    unsigned char* sample = m_samples.data();
    for (std::int32_t row = 0; row < band.rows; ++row) {
        const unsigned char* pixel = band.first_pixel + std::size_t(row) * band.stride;
        for (std::int32_t x = 0; x < band.width; ++x, pixel += 4, sample += 3) {
            sample[0] = pixel[0];
            sample[1] = pixel[1];
            sample[2] = pixel[2];
        }
    }
}

// The same stream as one compress2() call: a reset keeps what deflateInit set up.
void Band_Image_Writer::deflate_samples() {
    const int opened =
        m_stream_open ? deflateReset(&m_stream) : deflateInit(&m_stream, Compression_Level);
    if (opened != Z_OK)
        deflate_failed(opened);
    m_stream_open = true;
    m_packed.resize(deflateBound(&m_stream, static_cast<uLong>(m_samples.size())));
    m_stream.next_in = m_samples.data();
    m_stream.avail_in = static_cast<uInt>(m_samples.size());
    m_stream.next_out = m_packed.data();
    m_stream.avail_out = static_cast<uInt>(m_packed.size());
    const int result = deflate(&m_stream, Z_FINISH);
    if (result != Z_STREAM_END)
        deflate_failed(result == Z_OK ? Z_BUF_ERROR : result);
    m_packed.resize(m_stream.total_out);
}

void Band_Image_Writer::write(Output_Stream& out, const Band& band, const Page_Geometry& page) {
    convert(band);
    deflate_samples();
    const std::int64_t x = page.left + band.left;
    const std::int64_t y = page.paper_length - (page.top + band.top + band.rows);
    out << x << " " << y << " " << std::int64_t{band.width} << " " << std::int64_t{band.rows}
        << " OrvanBand\n"
        << ascii85(m_packed) << "\n";
}
