#include "geometry/region_polygons.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>

#include "geometry/pixel_rounding.h"

namespace {

// Far beyond any page, and far enough inside the 32-bit range that the renderer's arithmetic on
// a corner cannot overflow.
constexpr double Coordinate_Limit = 1 << 30;

// An edge that is not along a row, from its lower end up; `direction` +1 when the outline runs
// upwards along it.
struct Edge {
    double x0, y0, x1, y1;
    int direction;

    double x_at(double y) const {
        if (y == y1)
            return x1;
        return x0 + (x1 - x0) * ((y - y0) / (y1 - y0));
    }
};

// An edge met by the current band, with its places on the band's lower and upper lines.
struct Active {
    std::size_t edge;
    double bottom;
    double top;
};

// Places this close are one place: what the arithmetic of two edges' places can differ by.
double slack(double x) {
    return 1e-9 + 1e-12 * std::abs(x);
}

bool same_place(const Active& a, const Active& b) {
    return std::abs(a.bottom - b.bottom) <= slack(a.bottom) &&
           std::abs(a.top - b.top) <= slack(a.top);
}

// A filled stretch of consecutive bands between the same two edges.
struct Trapezoid {
    double y_bottom, left_bottom, right_bottom;
    double y_top, left_top, right_top;
};

LONG pixel(double v) {
    return nearest_pixel(v);
}

bool same_point(const HT_DCI_Point& a, const HT_DCI_Point& b) {
    return a.x == b.x && a.y == b.y;
}

void emit(const Trapezoid& t, std::vector<std::vector<HT_DCI_Point>>& out) {
    const LONG bottom = pixel(t.y_bottom), top = pixel(t.y_top);
    if (bottom == top)
        return;
    const HT_DCI_Point corners[] = {{pixel(t.left_bottom), bottom, 0},
                                    {pixel(t.right_bottom), bottom, 0},
                                    {pixel(t.right_top), top, 0},
                                    {pixel(t.left_top), top, 0}};
    std::vector<HT_DCI_Point> polygon;
    polygon.reserve(std::size(corners));
    for (const HT_DCI_Point& c : corners)
        if (polygon.empty() || !same_point(polygon.back(), c))
            polygon.push_back(c);
    if (polygon.size() > 1 && same_point(polygon.front(), polygon.back()))
        polygon.pop_back();
    if (polygon.size() >= 3)
        out.push_back(std::move(polygon));
}

class Region_Sweep {
public:
    Region_Sweep(const std::vector<Plane_Path>& outlines, Fill_Rule rule) : m_rule(rule) {
        for (const Plane_Path& outline : outlines)
            add_outline(outline);
        std::sort(m_edges.begin(), m_edges.end(),
                  [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
        for (const Edge& e : m_edges) {
            m_rows.push_back(e.y0);
            m_rows.push_back(e.y1);
        }
        std::sort(m_rows.begin(), m_rows.end());
        m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());
    }

    std::vector<std::vector<HT_DCI_Point>> run() {
        std::size_t next_edge = 0;
        for (std::size_t row = 0; row + 1 < m_rows.size(); ++row) {
            double y = m_rows[row];
            std::erase_if(m_active, [&](const Active& a) { return m_edges[a.edge].y1 <= y; });
            for (; next_edge < m_edges.size() && m_edges[next_edge].y0 <= y; ++next_edge)
                m_active.push_back(Active{next_edge, m_edges[next_edge].x0, 0});
            while (y < m_rows[row + 1])
                y = band(y, m_rows[row + 1]);
        }
        close_all();
        return std::move(m_polygons);
    }

private:
    void add_outline(const Plane_Path& outline) {
        std::vector<Plane_Point> points;
        for (const Plane_Point& p : outline)
            if (std::isfinite(p.x) && std::isfinite(p.y))
                points.push_back({std::clamp(p.x, -Coordinate_Limit, Coordinate_Limit),
                                  std::clamp(p.y, -Coordinate_Limit, Coordinate_Limit)});
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Plane_Point a = points[i], b = points[i + 1 < points.size() ? i + 1 : 0];
            if (a.y < b.y)
                m_edges.push_back(Edge{a.x, a.y, b.x, b.y, 1});
            else if (a.y > b.y)
                m_edges.push_back(Edge{b.x, b.y, a.x, a.y, -1});
        }
    }

