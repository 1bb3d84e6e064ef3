// A set of renderer options: how the renderer lays out and colours what it hands a device. An
// option that was never given reads as its neutral value and can be filled from another set.
#pragma once

#include <heidi/geometry.h>
#include <heidi/palette.h>

#include <optional>

class HT_Renderer_Options {
public:
    // Bits per pixel of the renderer's own drawing buffer.
    void set_buffer_depth(int bits) { m_buffer_depth = bits; }
    // Width of a device pixel divided by its height.
    void set_pixel_aspect(double aspect) { m_pixel_aspect = aspect; }
    void set_window_origin(LONG x, LONG y) { m_window_origin = HT_Int_Point{x, y}; }
    void set_window_size(LONG width, LONG height) { m_window_size = HT_Int_Size{width, height}; }
    // 0 indexed, 1 true colour, 2 bitonal.
    void set_color_system(int system) { m_color_system = system; }
    void set_bitonal_format(int format) { m_bitonal_format = format; }
    // The renderer maps colours into this palette (the handle shares the device's body).
    void set_palette(const HT_Palette& palette) { m_palette = palette; }
    void set_pattern_scale(double scale) { m_pattern_scale = scale; }

    int get_buffer_depth() const { return m_buffer_depth.value_or(0); }
    double get_pixel_aspect() const { return m_pixel_aspect.value_or(1.0); }
    HT_Int_Point get_window_origin() const { return m_window_origin.value_or(HT_Int_Point{}); }
    HT_Int_Size get_window_size() const { return m_window_size.value_or(HT_Int_Size{}); }
    int get_color_system() const { return m_color_system.value_or(0); }
    int get_bitonal_format() const { return m_bitonal_format.value_or(0); }
    HT_Palette get_palette() const { return m_palette.value_or(HT_Palette()); }
    double get_pattern_scale() const { return m_pattern_scale.value_or(1.0); }

    // Every option this set was never given takes the value `other` holds for it.
    void fill_from(const HT_Renderer_Options& other);

private:
    std::optional<int> m_buffer_depth;
    std::optional<double> m_pixel_aspect;
    std::optional<HT_Int_Point> m_window_origin;
    std::optional<HT_Int_Size> m_window_size;
    std::optional<int> m_color_system;
    std::optional<int> m_bitonal_format;
    std::optional<HT_Palette> m_palette;
    std::optional<double> m_pattern_scale;
};
