/*
 * Builds plot style tables in memory for tests. ctb_text writes pens and line weights out as the
 * table's text, and ctb_file compresses that text with zlib and puts a header in front, so a test
 * can change the text between the two steps. object_pens and standard_weights supply ready-made
 * input for ctb_text.
 */
#include "support/ctb_file.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

namespace {

// Writes the lowest byte first on every machine: 0x01020304 becomes 04 03 02 01.
void append_little_endian(std::string& to, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        to.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

} // namespace

std::string ctb_text(const std::vector<Ctb_Pen>& pens, const std::vector<double>& weights) {
    std::string text = "description=\"\naci_table_available=TRUE\nscale_factor=1.0\n"
                       "apply_factor=FALSE\ncustom_lineweight_display_units=0\naci_table{\n";
    // Entries count from 0 but names from 1, so pens[0] is Color_1. Text values open with a quote
    // that is never closed.
    for (std::size_t i = 0; i < pens.size(); ++i)
        text += " " + std::to_string(i) + "=\"Color_" + std::to_string(i + 1) + "\n";
    text += "}\nplot_style{\n";
    for (std::size_t i = 0; i < pens.size(); ++i) {
        const std::string color = std::to_string(pens[i].color);
        text += " " + std::to_string(i) + "{\n  name=\"Color_" + std::to_string(i + 1) +
                "\n  localized_name=\"Color_" + std::to_string(i + 1) +
                "\n  description=\"\n  color=" + color + "\n";
        // A colour of -1 is written as it is, but without a mode_color line.
        if (pens[i].color != -1)
            text += "  mode_color=" + color + "\n";
        text += "  color_policy=1\n  physical_pen_number=0\n  virtual_pen_number=0\n  screen=" +
                std::to_string(pens[i].screen) +
                "\n  linepattern_size=0.5\n  linetype=31\n  adaptive_linetype=TRUE\n"
                "  lineweight=" +
                std::to_string(pens[i].lineweight) +
                "\n  fill_style=73\n  end_style=4\n  join_style=5\n }\n";
    }
    text += "}\ncustom_lineweight_table{\n";
    for (std::size_t i = 0; i < weights.size(); ++i) {
        char weight[32];
        std::snprintf(weight, sizeof weight, "%.2f", weights[i]);
        text += " " + std::to_string(i) + "=" + weight + "\n";
    }
    text += "}\n";
    // The closing NUL belongs to the text and counts in the size ctb_file records.
    text.push_back('\0');
    return text;
}

std::string ctb_file(const std::string& text) {
    // compressBound gives the worst case; compress then sets length to the bytes used, and the
    // resize trims the rest.
    uLongf length = compressBound(static_cast<uLong>(text.size()));
    std::string compressed(length, '\0');
    if (compress(reinterpret_cast<Bytef*>(compressed.data()), &length,
                 reinterpret_cast<const Bytef*>(text.data()),
                 static_cast<uLong>(text.size())) != Z_OK)
        throw std::runtime_error("zlib could not compress the table");
    compressed.resize(length);
    std::string file = "PIAFILEVERSION_2.0,CTBVER1,compress\r\npmzlibcodec";
    // The checksum covers the compressed bytes, not the text. The text's size and the compressed
    // size follow, four bytes each.
    append_little_endian(
        file, static_cast<std::uint32_t>(adler32(adler32(0, nullptr, 0),
                                                 reinterpret_cast<const Bytef*>(compressed.data()),
                                                 static_cast<uInt>(compressed.size()))));
    append_little_endian(file, static_cast<std::uint32_t>(text.size()));
    append_little_endian(file, static_cast<std::uint32_t>(compressed.size()));
    return file + compressed;
}

std::vector<Ctb_Pen> object_pens() {
    // Default pens for Color_1 to Color_255.
    return std::vector<Ctb_Pen>(255);
}

std::vector<double> standard_weights() {
    return {0.00, 0.05, 0.09, 0.10, 0.13, 0.15, 0.18, 0.20, 0.25, 0.30, 0.35, 0.40, 0.45, 0.50,
            0.53, 0.60, 0.65, 0.70, 0.80, 0.90, 1.00, 1.06, 1.20, 1.40, 1.58, 2.00, 2.11};
}
