#include <heidi/contour_set.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool on_edge(double x, double y, const HT_DC_Point& a, const HT_DC_Point& b) {
    const double cross =
        (static_cast<double>(b.x) - a.x) * (y - a.y) - (static_cast<double>(b.y) - a.y) * (x - a.x);
    const double length =
        std::abs(static_cast<double>(b.x) - a.x) + std::abs(static_cast<double>(b.y) - a.y);
    if (std::abs(cross) > 1e-6 * std::max(1.0, length))
        return false;
    return x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
           y <= std::max(a.y, b.y);
}

bool crosses_ray(double x, double y, const HT_DC_Point& a, const HT_DC_Point& b) {
    if ((a.y > y) == (b.y > y))
        return false;
    const double at =
        a.x + (y - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
    return at > x;
}

} // namespace

HT_Contour_Set_Data::HT_Contour_Set_Data(const std::vector<std::vector<HT_DC_Point>>& contours) {
    for (const auto& contour : contours) {
        if (contour.empty())
            continue;
        m_points.insert(m_points.end(), contour.begin(), contour.end());
        m_lengths.push_back(static_cast<LONG>(contour.size()));
    }
}

bool HT_Contour_Set_Data::point_inside(float x, float y, float) const {
    bool inside = false;
    std::size_t first = 0;
    for (LONG length : m_lengths) {
        const std::size_t count = static_cast<std::size_t>(length);
        for (std::size_t i = 0; i < count; ++i) {
            const HT_DC_Point& a = m_points[first + i];
            const HT_DC_Point& b = m_points[first + (i + 1) % count];
            if (on_edge(x, y, a, b))
                return true;
            if (crosses_ray(x, y, a, b))
                inside = !inside;
        }
        first += count;
    }
    return inside;
}

LONG HT_Contour_Set_Data::get_clip_value_2() const {
    return static_cast<LONG>(reinterpret_cast<std::uintptr_t>(m_lengths.data()));
}
