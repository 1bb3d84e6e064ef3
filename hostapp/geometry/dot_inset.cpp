#include "geometry/dot_inset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "geometry/pixel_rounding.h"

namespace {

// A trapezoid's corners: x at the left and right of its bottom and top rows.
struct Corners {
    LONG bottom, top;
    LONG left_bottom, right_bottom, left_top, right_top;

    // Its sides' x at `row`, held at its corners beyond its rows.
    double left(double row) const { return side(left_bottom, left_top, row); }
    double right(double row) const { return side(right_bottom, right_top, row); }

private:
    double side(LONG at_bottom, LONG at_top, double row) const {
        const double share = std::clamp((row - bottom) / (top - bottom), 0.0, 1.0);
        return at_bottom + (at_top - at_bottom) * share;
    }
};

Corners corners_of(const std::vector<HT_DCI_Point>& points) {
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(),
                            [](const HT_DCI_Point& a, const HT_DCI_Point& b) { return a.y < b.y; });
    Corners c{low->y,
              high->y,
              std::numeric_limits<LONG>::max(),
              std::numeric_limits<LONG>::min(),
              std::numeric_limits<LONG>::max(),
              std::numeric_limits<LONG>::min()};
    for (const HT_DCI_Point& p : points) {
        if (p.y == c.bottom) {
            c.left_bottom = std::min(c.left_bottom, p.x);
            c.right_bottom = std::max(c.right_bottom, p.x);
        }
        if (p.y == c.top) {
            c.left_top = std::min(c.left_top, p.x);
            c.right_top = std::max(c.right_top, p.x);
        }
    }
    return c;
}

using Edge_Key = std::tuple<LONG, LONG, LONG>;

LONG floor_half(LONG twice) {
    return static_cast<LONG>(std::floor(twice / 2.0));
}

// The region's outline about the trapezoids: each one's sides, and those of the trapezoids that
// go on from its top and its bottom, corner to corner.
class Outline {
public:
    explicit Outline(const std::vector<std::vector<HT_DCI_Point>>& trapezoids) {
        for (const std::vector<HT_DCI_Point>& trapezoid : trapezoids)
            if (trapezoid.size() >= 3)
                m_corners.push_back(corners_of(trapezoid));
        // Sorted edges looked up by halving, the first trapezoid of an edge winning: a region
        // has many trapezoids, and a tree of them costs a node each.
        const auto edges = [&](auto edge_of) {
            std::vector<std::pair<Edge_Key, std::size_t>> sorted;
            sorted.reserve(m_corners.size());
            for (std::size_t t = 0; t < m_corners.size(); ++t)
                sorted.emplace_back(edge_of(m_corners[t]), t);
            std::sort(sorted.begin(), sorted.end());
            return sorted;
        };
        const auto by_bottom = edges([](const Corners& c) {
            return Edge_Key{c.bottom, c.left_bottom, c.right_bottom};
        });
        const auto by_top = edges([](const Corners& c) {
            return Edge_Key{c.top, c.left_top, c.right_top};
        });
        const auto found = [](const std::vector<std::pair<Edge_Key, std::size_t>>& sorted,
                              const Edge_Key& key) {
            const auto at =
                std::lower_bound(sorted.begin(), sorted.end(), std::pair{key, std::size_t{0}});
            return at == sorted.end() || at->first != key ? None : at->second;
        };
        m_above.reserve(m_corners.size());
        m_below.reserve(m_corners.size());
        for (const Corners& c : m_corners) {
            m_above.push_back(found(by_bottom, {c.top, c.left_top, c.right_top}));
            m_below.push_back(found(by_top, {c.bottom, c.left_bottom, c.right_bottom}));
        }
    }

    std::size_t size() const { return m_corners.size(); }
    const Corners& corners(std::size_t t) const { return m_corners[t]; }
    bool has_above(std::size_t t) const { return m_above[t] != None; }
    bool has_below(std::size_t t) const { return m_below[t] != None; }

