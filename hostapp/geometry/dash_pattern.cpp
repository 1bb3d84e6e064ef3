#include "geometry/dash_pattern.h"

#include <algorithm>
#include <cmath>

double Dash_Pattern::period() const {
    double sum = 0;
    for (double element : elements)
        sum += std::fabs(element);
    return sum;
}

bool Dash_Pattern::drawable() const {
    const bool finite = std::all_of(elements.begin(), elements.end(),
                                    [](double element) { return std::isfinite(element); });
    const bool inks =
        std::any_of(elements.begin(), elements.end(), [](double element) { return element >= 0; });
    const double length = period();
    return finite && inks && std::isfinite(length) && length > 0;
}

namespace {

double length_of(const Plane_Path& path) {
    double length = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        length += std::hypot(path[i + 1].x - path[i].x, path[i + 1].y - path[i].y);
    return length;
}

// A walk along the path by distance from its start, vertex by vertex. Each segment's length is
// taken once, as the walk enters it: a dashed line asks for many points on one long segment.
class Path_Walk {
public:
    explicit Path_Walk(const Plane_Path& path) : m_path(path), m_length(segment_length(0)) {}

    // The point at `distance`, which never goes back; vertices passed on the way are appended to
    // `piece` when one is given.
    Plane_Point advance_to(double distance, Plane_Path* piece) {
        while (m_segment + 1 < m_path.size()) {
            const Plane_Point a = m_path[m_segment], b = m_path[m_segment + 1];
            if (distance <= m_start + m_length || m_segment + 2 == m_path.size()) {
                const double t =
                    m_length > 0 ? std::clamp((distance - m_start) / m_length, 0.0, 1.0) : 0.0;
                return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            }
            m_start += m_length;
            ++m_segment;
            m_length = segment_length(m_segment);
            const Plane_Point vertex = m_path[m_segment];
            if (piece && (piece->back().x != vertex.x || piece->back().y != vertex.y))
                piece->push_back(vertex);
        }
        return m_path.back();
    }

private:
    double segment_length(std::size_t segment) const {
        if (segment + 1 >= m_path.size())
            return 0;
        const Plane_Point a = m_path[segment], b = m_path[segment + 1];
        return std::hypot(b.x - a.x, b.y - a.y);
    }

    const Plane_Path& m_path;
    std::size_t m_segment = 0;
    double m_start = 0;
    // Of the segment the walk is on.
    double m_length;
};

// The pattern's element at `offset` into it and how much of that element is left.
std::pair<std::size_t, double> element_at(const Dash_Pattern& pattern, double offset) {
    for (std::size_t i = 0; i < pattern.elements.size(); ++i) {
        const double size = std::fabs(pattern.elements[i]);
        if (offset < size || (size == 0 && offset == 0))
            return {i, size - offset};
        offset -= size;
    }
    return {0, std::fabs(pattern.elements[0])};
}

} // namespace

std::vector<Plane_Path> dash_path(const Plane_Path& path, const Dash_Pattern& pattern,
                                  double phase) {
    if (path.size() < 2 || !pattern.drawable())
        return {path};
    const double length = length_of(path);
    const double period = pattern.period();
    if (!std::isfinite(length) || !std::isfinite(phase))
        return {path};
    const std::size_t inked_elements = static_cast<std::size_t>(std::count_if(
        pattern.elements.begin(), pattern.elements.end(), [](double e) { return e >= 0; }));
    if (length / period * static_cast<double>(inked_elements) >
        static_cast<double>(Max_Dash_Pieces) - 2.0 * static_cast<double>(inked_elements))
        return {path};

    std::vector<Plane_Path> pieces;
    Path_Walk walk(path);
    auto [element, left] =
        element_at(pattern, std::fmod(std::fmod(phase, period) + period, period));
    double at = 0;
    // Each turn takes the rest of one element; every period moves on by its size, so the count
    // of turns is bounded with the count of pieces.
    while (at < length) {
        const double size = pattern.elements[element];
        const double end = std::min(length, at + left);
        if (size > 0) {
            // Most dashes lie along one segment: two points.
            Plane_Path piece;
            piece.reserve(2);
            piece.push_back(walk.advance_to(at, nullptr));
            piece.push_back(walk.advance_to(end, &piece));
            pieces.push_back(std::move(piece));
        } else if (size == 0) {
            const Plane_Point dot = walk.advance_to(at, nullptr);
            pieces.push_back({dot, dot});
        } else {
            walk.advance_to(end, nullptr);
        }
        at = end;
        element = (element + 1) % pattern.elements.size();
        left = std::fabs(pattern.elements[element]);
    }
    return pieces;
}
