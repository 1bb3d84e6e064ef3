/*
 * Implements the plain page that serves as the expected result, and the helpers that drive it and
 * an image side by side. The page holds one 32-bit value per pixel and packs to the image's row
 * format only when a row is asked for. drawRandom sends each operation to both, then readRegion
 * and expectedRegion turn them into row lists that compare directly. Values are masked to the
 * pixel size whenever they are stored, so both sides drop the same high bits.
 */
#include "reference_page.h"

#include <atil/region_reader.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

// The product is taken in size_t, since width times height may exceed an int. The background is
// masked like later writes, which packedRow relies on.
ReferencePage::ReferencePage(int width, int height, int bits, std::uint32_t background)
    : m_width(width), m_height(height), m_bits(bits),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
               background & pixelMask(bits)) {}

// Unlike put, this has no bounds test: the caller must stay inside the page.
std::uint32_t ReferencePage::get(int x, int y) const {
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                    static_cast<std::size_t>(x)];
}

void ReferencePage::put(int x, int y, std::uint32_t value) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
             static_cast<std::size_t>(x)] = value & pixelMask(m_bits);
}

// The source index always starts at 0, even when x is negative: with x = -3, packed pixel 3 lands
// in column 0 and the first three are skipped.
void ReferencePage::putRow(int y, int x, int count, const std::uint8_t* packed) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t value = 0;
        switch (m_bits) {
        case 1:
            // Pixel 0 is the top bit of byte 0. Pixel 10 is in byte 1, shifted down by 7 - 2 = 5.
            value = (packed[i / 8] >> (7 - i % 8)) & 1;
            break;
        case 8:
            value = packed[i];
            break;
        default:
            // Copied bytewise because the packed data need not be aligned for a 32-bit read.
            std::memcpy(&value, packed + 4 * i, 4);
            break;
        }
        // Added in 64 bits so that an x near INT_MAX cannot wrap; the cast back to int happens
        // only once the column is known to be in range.
        std::int64_t column = static_cast<std::int64_t>(x) + i;
        if (column >= 0 && column < m_width)
            put(static_cast<int>(column), y, value);
    }
}

void ReferencePage::fill(std::uint32_t value) {
    std::fill(m_pixels.begin(), m_pixels.end(), value & pixelMask(m_bits));
}

std::vector<std::uint8_t> ReferencePage::packedRow(int x, int y, int count) const {
    // Rounded up to whole bytes: 17 bitonal pixels take 3 bytes. The unused low bits of the last
    // byte stay zero, so a reader must clear them too in order to match.
    std::vector<std::uint8_t> row((static_cast<std::size_t>(count) * m_bits + 7) / 8, 0);
    for (int i = 0; i < count; ++i) {
        std::uint32_t value = get(x + i, y);
        switch (m_bits) {
        case 1:
            // Needs a stored value of 0 or 1, which masking guarantees; a higher bit would spill
            // into neighbouring pixels.
            row[i / 8] |= static_cast<std::uint8_t>(value << (7 - i % 8));
            break;
        case 8:
            row[i] = static_cast<std::uint8_t>(value);
            break;
        default:
            std::memcpy(row.data() + 4 * i, &value, 4);
            break;
        }
    }
    return row;
}

std::unique_ptr<Atil::Image> makeImage(const PixelCase& pixel, Atil::Size size,
                                       std::uint32_t initial, Atil::TileSize tileSize) {
    // A local model is enough, because the image keeps its own copy.
    Atil::DataModel model(pixel.type, 3);
    Atil::ImagePixel first(pixel.type);
    first.setValue(initial);
    return std::make_unique<Atil::Image>(size, &model, first, tileSize);
}

