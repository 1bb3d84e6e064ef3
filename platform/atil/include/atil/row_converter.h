// Turns runs of an image's rows into the caller's own pixel format. A region reader given one
// converts the rows below the caller's ahead of it, on worker threads: convert is called from
// several threads at once, and must change nothing but its output.
#pragma once

#include <atil/row_segment.h>

#include <cstdint>

namespace Atil {

class RowConverter {
public:
    virtual ~RowConverter();

    // Bytes of one converted pixel.
    virtual int outputPixelBytes() const = 0;
    // Writes the run's pixels, converted, from output on.
    virtual void convert(const RowSegment& run, std::uint8_t* output) const = 0;
};

} // namespace Atil
