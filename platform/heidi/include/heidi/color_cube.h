// A colour cube: a regular grid of colours, levels per channel, that a palette installs as a
// block of consecutive entries.
#pragma once

#include <windows.h>

struct HT_Int_RGB {
    int red = 0;
    int green = 0;
    int blue = 0;

    constexpr HT_Int_RGB() = default;
    constexpr HT_Int_RGB(int r, int g, int b) : red(r), green(g), blue(b) {}
};

class HT_Color_Cube {
public:
    // `factor` scales every channel ramp (1.0: level 0 is 0, the last level 255); the cube goes
    // to the palette from entry `first_entry` on.
    HT_Color_Cube(const HT_Int_RGB& levels, float factor, int first_entry);

    // True when the cube can be built: 2 to 256 levels per channel, at most 256 colours in all,
    // a finite positive factor, a first entry of at least 0. Whether it fits a palette from its
    // first entry is the palette's question.
    bool validate() const;

    const HT_Int_RGB& get_levels() const { return m_levels; }
    float get_factor() const { return m_factor; }
    int get_first_entry() const { return m_first_entry; }
    // Number of colours (0 for a cube that does not validate).
    int get_color_count() const;
    // Colour of the cube's entry `offset` (0 .. count - 1) as 0xAARRGGBB, opaque. Blue varies
    // fastest, red slowest. 0 outside the cube.
    DWORD get_color(int offset) const;

private:
    int level_value(int level, int levels) const;

    HT_Int_RGB m_levels;
    float m_factor;
    int m_first_entry;
};
