#include "band_row_converter.h"

#include <algorithm>
#include <cstring>

#include "device/module_state.h"
#include "grey_level.h"

namespace {

// A page is read back whole, hundreds of millions of pixels, so the conversions work on several
// pixels at a time, in the SSE2 unit that every processor of the host's 32-bit platform has.
#define ROW_CONVERSION __attribute__((target("sse2")))
using Four_Pixels = std::uint32_t __attribute__((vector_size(16)));

constexpr std::uint32_t Colour_Bytes = 0x00FFFFFF;

// True-colour pages store pure white and pure black exchanged, so that an untouched (zero) page
// reads back as white paper. A pixel is the word of its four bytes, red in the low byte.
ROW_CONVERSION void convert_true_color(const std::uint8_t* source, int count,
                                       std::uint8_t* output) {
    const Four_Pixels colour_bytes = {Colour_Bytes, Colour_Bytes, Colour_Bytes, Colour_Bytes};
    const Four_Pixels zero = {};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Four_Pixels pixels;
        std::memcpy(&pixels, source + 4 * i, sizeof pixels);
        const Four_Pixels colour = pixels & colour_bytes;
        const Four_Pixels swap =
            reinterpret_cast<Four_Pixels>((colour == zero) | (colour == colour_bytes)) &
            colour_bytes;
        const Four_Pixels converted = colour ^ swap;
        std::memcpy(output + 4 * i, &converted, sizeof converted);
    }
    for (; i < count; ++i) {
        std::uint32_t pixel;
        std::memcpy(&pixel, source + 4 * i, 4);
        std::uint32_t colour = pixel & Colour_Bytes;
        if (colour == 0 || colour == Colour_Bytes)
            colour ^= Colour_Bytes;
        std::memcpy(output + 4 * i, &colour, 4);
    }
}

// The same with every colour that is not a grey turned into its grey level.
void convert_true_color_to_grey(const std::uint8_t* source, int count, std::uint8_t* output) {
    convert_true_color(source, count, output);
    for (int i = 0; i < count; ++i, output += 4) {
        const int r = output[0], g = output[1], b = output[2];
        if (r == g && g == b)
            continue;
        output[0] = output[1] = output[2] = static_cast<std::uint8_t>(grey_level(r, g, b));
    }
}

void convert_indexed(const std::array<std::uint32_t, 256>& colours, const std::uint8_t* source,
                     int count, std::uint8_t* output) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint32_t indices;
        std::memcpy(&indices, source + i, 4);
        std::uint8_t* out = output + 4 * i;
        std::memcpy(out, &colours[indices & 0xFF], 4);
        std::memcpy(out + 4, &colours[(indices >> 8) & 0xFF], 4);
        std::memcpy(out + 8, &colours[(indices >> 16) & 0xFF], 4);
        std::memcpy(out + 12, &colours[indices >> 24], 4);
    }
    for (; i < count; ++i)
        std::memcpy(output + 4 * i, &colours[source[i]], 4);
}

// The eight output pixels of every byte of a bitonal row: a set bit is black.
using Bit_Pixels = std::array<std::uint8_t, 32>;
const std::array<Bit_Pixels, 256>& bitonal_table() {
    static const std::array<Bit_Pixels, 256> table = [] {
        std::array<Bit_Pixels, 256> t{};
        for (int byte = 0; byte < 256; ++byte)
            for (int bit = 0; bit < 8; ++bit) {
                const std::uint8_t level = (byte & (0x80 >> bit)) ? 0 : 255;
                t[byte][4 * bit] = t[byte][4 * bit + 1] = t[byte][4 * bit + 2] = level;
                t[byte][4 * bit + 3] = 0;
            }
        return t;
    }();
    return table;
}

// A run that starts inside a byte (a region whose left edge is not on a byte) takes its first
// pixels one at a time, the rest a byte at a time.
ROW_CONVERSION void convert_bitonal(const std::uint8_t* source, int first_bit, int count,
                                    std::uint8_t* output) {
    const auto& table = bitonal_table();
    if (first_bit != 0) {
        const int lead = std::min(8 - first_bit, count);
        for (int i = 0; i < lead; ++i)
            std::memcpy(output + 4 * i, table[source[0]].data() + 4 * (first_bit + i), 4);
        output += 4 * lead;
        count -= lead;
        ++source;
    }
    const int whole = count / 8;
    for (int i = 0; i < whole; ++i)
        std::memcpy(output + 32 * i, table[source[i]].data(), 32);
    if (count % 8)
        std::memcpy(output + 32 * whole, table[source[whole]].data(), 4 * (count % 8));
}

void convert_true_color_run(const std::uint8_t* source, int count, bool grey,
                            std::uint8_t* output) {
    if (grey)
        convert_true_color_to_grey(source, count, output);
    else
        convert_true_color(source, count, output);
}

} // namespace

ROW_CONVERSION void fill_output_pixels(std::uint8_t* output, std::uint32_t pixel, int count) {
    const Four_Pixels four = {pixel, pixel, pixel, pixel};
    int i = 0;
    for (; i + 4 <= count; i += 4)
        std::memcpy(output + 4 * i, &four, sizeof four);
    for (; i < count; ++i)
        std::memcpy(output + 4 * i, &pixel, 4);
}

Band_Row_Converter::Band_Row_Converter(int bits_per_pixel, bool grey)
    : m_bits_per_pixel(bits_per_pixel), m_grey(grey) {
    if (bits_per_pixel != 8)
        return;
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(Band_Color_Table[i][0]),
                                       static_cast<std::uint8_t>(Band_Color_Table[i][1]),
                                       static_cast<std::uint8_t>(Band_Color_Table[i][2]), 0};
        std::memcpy(&m_colours[i], pixel, 4);
    }
}

// A run of one stored pixel is converted once and its output pixel repeated.
void Band_Row_Converter::convert(const Atil::RowSegment& run, std::uint8_t* output) const {
    if (!run.repeated) {
        convert_stored(run, output);
        return;
    }
    std::uint8_t converted[Pixel_Bytes];
    if (m_bits_per_pixel == 24)
        convert_true_color_run(run.bytes, 1, m_grey, converted);
    else if (m_bits_per_pixel == 8)
        std::memcpy(converted, &m_colours[run.bytes[0]], Pixel_Bytes);
    else
        return;
    std::uint32_t pixel;
    std::memcpy(&pixel, converted, Pixel_Bytes);
    fill_output_pixels(output, pixel, run.pixels);
}

void Band_Row_Converter::convert_stored(const Atil::RowSegment& run, std::uint8_t* output) const {
    switch (m_bits_per_pixel) {
    case 24:
        convert_true_color_run(run.bytes, run.pixels, m_grey, output);
        break;
    case 8:
        convert_indexed(m_colours, run.bytes, run.pixels, output);
        break;
    case 1:
        convert_bitonal(run.bytes, run.firstBit, run.pixels, output);
        break;
    }
}
