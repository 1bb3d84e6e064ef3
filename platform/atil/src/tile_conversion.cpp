#include "tile_conversion.h"

#include <cstring>
#include <emmintrin.h>

namespace Atil::detail {

namespace {

// The workers' rows go straight to memory rather than through their caches: a band is read by
// another thread well after it was written, and the caches would only have to fetch every line
// of it before writing it and give it back afterwards.
__attribute__((target("sse2"))) void streamOut(std::uint8_t* to, const std::uint8_t* from,
                                               std::size_t bytes) {
    const std::size_t lead = (16 - (reinterpret_cast<std::uintptr_t>(to) & 15)) & 15;
    const std::size_t head = lead < bytes ? lead : bytes;
    std::memcpy(to, from, head);
    to += head;
    from += head;
    bytes -= head;
    for (; bytes >= 16; bytes -= 16, to += 16, from += 16)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
    std::memcpy(to, from, bytes);
}

__attribute__((target("sse2"))) void endStreaming() {
    _mm_sfence();
}

} // namespace

void convertTileRows(const TileConversion& c, const std::uint8_t* tile, std::uint8_t* rowScratch) {
    // A pixel of a byte or more stands for all of a blank tile's; a bit cannot.
    const bool repeated = c.blank && c.bitsPerPixel != 1;
    RowSegment run{repeated ? tile : tile + (c.firstBit >> 3),
                   repeated ? 0 : static_cast<int>(c.firstBit & 7), c.pixels, repeated};
    const std::size_t rowStep = c.blank ? 0 : c.tileRowBytes;
    run.bytes += static_cast<std::size_t>(c.firstRow) * rowStep;
    const std::size_t rowBytes = convertedBytes(c);
    std::uint8_t* output = c.output;
    for (std::uint32_t r = 0; r < c.rows; ++r) {
        c.converter->convert(run, rowScratch);
        streamOut(output, rowScratch, rowBytes);
        run.bytes += rowStep;
        output += c.outputStride;
    }
    endStreaming();
}

} // namespace Atil::detail
