// A band as PostScript: an image of its rows at its place on the page, its samples deflated and
// in ASCII base-85 (the OrvanBand procedure of the document's prolog reads them).
#pragma once

#include "band.h"
#include "output_stream.h"

#include <zlib.h>

#include <atomic>
#include <vector>

// Keeps its buffers and its deflate state from band to band: a band of a large page is megabytes,
// and memory that size, had afresh for every band, comes from the system zeroed each time.
// Deflating is the one step that must run in order; the samples it reads are taken from the
// pixels, and their checksum summed, on a worker a few rows ahead of it.
class Band_Image_Writer {
public:
    Band_Image_Writer() = default;
    ~Band_Image_Writer();
    Band_Image_Writer(const Band_Image_Writer&) = delete;
    Band_Image_Writer& operator=(const Band_Image_Writer&) = delete;

    void write(Output_Stream& out, const Band& band, const Page_Geometry& page);

private:
    void convert(const Band& band);
    void deflate_samples(const Band& band);

    std::vector<unsigned char> m_samples;
    std::vector<unsigned char> m_packed;
    // Rows of the band converted so far, and the checksum of their samples.
    std::atomic<std::int32_t> m_rows_ready{0};
    uLong m_checksum = 0;
    z_stream m_stream{};
    bool m_stream_open = false;
};
