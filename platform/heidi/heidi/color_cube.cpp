/*
 * Describes a palette as evenly spaced red, green and blue levels and computes the colour at an
 * offset on demand, with no table stored. An invalid cube counts zero colours, so each offset into
 * it yields 0.
 */
#include <heidi/color_cube.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int Max_Levels = 256;
constexpr std::int64_t Max_Colors = 256;

bool level_ok(int levels) {
    return levels >= 2 && levels <= Max_Levels;
}

} // namespace

HT_Color_Cube::HT_Color_Cube(const HT_Int_RGB& levels, float factor, int first_entry)
    : m_levels(levels), m_factor(factor), m_first_entry(first_entry) {}

bool HT_Color_Cube::validate() const {
    if (!level_ok(m_levels.red) || !level_ok(m_levels.green) || !level_ok(m_levels.blue))
        return false;
    std::int64_t colors = std::int64_t{m_levels.red} * m_levels.green * m_levels.blue;
    return colors <= Max_Colors && std::isfinite(m_factor) && m_factor > 0.0f && m_first_entry >= 0;
}

int HT_Color_Cube::get_color_count() const {
    return validate() ? m_levels.red * m_levels.green * m_levels.blue : 0;
}

int HT_Color_Cube::level_value(int level, int levels) const {
    // A factor above 1 saturates at 255. Level 2 of 6 at factor 1 gives 255 * 2 / 5 = 102;
    // validate's minimum of two levels keeps the divisor above zero.
    double value = std::min(255.0, 255.0 * level / (levels - 1) * m_factor);
    return static_cast<int>(std::lround(value));
}

DWORD HT_Color_Cube::get_color(int offset) const {
    if (offset < 0 || offset >= get_color_count())
        return 0;
    // Blue varies fastest: in a 6x6x6 cube, offset 100 is blue 4, green 4, red 2.
    int blue = offset % m_levels.blue;
    int green = offset / m_levels.blue % m_levels.green;
    int red = offset / (m_levels.blue * m_levels.green);
    return 0xFF000000u | DWORD(level_value(red, m_levels.red)) << 16 |
           DWORD(level_value(green, m_levels.green)) << 8 | DWORD(level_value(blue, m_levels.blue));
}
