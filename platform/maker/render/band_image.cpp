/*
 * Turns a band's four-byte pixels into an OrvanBand call followed by a zlib stream in ASCII
 * base-85. Two threads share one sample buffer: convert() packs the pixels and sums their checksum
 * on a worker, while deflate_samples() compresses the finished rows on the calling thread.
 * m_rows_ready is the signal between them and makes the samples and m_checksum visible to the
 * deflater. Buffers and zlib state carry over between bands, so a writer handles one band at a
 * time.
 */
#include "band_image.h"

#include "ascii85.h"
#include "module_result.h"

#include <algorithm>
#include <thread>

namespace {

// Plot pages are mostly paper white; the fastest level already packs them well.
constexpr int Compression_Level = Z_BEST_SPEED;
// The zlib stream's header for that level, and the settings deflateInit() gives it; the deflated
// data between header and checksum is then the same as compress2() writes.
constexpr unsigned char Stream_Header[] = {0x78, 0x01};
// A negative window size makes zlib emit bare deflate data, so the header and checksum are added
// here; the checksum comes from the worker.
constexpr int Raw_Window_Bits = -MAX_WBITS;
constexpr int Memory_Level = 8;
// Rows the worker hands over at a time: their samples stay in the cache for the deflater.
constexpr std::int32_t Rows_Per_Step = 4;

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
    const std::size_t row_bytes = std::size_t(band.width) * 3;
    uLong checksum = adler32(0, nullptr, 0);
    for (std::int32_t first = 0; first < band.rows; first += Rows_Per_Step) {
        const std::int32_t end = std::min(band.rows, first + Rows_Per_Step);
        unsigned char* const start = m_samples.data() + std::size_t(first) * row_bytes;
        unsigned char* sample = start;
        for (std::int32_t row = first; row < end; ++row) {
            const unsigned char* pixel = band.first_pixel + std::size_t(row) * band.stride;
            for (std::int32_t x = 0; x < band.width; ++x, pixel += 4, sample += 3) {
                sample[0] = pixel[0];
                sample[1] = pixel[1];
                sample[2] = pixel[2];
            }
        }
        checksum = adler32(checksum, start, static_cast<uInt>(sample - start));
        // Set before the release store below, so a deflater that has seen the final row count also
        // sees the finished checksum.
        if (end == band.rows)
            m_checksum = checksum;
        m_rows_ready.store(end, std::memory_order_release);
        m_rows_ready.notify_one();
    }
}

void Band_Image_Writer::deflate_samples(const Band& band) {
    const int opened = m_stream_open
                           ? deflateReset(&m_stream)
                           : deflateInit2(&m_stream, Compression_Level, Z_DEFLATED, Raw_Window_Bits,
                                          Memory_Level, Z_DEFAULT_STRATEGY);
    if (opened != Z_OK)
        deflate_failed(opened);
    m_stream_open = true;
    const std::size_t row_bytes = std::size_t(band.width) * 3;
    const std::size_t header = sizeof Stream_Header;
    m_packed.resize(header + deflateBound(&m_stream, static_cast<uLong>(m_samples.size())) + 4);
    std::copy(std::begin(Stream_Header), std::end(Stream_Header), m_packed.begin());
    m_stream.next_out = m_packed.data() + header;
    m_stream.avail_out = static_cast<uInt>(m_packed.size() - header - 4);
    std::int32_t fed = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        std::int32_t ready = m_rows_ready.load(std::memory_order_acquire);
        while (ready == fed) {
            m_rows_ready.wait(ready, std::memory_order_acquire);
            ready = m_rows_ready.load(std::memory_order_acquire);
        }
        m_stream.next_in = m_samples.data() + std::size_t(fed) * row_bytes;
        m_stream.avail_in = static_cast<uInt>(std::size_t(ready - fed) * row_bytes);
        fed = ready;
        result = deflate(&m_stream, fed == band.rows ? Z_FINISH : Z_NO_FLUSH);
        // Each round sets next_in afresh from fed, so input left over here would drop out of the
        // stream; it counts as an error instead.
        if (result == Z_OK && m_stream.avail_in != 0)
            result = Z_BUF_ERROR;
    }
    if (result != Z_STREAM_END)
        deflate_failed(result);
    std::size_t size = header + m_stream.total_out;
    // The checksum goes highest byte first: 0x11E60398 is appended as 11 E6 03 98.
    for (int shift = 24; shift >= 0; shift -= 8)
        m_packed[size++] = static_cast<unsigned char>(m_checksum >> shift);
    m_packed.resize(size);
}

void Band_Image_Writer::write(Output_Stream& out, const Band& band, const Page_Geometry& page) {
    m_samples.resize(std::size_t(band.width) * std::size_t(band.rows) * 3);
    // Must precede the worker's start: a count left from the previous band would let the deflater
    // read rows not yet converted.
    m_rows_ready.store(0, std::memory_order_relaxed);
    {
        // Leaving the block joins the worker, even when deflating throws. convert() does not wait
        // for the deflater, so the join cannot hang.
        std::jthread converter([this, &band] { convert(band); });
        deflate_samples(band);
    }
    const std::int64_t x = page.left + band.left;
    // PostScript counts y up from the bottom, so this is the band's lower edge: paper length 6600,
    // page.top 100, band.top 64 and 64 rows give 6600 - 228 = 6372.
    const std::int64_t y = page.paper_length - (page.top + band.top + band.rows);
    out << x << " " << y << " " << std::int64_t{band.width} << " " << std::int64_t{band.rows}
        << " OrvanBand\n"
        << ascii85(m_packed) << "\n";
}
