#include "maker_fixture.h"

#include <zlib.h>

#include <cstdint>
#include <optional>

namespace {

// The bytes of the ASCII base-85 text that starts at `at`, up to its "~>".
std::optional<std::vector<unsigned char>> ascii85_bytes(const std::string& text, std::size_t at) {
    std::vector<unsigned char> bytes;
    std::uint32_t value = 0;
    int digits = 0;
    for (; at + 1 < text.size() && text.compare(at, 2, "~>") != 0; ++at) {
        const char c = text[at];
        if (c == ' ' || c == '\n')
            continue;
        if (c == 'z' && digits == 0) {
            bytes.insert(bytes.end(), 4, 0);
            continue;
        }
        if (c < '!' || c > 'u')
            return std::nullopt;
        value = value * 85 + std::uint32_t(c - '!');
        if (++digits == 5) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<unsigned char>(value >> shift));
            value = 0;
            digits = 0;
        }
    }
    if (at + 1 >= text.size() || digits == 1)
        return std::nullopt;
    if (digits > 0) {
        for (int i = digits; i < 5; ++i)
            value = value * 85 + 84;
        for (int i = 0; i < digits - 1; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (24 - 8 * i)));
    }
    return bytes;
}

// The band's samples as the one zlib call at the fastest level packs them.
std::vector<unsigned char> packed_samples(int top, int rows, int width) {
    std::vector<unsigned char> samples;
    for (int y = top; y < top + rows; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb pixel = page_pixel(x, y);
            samples.insert(samples.end(), {pixel.red, pixel.green, pixel.blue});
        }
    uLongf size = compressBound(static_cast<uLong>(samples.size()));
    std::vector<unsigned char> packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, samples.data(), static_cast<uLong>(samples.size()),
                        Z_BEST_SPEED),
              Z_OK);
    packed.resize(size);
    return packed;
}

using Band_Data = Maker_Test;

// Bands of one page in different sizes, each a few rows more or less than the module works on at
// a time: the data of each is what zlib alone makes of its samples, whatever came before.
TEST_F(Band_Data, EachBandIsPackedAsZlibPacksItsSamples) {
    struct Size {
        int rows, width;
    };
    const Size sizes[] = {{64, Job_Records::Printable_Width}, {1, 1}, {3, 7}, {5, 50},
                          {4, Job_Records::Printable_Width},  {2, 3}};
    session.open();
    int top = 0;
    for (const Size& size : sizes) {
        ASSERT_EQ(session.band(Band_Call(top, size.rows, size.width)), 0) << "band at row " << top;
        top += size.rows;
    }
    const std::string& stream = session.stream();
    std::size_t at = 0;
    top = 0;
    for (const Size& size : sizes) {
        const std::string marker = " OrvanBand\n";
        at = stream.find(marker, at);
        ASSERT_NE(at, std::string::npos) << "band at row " << top;
        at += marker.size();
        const std::optional<std::vector<unsigned char>> data = ascii85_bytes(stream, at);
        ASSERT_TRUE(data) << "band at row " << top;
        EXPECT_EQ(*data, packed_samples(top, size.rows, size.width)) << "band at row " << top;
        top += size.rows;
    }
}

} // namespace
