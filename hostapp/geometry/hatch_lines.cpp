#include "geometry/hatch_lines.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

bool finite_point(Plane_Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool consistent(const Hatch_Line_Family& family) {
    return std::isfinite(family.angle) && finite_point(family.base) && finite_point(family.offset);
}

// Where a family's lines cross the loops: line k of the family is the set of points p with
// across(p) = first + k * spacing; along it, a point's place is along(p).
class Family_Crossings {
public:
    Family_Crossings(const Hatch_Line_Family& family)
        : m_direction{std::cos(family.angle), std::sin(family.angle)}, m_first(across(family.base)),
          m_spacing(across(family.offset)), m_first_along(along(family.base)),
          m_shift_along(along(family.offset)) {}

    bool spaced() const { return std::isfinite(m_spacing) && std::fabs(m_spacing) > 0; }

    // Adds the places along each line where an edge crosses it. An edge counts at a line it
    // starts on but not at one it ends on, so a vertex on a line is crossed once or not at all,
    // as the even-odd rule needs. False once there are more than Max_Hatch_Crossings.
    bool add_edge(Plane_Point from, Plane_Point to, std::size_t& count) {
        const double s_from = across(from), s_to = across(to);
        if (s_from == s_to)
            return true;
        const double low = std::min(s_from, s_to), high = std::max(s_from, s_to);
        // Lines with low <= first + k * spacing < high.
        const double spacing = std::fabs(m_spacing);
        const double k_low = std::ceil((low - m_first) / spacing);
        const double k_high = std::ceil((high - m_first) / spacing) - 1;
        // Line numbers beyond this lose their unit steps in a double anyway.
        constexpr double Farthest_Line = 0x1p52;
        if (!(k_high - k_low < static_cast<double>(Max_Hatch_Crossings)) ||
            !(std::fabs(k_low) < Farthest_Line && std::fabs(k_high) < Farthest_Line))
            return false;
        const double a_from = along(from), a_to = along(to);
        for (double k = k_low; k <= k_high; ++k) {
            const double s = m_first + k * spacing;
            if (s < low || s >= high)
                continue;
            const double t = (s - s_from) / (s_to - s_from);
            m_crossings[static_cast<long long>(k)].push_back(a_from + t * (a_to - a_from));
            if (++count > Max_Hatch_Crossings)
                return false;
        }
        return true;
    }

    // Line k's pieces inside, dashed from the point where the family puts that line's start.
    bool add_segments(const Dash_Pattern& dashes, std::vector<Plane_Segment>& segments) {
        const double spacing = std::fabs(m_spacing);
        const double sign = m_spacing < 0 ? -1 : 1;
        for (auto& [k, places] : m_crossings) {
            std::sort(places.begin(), places.end());
            const double s = m_first + static_cast<double>(k) * spacing;
            // Copy k of the base point, in the family's own numbering of copies.
            const double origin = m_first_along + static_cast<double>(k) * sign * m_shift_along;
            for (std::size_t i = 0; i + 1 < places.size(); i += 2) {
                if (!add_inside(s, places[i], places[i + 1], origin, dashes, segments))
                    return false;
            }
        }
        return true;
    }

private:
    double across(Plane_Point p) const { return -m_direction.y * p.x + m_direction.x * p.y; }
    double along(Plane_Point p) const { return m_direction.x * p.x + m_direction.y * p.y; }

    Plane_Point at(double s, double a) const {
        return {m_direction.x * a - m_direction.y * s, m_direction.y * a + m_direction.x * s};
    }

    bool add_inside(double s, double from, double to, double origin, const Dash_Pattern& dashes,
                    std::vector<Plane_Segment>& segments) const {
        // Where a line only touches a corner, it goes in and out at one place.
        if (!(from < to))
            return true;
        if (!dashes.drawable()) {
            segments.push_back({at(s, from), at(s, to)});
            return segments.size() <= Max_Hatch_Segments;
        }
        const double period = dashes.period();
        // The repetition of the pattern that holds `from`, then element by element to `to`.
        const double first = origin + std::floor((from - origin) / period) * period;
        if ((to - first) / period * static_cast<double>(dashes.elements.size()) >
            static_cast<double>(Max_Hatch_Segments))
            return false;
        for (double start = first; start < to; start += period) {
            double place = start;
            for (double element : dashes.elements) {
                const double end = place + std::fabs(element);
                if (element >= 0) {
                    const double a = std::max(place, from), b = std::min(end, to);
                    if (element == 0 ? place >= from && place <= to : a < b)
                        segments.push_back(
                            {at(s, element == 0 ? place : a), at(s, element == 0 ? place : b)});
                }
                place = end;
            }
            if (segments.size() > Max_Hatch_Segments)
                return false;
        }
        return true;
    }

    Plane_Point m_direction;
    double m_first, m_spacing, m_first_along, m_shift_along;
    std::map<long long, std::vector<double>> m_crossings;
};

} // namespace

Hatch_Lines hatch_lines(const std::vector<Plane_Path>& loops,
                        const std::vector<Hatch_Line_Family>& pattern) {
    for (const Plane_Path& loop : loops)
        if (!std::all_of(loop.begin(), loop.end(), finite_point))
            return {Hatch_Lines_Outcome::inconsistent, {}};
    Hatch_Lines result;
    std::size_t crossings = 0;
    for (const Hatch_Line_Family& family : pattern) {
        if (!consistent(family))
            return {Hatch_Lines_Outcome::inconsistent, {}};
        Family_Crossings lines(family);
        if (!lines.spaced())
            return {Hatch_Lines_Outcome::inconsistent, {}};
        for (const Plane_Path& loop : loops)
            for (std::size_t i = 0; i < loop.size(); ++i)
                if (!lines.add_edge(loop[i], loop[(i + 1) % loop.size()], crossings))
                    return {Hatch_Lines_Outcome::too_dense, {}};
        if (!lines.add_segments(family.dashes, result.segments))
            return {Hatch_Lines_Outcome::too_dense, {}};
    }
    return result;
}