    // The band from y up to `ceiling` or to the first crossing below it; returns its top.
    double band(double y, double ceiling) {
        for (Active& a : m_active)
            a.top = m_edges[a.edge].x_at(ceiling);
        const auto [crossing, top] = order(y, ceiling);
        if (crossing < m_active.size()) {
            for (Active& a : m_active)
                a.top = m_edges[a.edge].x_at(top);
            Active& left = m_active[crossing];
            Active& right = m_active[crossing + 1];
            const double meeting = (left.top + right.top) / 2;
            left.top = meeting;
            right.top = meeting;
        }
        fill(y, top);
        for (Active& a : m_active)
            a.bottom = a.top;
        return top;
    }

    // Sorts the active edges along the band's lower line (ties by their upper places) and
    // returns the first of the neighbouring pair that crosses first within the band and the
    // height where it does, or the count of edges and `top` when none crosses. A pair that
    // would cross at the lower line itself is put in its order above instead.
    std::pair<std::size_t, double> order(double y, double top) {
        const auto by_place = [](const Active& a, const Active& b) {
            return a.bottom != b.bottom ? a.bottom < b.bottom : a.top < b.top;
        };
        for (std::size_t fixes = 0;; ++fixes) {
            std::sort(m_active.begin(), m_active.end(), by_place);
            std::pair<std::size_t, double> first{m_active.size(), top};
            bool fixed = false;
            for (std::size_t i = 0; i + 1 < m_active.size(); ++i) {
                Active& a = m_active[i];
                Active& b = m_active[i + 1];
                if (a.top - b.top <= slack(a.top))
                    continue;
                const double d0 = b.bottom - a.bottom, d1 = b.top - a.top;
                const double at = y + (top - y) * (d0 / (d0 - d1));
                if (!(at > y)) {
                    if (fixes <= m_active.size()) {
                        a.bottom = b.bottom;
                        fixed = true;
                    }
                } else if (at < first.second) {
                    first = {i, at};
                }
            }
            if (!fixed)
                return first;
        }
    }

    // The filled stretches of the band between y and top, continuing the trapezoids of the band
    // below where the same edges bound them.
    void fill(double y, double top) {
        std::map<std::pair<std::size_t, std::size_t>, Trapezoid> open;
        for (const auto& [left, right] : stretches()) {
            const Active& l = m_active[left];
            const Active& r = m_active[right];
            const std::pair key{l.edge, r.edge};
            Trapezoid t{y, l.bottom, r.bottom, top, l.top, r.top};
            if (const auto below = m_open.find(key); below != m_open.end()) {
                t.y_bottom = below->second.y_bottom;
                t.left_bottom = below->second.left_bottom;
                t.right_bottom = below->second.right_bottom;
                m_open.erase(below);
            }
            open[key] = t;
        }
        close_all();
        m_open = std::move(open);
    }

    // The first and last active edge of each filled stretch, by the fill rule; a stretch
    // starting where the last one ended is the last one going on.
    std::vector<std::pair<std::size_t, std::size_t>> stretches() const {
        std::vector<std::pair<std::size_t, std::size_t>> result;
        int winding = 0;
        std::size_t left = 0;
        for (std::size_t i = 0; i < m_active.size(); ++i) {
            const int before = winding;
            winding = m_rule == Fill_Rule::nonzero ? winding + m_edges[m_active[i].edge].direction
                                                   : winding ^ 1;
            if (before == 0 && winding != 0)
                left = i;
            else if (before != 0 && winding == 0) {
                if (!result.empty() && same_place(m_active[result.back().second], m_active[left]))
                    result.back().second = i;
                else
                    result.emplace_back(left, i);
            }
        }
        return result;
    }

    void close_all() {
        for (const auto& [key, t] : m_open)
            emit(t, m_polygons);
        m_open.clear();
    }

    Fill_Rule m_rule;
    std::vector<Edge> m_edges;
    std::vector<double> m_rows;
    std::vector<Active> m_active;
    std::map<std::pair<std::size_t, std::size_t>, Trapezoid> m_open;
    std::vector<std::vector<HT_DCI_Point>> m_polygons;
};

} // namespace

std::vector<std::vector<HT_DCI_Point>> region_polygons(const std::vector<Plane_Path>& outlines,
                                                       Fill_Rule rule) {
    return Region_Sweep(outlines, rule).run();
}