std::uint32_t pixelMask(int bits) {
    // 32 bits need their own case, since shifting a 32-bit value by 32 is undefined. For 8 bits,
    // 256 - 1 gives 0xFF.
    return bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

void putPixel(Atil::ImageContext& context, int bits, int x, int y, std::uint32_t value) {
    switch (bits) {
    case 1:
        context.put1(x, y, static_cast<int>(value & 1));
        break;
    case 8:
        context.put8(x, y, static_cast<std::uint8_t>(value));
        break;
    default:
        context.put32(x, y, value);
        break;
    }
}

std::uint32_t getPixel(const Atil::ImageContext& context, int bits, int x, int y) {
    switch (bits) {
    case 1:
        return static_cast<std::uint32_t>(context.get1(x, y));
    case 8:
        return context.get8(x, y);
    default:
        return context.get32(x, y);
    }
}

// For bitonal rows the bits past count in the last byte are random as well, so a writer that
// copies more than count pixels shows up.
std::vector<std::uint8_t> randomRow(std::mt19937& random, int bits, int count) {
    std::vector<std::uint8_t> row((static_cast<std::size_t>(count) * bits + 7) / 8);
    for (std::uint8_t& byte : row)
        byte = static_cast<std::uint8_t>(random());
    return row;
}

namespace {

// Bresenham's line in integers, with dy kept negative so that one error term serves all
// directions. Both end points are drawn. From (0, 0) to (3, 1) the error starts at 3 - 1 = 2 and
// the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
void drawLine(Atil::ImageContext& context, ReferencePage& page, int bits, int x0, int y0, int x1,
              int y1, std::uint32_t value) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        putPixel(context, bits, x0, y0, value);
        page.put(x0, y0, value);
        if (x0 == x1 && y0 == y1)
            return;
        // Taken once per step, so that the y test uses the error from before the x move; a step
        // may move both ways.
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

} // namespace

void drawRandom(Atil::ImageContext& context, ReferencePage& page, int bits, std::mt19937& random,
                int operations) {
    // Both bounds are inclusive: an extent of 300 gives -8 to 308, so some coordinates fall off
    // either side.
    auto coordinate = [&](int extent) {
        return std::uniform_int_distribution<int>(-8, extent + 8)(random);
    };
    for (int i = 0; i < operations; ++i) {
        std::uint32_t value = static_cast<std::uint32_t>(random());
        switch (random() % 3) {
        case 0: {
            int x = coordinate(page.width()), y = coordinate(page.height());
            putPixel(context, bits, x, y, value);
            page.put(x, y, value);
            break;
        }
        case 1:
            drawLine(context, page, bits, coordinate(page.width()), coordinate(page.height()),
                     coordinate(page.width()), coordinate(page.height()), value);
            break;
        default: {
            int x = coordinate(page.width()), y = coordinate(page.height());
            // A count of up to the full width from a random column lets rows run past the right
            // edge, and past the left one when x is negative.
            int count = std::uniform_int_distribution<int>(1, page.width())(random);
            std::vector<std::uint8_t> row = randomRow(random, bits, count);
            context.putRow(y, x, count, row.data());
            page.putRow(y, x, count, row.data());
            break;
        }
        }
    }
}

std::vector<std::vector<std::uint8_t>> readRegion(Atil::Image& image, Atil::Offset origin,
                                                  Atil::Size size) {
    std::unique_ptr<Atil::RegionReader> reader(image.createRegionReader(origin, size));
    // Throwing ends the calling test with a message instead of using a null reader.
    if (!reader)
        throw std::logic_error("no region reader");
    Atil::DataBuffer row;
    row.setSize(reader->rowBytes());
    std::vector<std::vector<std::uint8_t>> rows;
    // The reader returns false once its rows are used up, which ends the loop; each row is copied
    // because the buffer is reused.
    while (reader->readNextRow(row))
        rows.emplace_back(row.data(), row.data() + reader->rowBytes());
    return rows;
}

std::vector<std::vector<std::uint8_t>> readAll(Atil::Image& image) {
    return readRegion(image, Atil::Offset(), image.size());
}

std::vector<std::vector<std::uint8_t>> expectedRegion(const ReferencePage& page,
                                                      Atil::Offset origin, Atil::Size size) {
    std::vector<std::vector<std::uint8_t>> rows;
    for (int y = origin.y; y < origin.y + size.height; ++y)
        rows.push_back(page.packedRow(origin.x, y, size.width));
    return rows;
}

// Lays the runs end to end, with bit as the position reached in the output row. Expectations are
// used rather than assertions because gtest's fatal assertions need a function returning void.
std::vector<std::uint8_t> packRuns(const Atil::RowSegment* runs, int count, int bits, int width) {
    std::vector<std::uint8_t> row((static_cast<std::size_t>(width) * bits + 7) / 8);
    std::uint64_t bit = 0;
    for (int r = 0; r < count; ++r) {
        const Atil::RowSegment& run = runs[r];
        if (bits != 1) {
            EXPECT_EQ(run.firstBit, 0);
            const std::size_t pixelBytes = static_cast<std::size_t>(bits) / 8;
            std::uint8_t* out = row.data() + bit / 8;
            if (run.repeated) {
                // A repeated run's bytes hold a single pixel, so the source stays put while the
                // output advances.
                for (int i = 0; i < run.pixels; ++i)
                    std::memcpy(out + i * pixelBytes, run.bytes, pixelBytes);
            } else {
                std::memcpy(out, run.bytes, run.pixels * pixelBytes);
            }
        } else {
            EXPECT_FALSE(run.repeated);
            for (int i = 0; i < run.pixels; ++i) {
                const int at = run.firstBit + i;
                // Source and target bits need not line up: with firstBit 3 and bit 6, the mask
                // 0x10 is read and 0x02 is set. Only ones are written, which relies on the row
                // starting as zeros.
                if (run.bytes[at / 8] & (0x80 >> (at % 8)))
                    row[(bit + i) / 8] |= static_cast<std::uint8_t>(0x80 >> ((bit + i) % 8));
            }
        }
        bit += static_cast<std::uint64_t>(run.pixels) * bits;
    }
    // The runs must cover the row exactly, with no gap at the end.
    EXPECT_EQ(bit, static_cast<std::uint64_t>(width) * bits);
    return row;
}
