#include <algorithm>
#include <array>
#include <cstring>

#include "device/module_state.h"
#include "raster_buffer.h"

namespace {

constexpr std::uint8_t White[4] = {255, 255, 255, 0};

void write_white(std::uint8_t* output, int pixels) {
    for (int i = 0; i < pixels; ++i)
        std::memcpy(output + 4 * i, White, 4);
}

// True-colour pages store pure white and pure black exchanged, so that an untouched (zero) page
// reads back as white paper.
void convert_true_color(const std::uint8_t* source, int count, bool grey, std::uint8_t* output) {
    for (int i = 0; i < count; ++i, source += 4, output += 4) {
        int r = source[0], g = source[1], b = source[2];
        if ((r & g & b) == 255)
            r = g = b = 0;
        else if ((r | g | b) == 0)
            r = g = b = 255;
        else if (grey && !(r == g && g == b)) {
            int level = (30 * r + 59 * g + 11 * b) / 100;
            r = g = b = level > 255 ? 255 : level;
        }
        output[0] = static_cast<std::uint8_t>(r);
        output[1] = static_cast<std::uint8_t>(g);
        output[2] = static_cast<std::uint8_t>(b);
        output[3] = 0;
    }
}

void convert_indexed(const std::uint8_t* source, int count, std::uint8_t* output) {
    std::uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(Band_Color_Table[i][0]),
                                       static_cast<std::uint8_t>(Band_Color_Table[i][1]),
                                       static_cast<std::uint8_t>(Band_Color_Table[i][2]), 0};
        std::memcpy(&colours[i], pixel, 4);
    }
    for (int i = 0; i < count; ++i)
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

void convert_bitonal(const std::uint8_t* source, int count, std::uint8_t* output) {
    const auto& table = bitonal_table();
    const int whole = count / 8;
    for (int i = 0; i < whole; ++i)
        std::memcpy(output + 32 * i, table[source[i]].data(), 32);
    if (count % 8)
        std::memcpy(output + 32 * whole, table[source[whole]].data(), 4 * (count % 8));
}

} // namespace

bool raster_read_band_row(Atil::RegionReader& reader, Atil::DataBuffer& row, int bits_per_pixel,
                          bool grey, int count, std::uint8_t* output, int margin) {
    if (!reader.rowsLeft())
        return false;
    if (row.size() < reader.rowBytes() && !row.setSize(reader.rowBytes()))
        return false;
    if (!reader.readNextRow(row))
        return false;
    write_white(output, margin);
    // A row shorter than the requested count reads as white paper beyond its end.
    const int available = std::min(count, reader.size().width);
    std::uint8_t* pixels = output + 4 * margin;
    switch (bits_per_pixel) {
    case 24:
        convert_true_color(row.data(), available, grey, pixels);
        break;
    case 8:
        convert_indexed(row.data(), available, pixels);
        break;
    case 1:
        convert_bitonal(row.data(), available, pixels);
        break;
    default:
        break;
    }
    if (bits_per_pixel == 24 || bits_per_pixel == 8 || bits_per_pixel == 1)
        write_white(pixels + 4 * available, count - available);
    write_white(output + 4 * (margin + count), margin);
    return true;
}
