// A page row as the render module takes it: 4-byte pixels (red, green, blue, 0). Given to the
// page's row reader, which converts the rows below the one being read on its worker threads; it
// reads nothing but its own members and the run it is handed, so it may run on several at once.
#pragma once

#include <atil/row_converter.h>

#include <array>
#include <cstdint>

class Band_Row_Converter final : public Atil::RowConverter {
public:
    static constexpr int Pixel_Bytes = 4;

    // bits_per_pixel is 24 for a true-colour page (4 bytes stored per pixel), 8 for an indexed
    // page (through Band_Color_Table as it is now) or 1 for a bitonal page; `grey` turns
    // true-colour pixels grey. Any other pixel size converts nothing.
    Band_Row_Converter(int bits_per_pixel, bool grey);

    bool converts(int bits_per_pixel, bool grey) const {
        return bits_per_pixel == m_bits_per_pixel && grey == m_grey;
    }
    int outputPixelBytes() const override { return Pixel_Bytes; }
    void convert(const Atil::RowSegment& run, std::uint8_t* output) const override;

private:
    void convert_stored(const Atil::RowSegment& run, std::uint8_t* output) const;

    int m_bits_per_pixel;
    bool m_grey;
    // The output pixel of every colour index.
    std::array<std::uint32_t, 256> m_colours{};
};

// count copies of one output pixel (red in the low byte).
void fill_output_pixels(std::uint8_t* output, std::uint32_t pixel, int count);
