/*
 * Lays each pixel over white by its alpha, passes its three colour channels through one table
 * built once per image from contrast, brightness and fade, and leaves it opaque.
 */
#include "dxf/dxf_image_colors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double Full = 255;

std::array<BYTE, 256> channel_table(const Dxf_Image& adjustment) {
    const double contrast = std::clamp(adjustment.contrast, 0, 100) / 50.0;
    const double brightness = (std::clamp(adjustment.brightness, 0, 100) - 50) / 50.0 * Full;
    const double fade = std::clamp(adjustment.fade, 0, 100) / 100.0;
    std::array<BYTE, 256> table{};
    for (int c = 0; c < 256; ++c) {
        // With contrast 75, brightness 50 and fade 20, a channel of 200 becomes (200 - 127.5) *
        // 1.5 + 127.5 = 236.25; the fade then adds a fifth of the remaining 18.75, giving 240.
        double value = (c - Full / 2) * contrast + Full / 2 + brightness;
        value = std::clamp(value, 0.0, Full);
        value += (Full - value) * fade;
        table[static_cast<std::size_t>(c)] = static_cast<BYTE>(std::lround(value));
    }
    return table;
}

} // namespace

void adjust_image_colors(HT_Pixel_Image& image, const Dxf_Image& adjustment) {
    const std::array<BYTE, 256> table = channel_table(adjustment);
    for (std::size_t at = 0; at + 3 < image.pixels.size(); at += 4) {
        BYTE* pixel = &image.pixels[at];
        const int alpha = pixel[3];
        for (int channel = 0; channel < 3; ++channel) {
            // Adding 127 rounds the division to the nearest; the result stays within 0 to 255, so
            // it can index the table.
            const int over_paper = (pixel[channel] * alpha + 255 * (255 - alpha) + 127) / 255;
            pixel[channel] = table[static_cast<std::size_t>(over_paper)];
        }
        pixel[3] = 0xFF;
    }
}
