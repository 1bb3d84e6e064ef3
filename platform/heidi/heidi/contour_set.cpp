#include <heidi/contour_set.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// How far from the line through an edge a point may lie and still be on the edge, for an edge
// of the given length (the sum of its sides).
double edge_tolerance(double length) {
    return 1e-6 * std::max(1.0, length);
}

double edge_length(const HT_DC_Point& a, const HT_DC_Point& b) {
    return std::abs(static_cast<double>(b.x) - a.x) + std::abs(static_cast<double>(b.y) - a.y);
}

bool on_edge(double x, double y, const HT_DC_Point& a, const HT_DC_Point& b) {
    const double cross =
        (static_cast<double>(b.x) - a.x) * (y - a.y) - (static_cast<double>(b.y) - a.y) * (x - a.x);
    if (std::abs(cross) > edge_tolerance(edge_length(a, b)))
        return false;
    return x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
           y <= std::max(a.y, b.y);
}

// Where the edge from a to b crosses the row at y, when it does: an edge takes in its lower end
// and not its upper one, so that a vertex joining two edges counts once. An edge of endless
// points crosses nowhere a point could be compared with.
std::optional<double> crossing(double y, const HT_DC_Point& a, const HT_DC_Point& b) {
    if ((a.y > y) == (b.y > y))
        return std::nullopt;
    const double at =
        a.x + (y - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
    if (std::isnan(at))
        return std::nullopt;
    return at;
}

// The columns of the row at y outside which no point can be on the edge from a to b: the
// edge's own columns, narrowed for an edge that is not level to those near where it meets the
// row, with room to spare for the rounding of on_edge.
std::pair<double, double> edge_columns(double y, const HT_DC_Point& a, const HT_DC_Point& b) {
    double low = std::min(a.x, b.x), high = std::max(a.x, b.x);
    const double dy = static_cast<double>(b.y) - a.y;
    if (dy != 0) {
        const double meets = a.x + (y - a.y) * (static_cast<double>(b.x) - a.x) / dy;
        const double reach = edge_tolerance(edge_length(a, b)) / std::abs(dy) +
                             1e-9 * (1 + std::abs(a.x) + std::abs(b.x));
        low = std::max(low, meets - reach);
        high = std::min(high, meets + reach);
    }
    if (!(low <= high))
        return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    return {low, high};
}

// Rows kept for a region, counted in edges and crossings: a few megabytes.
constexpr std::size_t Max_Held = std::size_t{1} << 18;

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
    // A row at no height meets no edge; it is not kept, as no row would ever be found again.
    if (std::isnan(y))
        return false;
    const Row* row = m_rows.find(y);
    if (!row)
        row = &m_rows.keep(y, row_at(y));
    const double at = x;
    const auto after =
        std::upper_bound(row->touching.begin(), row->touching.end(), at,
                         [](double column, const Edge& edge) { return column < edge.low; });
    for (auto i = static_cast<std::size_t>(after - row->touching.begin());
         i-- > 0 && row->reach[i] >= at;) {
        const Edge& edge = row->touching[i];
        if (at <= edge.high && on_edge(at, y, edge.a, edge.b))
            return true;
    }
    const auto beyond = std::upper_bound(row->crossings.begin(), row->crossings.end(), at);
    return (row->crossings.end() - beyond) % 2 == 1;
}

HT_Contour_Set_Data::Row HT_Contour_Set_Data::row_at(float y) const {
    Row row;
    std::size_t first = 0;
    for (LONG length : m_lengths) {
        const std::size_t count = static_cast<std::size_t>(length);
        for (std::size_t i = 0; i < count; ++i) {
            const HT_DC_Point& a = m_points[first + i];
            const HT_DC_Point& b = m_points[first + (i + 1) % count];
            if (y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y)) {
                const auto [low, high] = edge_columns(y, a, b);
                row.touching.push_back({a, b, low, high});
            }
            if (const std::optional<double> at = crossing(y, a, b))
                row.crossings.push_back(*at);
        }
        first += count;
    }
    std::sort(row.touching.begin(), row.touching.end(),
              [](const Edge& left, const Edge& right) { return left.low < right.low; });
    double reach = -std::numeric_limits<double>::infinity();
    for (const Edge& edge : row.touching)
        row.reach.push_back(reach = std::max(reach, edge.high));
    std::sort(row.crossings.begin(), row.crossings.end());
    return row;
}

const HT_Contour_Set_Data::Row* HT_Contour_Set_Data::Row_Cache::find(float y) {
    if (m_last && y == m_last_y)
        return m_last;
    const auto found = m_rows.find(y);
    if (found == m_rows.end())
        return nullptr;
    m_last_y = y;
    m_last = &found->second;
    return m_last;
}

const HT_Contour_Set_Data::Row& HT_Contour_Set_Data::Row_Cache::keep(float y, Row row) {
    const std::size_t size = 1 + row.touching.size() + row.crossings.size();
    if (m_held + size > Max_Held)
        forget();
    m_held += size;
    m_last_y = y;
    m_last = &m_rows.emplace(y, std::move(row)).first->second;
    return *m_last;
}

void HT_Contour_Set_Data::Row_Cache::forget() {
    m_rows.clear();
    m_held = 0;
    m_last = nullptr;
}

LONG HT_Contour_Set_Data::get_clip_value_2() const {
    return static_cast<LONG>(reinterpret_cast<std::uintptr_t>(m_lengths.data()));
}
