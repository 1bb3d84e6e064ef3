/*
 * Measures one page image from creation to read-back: it draws random lines through an image
 * context, reads the rows back through a region reader, and then times a memcpy of the same number
 * of bytes. The figures are collected in that order, because the peak memory has to be read before
 * the baseline allocates anything of its own. An image that is not valid ends the run early with
 * only the full page size filled in.
 */
#include "page_case.h"

#include "page_measures.h"

#include <atil/image.h>
#include <atil/image_context.h>
#include <atil/region_reader.h>

#include <cstdint>
#include <memory>

namespace {

// Setting the lowest bit keeps a drawn pixel different from the zero background: a value whose low
// byte is 0x00 is stored as 1 on an 8-bit page.
void putPixel(Atil::ImageContext& context, int bits, int x, int y, std::uint32_t value) {
    if (bits == 1)
        context.put1(x, y, 1);
    else if (bits == 8)
        context.put8(x, y, static_cast<std::uint8_t>(value | 1));
    else
        context.put32(x, y, value | 1);
}

// The bytes of every row into one row buffer; returns a checksum so that nothing is skipped.
std::uint32_t readEveryRow(Atil::Image& image, double& seconds) {
    std::unique_ptr<Atil::RegionReader> reader(image.createRegionReader());
    Atil::DataBuffer row;
    row.setSize(reader->rowBytes());
    std::uint32_t sum = 0;
    Bench_Clock::time_point start = Bench_Clock::now();
    while (reader->readNextRow(row))
        sum += row.data()[reader->rowBytes() / 2];
    seconds = secondsSince(start);
    return sum;
}

} // namespace

PageFigures runPageCase(const PageCase& c, int width, int height) {
    PageFigures f{};
    // Rounds up to whole bytes: 26400 pixels of 1 bit take 3300 bytes. The 64-bit arithmetic
    // matters for the product below, as 105600 bytes by 33000 rows exceeds a signed 32-bit
    // integer.
    std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * c.bits + 7) / 8;
    f.fullPageMB = static_cast<double>(rowBytes * static_cast<std::uint64_t>(height)) / (1 << 20);
    Atil::DataModel model(c.type, 3);
    Atil::ImagePixel zero(c.type);
    zero.setToZero();
    Atil::Image image(Atil::Size(width, height), &model, zero, Atil::kTiles64K);
    if (!image.isValid())
        return f;
    std::unique_ptr<Atil::ImageContext> context(image.createContext());
    Bench_Clock::time_point start = Bench_Clock::now();
    f.pixelsDrawn = drawRandomLines(c.lines, width, height, [&](int x, int y, std::uint32_t v) {
        putPixel(*context, c.bits, x, y, v);
    });
    f.drawSeconds = secondsSince(start);
    // The volatile variable makes the checksum an observable result, so the optimiser cannot drop
    // the reads being timed.
    volatile std::uint32_t sink = readEveryRow(image, f.readSeconds);
    f.peakMB = peakResidentMB();
    Atil::StorageUse use = image.storageUse();
    f.rawTiles = use.rawTiles;
    f.compressedTiles = use.compressedTiles;
    f.diskTiles = use.diskTiles;
    f.compressedMB = static_cast<double>(use.compressedBytes) / (1 << 20);
    f.diskMB = static_cast<double>(use.diskBytes) / (1 << 20);
    context.reset();
    sink = sink + memcpyEveryRow(static_cast<std::size_t>(rowBytes), height, f.memcpySeconds);
    return f;
}