    // The ends of the pixels of `row` of trapezoid t whose dot, reaching rows row - low to
    // row + high, stays inside the outline; rows past where the outline ends do not count.
    std::pair<double, double> kept(std::size_t t, LONG row, const Device_Dot& dot) const {
        double left = std::numeric_limits<double>::lowest();
        double right = std::numeric_limits<double>::max();
        // The sides are straight between whole rows: the rows reached are all there is to look at.
        for (LONG reached = row - dot.low; reached <= row + dot.high; ++reached) {
            std::size_t piece = t;
            while (reached > m_corners[piece].top && m_above[piece] != None)
                piece = m_above[piece];
            while (reached < m_corners[piece].bottom && m_below[piece] != None)
                piece = m_below[piece];
            const Corners& c = m_corners[piece];
            if (reached < c.bottom || reached > c.top)
                continue;
            left = std::max(left, c.left(reached));
            right = std::min(right, c.right(reached));
        }
        return {left + dot.low, right - dot.high};
    }

private:
    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    std::vector<Corners> m_corners;
    std::vector<std::size_t> m_above, m_below;
};

// The pixels kept from `left` to `right`; one in the middle where none is.
std::pair<LONG, LONG> kept_pixels(double left, double right) {
    if (left > right)
        left = right = (left + right) / 2;
    return {nearest_pixel(left), nearest_pixel(right)};
}

// The rows from `low` to `high` of what trapezoid t keeps, as a polygon, or a hairline where it
// keeps no width, handed to `take`.
void kept_between(const Outline& outline, std::size_t t, LONG low, LONG high, const Device_Dot& dot,
                  const Dot_Inset_Consumer& take) {
    const auto [left_low, right_low] = outline.kept(t, low, dot);
    const auto [lb, rb] = kept_pixels(left_low, right_low);
    if (low == high) {
        const HT_DCI_Point ends[] = {{lb, low, 0}, {rb, low, 0}};
        return take(Dot_Inset{ends, false});
    }
    const auto [left_high, right_high] = outline.kept(t, high, dot);
    const auto [lt, rt] = kept_pixels(left_high, right_high);
    if (lb == rb && lt == rt) {
        const HT_DCI_Point ends[] = {{lb, low, 0}, {lt, high, 0}};
        return take(Dot_Inset{ends, false});
    }
    std::array<HT_DCI_Point, 4> corners;
    std::size_t count = 0;
    for (const HT_DCI_Point& p : {HT_DCI_Point{lb, low, 0}, HT_DCI_Point{rb, low, 0},
                                  HT_DCI_Point{rt, high, 0}, HT_DCI_Point{lt, high, 0}})
        if (count == 0 || corners[count - 1].x != p.x || corners[count - 1].y != p.y)
            corners[count++] = p;
    take(Dot_Inset{{corners.data(), count}, true});
}

} // namespace

void dot_insets(const std::vector<std::vector<HT_DCI_Point>>& trapezoids, const Device_Dot& dot,
                const Dot_Inset_Consumer& take) {
    if (dot.single()) {
        for (const std::vector<HT_DCI_Point>& trapezoid : trapezoids)
            take(Dot_Inset{trapezoid, true});
        return;
    }
    const Outline outline(trapezoids);
    for (std::size_t t = 0; t < outline.size(); ++t) {
        const Corners& c = outline.corners(t);
        // Where the outline ends, the rows the dot would reach past it are left out.
        const LONG low = outline.has_below(t) ? c.bottom : c.bottom + dot.low;
        const LONG high = outline.has_above(t) ? c.top : c.top - dot.high;
        if (low > high) {
            // Fewer rows than the dot: one row of dots, as wide as the outline lets it.
            const LONG row = floor_half(c.bottom + c.top + dot.low - dot.high + 1);
            kept_between(outline, t, row, row, dot, take);
            continue;
        }
        // Rows near the ends reach the outline beyond them: each stretch of rows a shape of its
        // own, straight between its ends.
        std::array<LONG, 4> rows{low};
        std::size_t count = 1;
        for (const LONG row : {c.bottom + dot.low, c.top - dot.high})
            if (row > rows[count - 1] && row < high)
                rows[count++] = row;
        if (high > rows[count - 1])
            rows[count++] = high;
        if (count == 1)
            kept_between(outline, t, low, low, dot, take);
        for (std::size_t i = 0; i + 1 < count; ++i)
            kept_between(outline, t, rows[i], rows[i + 1], dot, take);
    }
}
