#include "page_case.h"

#include <atil/image.h>
#include <atil/image_context.h>
#include <atil/region_reader.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double peakResidentMB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
            break;
    }
    std::fclose(status);
    return kilobytes / 1024.0;
}

void putPixel(Atil::ImageContext& context, int bits, int x, int y, std::uint32_t value) {
    if (bits == 1)
        context.put1(x, y, 1);
    else if (bits == 8)
        context.put8(x, y, static_cast<std::uint8_t>(value | 1));
    else
        context.put32(x, y, value | 1);
}

std::uint64_t drawLines(Atil::ImageContext& context, int bits, int lines, int width, int height) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> column(0, width - 1), row(0, height - 1);
    std::uint64_t pixels = 0;
    for (int i = 0; i < lines; ++i) {
        int x0 = column(random), y0 = row(random), x1 = column(random), y1 = row(random);
        std::uint32_t value = static_cast<std::uint32_t>(random());
        int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            putPixel(context, bits, x0, y0, value);
            ++pixels;
            if (x0 == x1 && y0 == y1)
                break;
            int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
    return pixels;
}

// The bytes of every row into one row buffer; returns a checksum so that nothing is skipped.
std::uint32_t readEveryRow(Atil::Image& image, double& seconds) {
    std::unique_ptr<Atil::RegionReader> reader(image.createRegionReader());
    Atil::DataBuffer row;
    row.setSize(reader->rowBytes());
    std::uint32_t sum = 0;
    Clock::time_point start = Clock::now();
    while (reader->readNextRow(row))
        sum += row.data()[reader->rowBytes() / 2];
    seconds = secondsSince(start);
    return sum;
}

// The same rows copied from a source too big for the caches, as reading raw tiles would.
std::uint32_t memcpyEveryRow(std::size_t rowBytes, int rows, double& seconds) {
    const std::size_t sourceBytes = std::max<std::size_t>(64u << 20, rowBytes);
    std::vector<std::uint8_t> source(sourceBytes, 0x5A);
    std::vector<std::uint8_t> row(rowBytes);
    std::size_t offset = 0;
    std::uint32_t sum = 0;
    Clock::time_point start = Clock::now();
    for (int y = 0; y < rows; ++y) {
        if (offset + rowBytes > sourceBytes)
            offset = 0;
        std::memcpy(row.data(), source.data() + offset, rowBytes);
        offset += rowBytes;
        sum += row[rowBytes / 2];
    }
    seconds = secondsSince(start);
    return sum;
}

} // namespace

PageFigures runPageCase(const PageCase& c, int width, int height) {
    PageFigures f{};
    std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * c.bits + 7) / 8;
    f.fullPageMB = static_cast<double>(rowBytes * static_cast<std::uint64_t>(height)) / (1 << 20);
    Atil::DataModel model(c.type, 3);
    Atil::ImagePixel zero(c.type);
    zero.setToZero();
    Atil::Image image(Atil::Size(width, height), &model, zero, Atil::kTiles64K);
    if (!image.isValid())
        return f;
    std::unique_ptr<Atil::ImageContext> context(image.createContext());
    Clock::time_point start = Clock::now();
    f.pixelsDrawn = drawLines(*context, c.bits, c.lines, width, height);
    f.drawSeconds = secondsSince(start);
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
