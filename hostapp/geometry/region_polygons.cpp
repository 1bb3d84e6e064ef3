#include "geometry/region_polygons.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <set>
#include <utility>

#include "geometry/pixel_rounding.h"

namespace {

using Whole = std::int64_t;

constexpr Whole Nowhere = std::numeric_limits<Whole>::max();
constexpr std::size_t None = std::numeric_limits<std::size_t>::max();
// How far apart, in units of the grid, two edges may be and still count as one line.
constexpr Whole Line_Tolerance = 2;

// Far beyond any page, and far enough inside the 32-bit range that the renderer's arithmetic on
// a corner cannot overflow.
constexpr double Coordinate_Limit = 1 << 28;

// Outline points are put on a grid of whole units, fractions of a pixel: every comparison of the
// sweep is then exact in 64-bit integers, so the result is the same whatever floating point the
// compiler picks (the x87 registers of a 32-bit build keep more bits than a double, and a sweep
// that compared places in them could find two edges in one order and their crossing in the
// other). The grid is centred on the outlines and as fine as their reach allows, up to 1024
// units a pixel: within 2^30 units of the centre, two places differ by less than 2^31 units and
// the product of two differences fits 62 bits.
class Grid {
public:
    explicit Grid(const std::vector<Plane_Path>& outlines) {
        Whole low_x = 0, high_x = 0, low_y = 0, high_y = 0;
        bool first = true;
        for (const Plane_Path& outline : outlines)
            for (const Plane_Point& p : outline) {
                const Whole x = nearest_pixel(p.x), y = nearest_pixel(p.y);
                low_x = first ? x : std::min(low_x, x), high_x = first ? x : std::max(high_x, x);
                low_y = first ? y : std::min(low_y, y), high_y = first ? y : std::max(high_y, y);
                first = false;
            }
        m_centre_x = low_x + (high_x - low_x) / 2;
        m_centre_y = low_y + (high_y - low_y) / 2;
        const Whole reach = std::max(high_x - m_centre_x, high_y - m_centre_y) + 2;
        while (m_units > 2 && reach * m_units > Limit)
            m_units /= 2;
    }

    Whole x(double v) const { return on_grid(v) - m_centre_x * m_units; }
    Whole y(double v) const { return on_grid(v) - m_centre_y * m_units; }

    LONG column(Whole whole, bool beyond) const {
        return pixel_of(whole + m_centre_x * m_units, beyond);
    }
    LONG row(Whole y) const { return pixel_of(y + m_centre_y * m_units, false); }

private:
    static constexpr Whole Limit = Whole{1} << 30;

    // The unit nearest to v that rounds to the same pixel as v does, so that a corner at an
    // outline point is the pixel it is without the grid.
    Whole on_grid(double v) const {
        const Whole pixel = nearest_pixel(v);
        const Whole half = m_units / 2;
        const Whole low = pixel * m_units - half + (pixel <= 0);
        const Whole high = pixel * m_units + half - (pixel >= 0);
        return std::clamp(static_cast<Whole>(std::llround(v * static_cast<double>(m_units))), low,
                          high);
    }

    // The pixel nearest to `units`, halves away from zero, as nearest_pixel rounds; exact.
    LONG pixel_of(Whole units, bool beyond) const {
        const Whole half = m_units / 2;
        if (units >= 0)
            return static_cast<LONG>((units + half) / m_units);
        // Below zero, what lies a little beyond a whole unit is a whole unit less away from zero.
        return static_cast<LONG>(-((-units - beyond + half) / m_units));
    }

    Whole m_units = 1024;
    Whole m_centre_x = 0, m_centre_y = 0;
};

// The outlines' finite points, held within the coordinate limit.
std::vector<Plane_Path> finite(const std::vector<Plane_Path>& outlines) {
    std::vector<Plane_Path> result;
    for (const Plane_Path& outline : outlines) {
        Plane_Path& kept = result.emplace_back();
        for (const Plane_Point& p : outline)
            if (std::isfinite(p.x) && std::isfinite(p.y))
                kept.push_back({std::clamp(p.x, -Coordinate_Limit, Coordinate_Limit),
                                std::clamp(p.y, -Coordinate_Limit, Coordinate_Limit)});
    }
    return result;
}

// An edge that is not along a row, from its lower end up, in grid units; `direction` +1 when
// the outline runs upwards along it.
struct Edge {
    Whole x0, y0, x1, y1;
    int direction;
};

// Where an edge is at a height: `whole` plus `rest` / `over` units, 0 <= rest < over.
struct Place {
    Whole whole, rest, over;
};

Place place_at(const Edge& e, Whole y) {
    const Whole over = e.y1 - e.y0;
    const Whole run = (e.x1 - e.x0) * (y - e.y0);
    Whole whole, rest;
    // The 64-bit division is a library call on this 32-bit build; the edges of a small area
    // divide in 32 bits.
    using Narrow = std::int32_t;
    if (run >= std::numeric_limits<Narrow>::min() && run <= std::numeric_limits<Narrow>::max() &&
        over <= std::numeric_limits<Narrow>::max()) {
        whole = static_cast<Narrow>(run) / static_cast<Narrow>(over);
        rest = static_cast<Narrow>(run) % static_cast<Narrow>(over);
    } else {
        whole = run / over;
        rest = run % over;
    }
    if (rest < 0) {
        --whole;
        rest += over;
    }
    return {e.x0 + whole, rest, over};
}

int compare(const Place& a, const Place& b) {
    if (a.whole != b.whole)
        return a.whole < b.whole ? -1 : 1;
    const Whole left = a.rest * b.over, right = b.rest * a.over;
    return (left > right) - (left < right);
}

// Which of two edges leans further right, going up.
int compare_slopes(const Edge& a, const Edge& b) {
    const Whole left = (a.x1 - a.x0) * (b.y1 - b.y0), right = (b.x1 - b.x0) * (a.y1 - a.y0);
    return (left > right) - (left < right);
}

double approximately(const Place& p) {
    return static_cast<double>(p.whole) + static_cast<double>(p.rest) / static_cast<double>(p.over);
}

// A filled stretch between the same two edges from the height where they began to bound it.
struct Trapezoid {
    std::size_t left, right;
    LONG bottom, left_bottom, right_bottom;
    bool open;
};

bool same_point(const HT_DCI_Point& a, const HT_DCI_Point& b) {
    return a.x == b.x && a.y == b.y;
}

void emit(const HT_DCI_Point (&corners)[4], std::vector<std::vector<HT_DCI_Point>>& out) {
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

// Two neighbouring edges that change places at a height, if they are still neighbours then.
struct Crossing {
    Whole at;
    std::size_t left, right;

    bool operator<(const Crossing& other) const {
        return at != other.at ? at < other.at : left < other.left;
    }
};

class Region_Sweep {
public:
    Region_Sweep(const std::vector<Plane_Path>& outlines, Fill_Rule rule)
        : m_rule(rule), m_grid(outlines), m_order(Before{this}), m_bounds(Before{this}) {
        std::size_t points = 0;
        for (const Plane_Path& outline : outlines)
            points += outline.size();
        m_edges.reserve(points);
        for (const Plane_Path& outline : outlines)
            add_outline(outline);
        m_slot.resize(m_edges.size());
        m_bound_slot.resize(m_edges.size());
        m_crossing_of.resize(m_edges.size());
        m_places.resize(m_edges.size(), {Nowhere, Place{}});
        m_state.resize(m_edges.size());
        m_starts.resize(m_edges.size());
        std::iota(m_starts.begin(), m_starts.end(), std::size_t{0});
        m_ends = m_starts;
        std::sort(m_starts.begin(), m_starts.end(),
                  [&](std::size_t a, std::size_t b) { return m_edges[a].y0 < m_edges[b].y0; });
        std::sort(m_ends.begin(), m_ends.end(),
                  [&](std::size_t a, std::size_t b) { return m_edges[a].y1 < m_edges[b].y1; });
    }

    std::vector<std::vector<HT_DCI_Point>> run() {
        for (Whole y = next_height(); y != Nowhere; y = next_height()) {
            // Each height is above the last one; a sweep that stayed at one would never end.
            if (y <= m_height && m_started)
                throw Region_Error("the sweep of a filled area came back to a height it passed");
            m_started = true;
            m_height = y;
            pass();
        }
        return std::move(m_polygons);
    }

private:
    // The order of the edges along the sweep's line, just above it: by place, then by slope;
    // edges along one line by their number.
    struct Before {
        const Region_Sweep* sweep;
        bool operator()(std::size_t a, std::size_t b) const { return sweep->before(a, b); }
    };
    using Order = std::set<std::size_t, Before>;

    // What the sweep knows of an active edge: the winding number just right of it, whether it
    // bounds the filled region there (the first of edges along one line stands for them all),
    // and the trapezoids it is the left or right side of.
    struct State {
        bool active = false;
        int winding = 0;
        bool bound = false;
        bool opens = false;
        std::size_t left_of = None;
        std::size_t right_of = None;
        bool touched = false;
        bool crossing = false;
    };

    bool before(std::size_t a, std::size_t b) const {
        if (a == b)
            return false;
        const int by_place = compare(place(a), place(b));
        if (by_place != 0)
            return by_place < 0;
        const int by_slope = compare_slopes(m_edges[a], m_edges[b]);
        if (by_slope != 0)
            return by_slope < 0;
        return a < b;
    }

    // The tree asks for the same edges' places many times at one height.
    Place place(std::size_t e) const {
        auto& [height, known] = m_places[e];
        if (height != m_height) {
            height = m_height;
            known = place_at(m_edges[e], m_height);
        }
        return known;
    }

    LONG column(const Place& p) const { return m_grid.column(p.whole, p.rest > 0); }

    // Neighbours within two units of each other wherever both are: points put on the grid each
    // move by up to a unit, so outlines that share a side (a point of one on the other's edge)
    // may no longer share it exactly; taken apart, their polygons would meet along a slanted
    // side. Depends only on the two edges, so that the runs of them along one line change only
    // where their order does.
    bool along_one_line(std::size_t a, std::size_t b) const {
        const auto close = [](Place left, Place right) {
            if (compare(right, left) < 0)
                std::swap(left, right);
            left.whole += Line_Tolerance;
            return compare(left, right) >= 0;
        };
        // Edges close together at both ends of their common height are close at the sweep's,
        // which is between them: most neighbours are told apart there, by places already known.
        if (!close(place(a), place(b)))
            return false;
        const Edge& p = m_edges[a];
        const Edge& q = m_edges[b];
        for (const Whole y : {std::max(p.y0, q.y0), std::min(p.y1, q.y1)})
            if (!close(place_at(p, y), place_at(q, y)))
                return false;
        return true;
    }

    bool filled(int winding) const {
        return m_rule == Fill_Rule::nonzero ? winding != 0 : (winding & 1) != 0;
    }

    void add_outline(const Plane_Path& outline) {
        std::vector<std::pair<Whole, Whole>>& points = m_on_grid;
        points.clear();
        for (const Plane_Point& p : outline)
            points.emplace_back(m_grid.x(p.x), m_grid.y(p.y));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [ax, ay] = points[i];
            const auto [bx, by] = points[i + 1 < points.size() ? i + 1 : 0];
            if (ay < by)
                m_edges.push_back(Edge{ax, ay, bx, by, 1});
            else if (ay > by)
                m_edges.push_back(Edge{bx, by, ax, ay, -1});
        }
    }

    Whole next_height() const {
        Whole y = Nowhere;
        if (m_next_start < m_starts.size())
            y = std::min(y, m_edges[m_starts[m_next_start]].y0);
        if (m_next_end < m_ends.size())
            y = std::min(y, m_edges[m_ends[m_next_end]].y1);
        if (!m_crossings.empty())
            y = std::min(y, m_crossings.begin()->at);
        return y;
    }

    // Everything that happens at the sweep's height: edges end, neighbours change places, edges
    // begin; then the windings and trapezoids where anything changed.
    void pass() {
        for (; m_next_end < m_ends.size() && m_edges[m_ends[m_next_end]].y1 == m_height;
             ++m_next_end)
            remove(m_ends[m_next_end]);
        while (!m_crossings.empty() && m_crossings.begin()->at == m_height) {
            const std::size_t left = m_crossings.begin()->left;
            unschedule(left);
            m_unsorted.push_back(left);
        }
        sort_neighbours();
        for (; m_next_start < m_starts.size() && m_edges[m_starts[m_next_start]].y0 == m_height;
             ++m_next_start)
            insert(m_starts[m_next_start]);
        update_regions();
        for (std::size_t e : m_touched)
            if (m_state[e].active) {
                const Order::iterator at = m_slot[e];
                if (at != m_order.begin())
                    schedule(*std::prev(at), e);
                if (std::next(at) != m_order.end())
                    schedule(e, *std::next(at));
            }
        for (std::size_t e : m_touched)
            m_state[e].touched = false;
        m_touched.clear();
    }

    void touch(std::size_t e) {
        if (!m_state[e].touched) {
            m_state[e].touched = true;
            m_touched.push_back(e);
        }
    }

    void remove(std::size_t e) {
        const Order::iterator at = m_slot[e];
        if (at != m_order.begin()) {
            touch(*std::prev(at));
            m_unsorted.push_back(*std::prev(at));
        }
        if (std::next(at) != m_order.end())
            touch(*std::next(at));
        unbound(e);
        unschedule(e);
        reconsider(e);
        m_order.erase(at);
        m_state[e].active = false;
    }

    void insert(std::size_t e) {
        m_state[e].active = true;
        m_slot[e] = m_order.insert(e).first;
        touch(e);
    }

    // Neighbours out of order at this height (they crossed below it, or came together when an
    // edge between them ended) change places until every neighbour is in order, and so every
    // edge: each exchange puts one pair in order for good.
    void sort_neighbours() {
        while (!m_unsorted.empty()) {
            const std::size_t e = m_unsorted.back();
            m_unsorted.pop_back();
            if (!m_state[e].active)
                continue;
            const Order::iterator at = m_slot[e];
            const Order::iterator next = std::next(at);
            if (next == m_order.end() || before(*at, *next))
                continue;
            const std::size_t right = *next;
            // The positions keep their place in the tree; the edges in them change.
            const_cast<std::size_t&>(*at) = right;
            const_cast<std::size_t&>(*next) = e;
            m_slot[right] = at;
            m_slot[e] = next;
            // Two bounds next to each other are next to each other among the bounds too; one
            // bound passing an edge that is none keeps its place among them.
            if (m_state[e].bound && m_state[right].bound) {
                const Order::iterator left_bound = m_bound_slot[e];
                const Order::iterator right_bound = m_bound_slot[right];
                const_cast<std::size_t&>(*left_bound) = right;
                const_cast<std::size_t&>(*right_bound) = e;
                m_bound_slot[right] = left_bound;
                m_bound_slot[e] = right_bound;
            }
            for (std::size_t moved : {e, right}) {
                touch(moved);
                reconsider(moved);
            }
            if (at != m_order.begin())
                m_unsorted.push_back(*std::prev(at));
            m_unsorted.push_back(e);
        }
    }

    // The first height above this one where the two neighbours are in the other order, if they
    // are before either ends.
    void schedule(std::size_t left, std::size_t right) {
        unschedule(left);
        const Edge& a = m_edges[left];
        const Edge& b = m_edges[right];
        if (compare_slopes(a, b) <= 0)
            return;
        const Whole lowest = m_height + 1, highest = std::min(a.y1, b.y1) - 1;
        const auto apart = [&](Whole y) { return compare(place_at(a, y), place_at(b, y)) < 0; };
        if (lowest > highest || apart(highest))
            return;
        // Where they meet by floating point, only to start the search near the answer: the
        // answer itself is the lowest height where they are not apart, found exactly.
        Whole low = m_height, high = highest;
        const double gap =
            approximately(place_at(b, m_height)) - approximately(place_at(a, m_height));
        const double closing = static_cast<double>(a.x1 - a.x0) / static_cast<double>(a.y1 - a.y0) -
                               static_cast<double>(b.x1 - b.x0) / static_cast<double>(b.y1 - b.y0);
        const double guess = static_cast<double>(m_height) + std::ceil(gap / closing);
        if (std::isfinite(guess) && guess > static_cast<double>(lowest) &&
            guess < static_cast<double>(highest)) {
            const Whole near = static_cast<Whole>(guess);
            for (Whole y : {near, near - 1, near + 1})
                if (y > low && y < high)
                    (apart(y) ? low : high) = y;
        }
        while (high - low > 1) {
            const Whole middle = low + (high - low) / 2;
            (apart(middle) ? low : high) = middle;
        }
        m_crossing_of[left] = m_crossings.insert(Crossing{high, left, right}).first;
        m_state[left].crossing = true;
    }

    void unschedule(std::size_t left) {
        if (m_state[left].crossing) {
            m_crossings.erase(m_crossing_of[left]);
            m_state[left].crossing = false;
        }
    }

    void unbound(std::size_t e) {
        State& s = m_state[e];
        if (s.bound) {
            m_bounds.erase(m_bound_slot[e]);
            s.bound = false;
            reconsider(e);
        }
    }

    void reconsider(std::size_t e) {
        for (std::size_t t : {m_state[e].left_of, m_state[e].right_of})
            if (t != None)
                m_reconsidered.push_back(t);
    }

    // The windings and bounds of the stretches of edges around those this height changed, and
    // the trapezoids those bounds close and open.
    void update_regions() {
        std::vector<std::size_t>& changed = m_changed;
        changed.clear();
        for (std::size_t e : m_touched)
            if (m_state[e].active)
                changed.push_back(e);
        std::sort(changed.begin(), changed.end(),
                  [&](std::size_t a, std::size_t b) { return before(a, b); });
        std::vector<std::pair<std::size_t, std::size_t>>& pairs = m_pairs;
        pairs.clear();
        Order::iterator walked = m_order.begin();
        bool walked_any = false;
        for (std::size_t e : changed) {
            if (walked_any && (walked == m_order.end() || before(e, *walked)))
                continue;
            walked = walk_from(m_slot[e], pairs);
            walked_any = true;
        }
        for (const auto& [left, right] : pairs) {
            const std::size_t t = m_state[left].left_of;
            if (t != None && m_trapezoids[t].right == right)
                continue;
            for (std::size_t other : {t, m_state[right].right_of})
                if (other != None)
                    close(other);
            open(left, right);
        }
        for (std::size_t t : m_reconsidered)
            if (m_trapezoids[t].open && !still_bounds(m_trapezoids[t]))
                close(t);
        m_reconsidered.clear();
        // Closed ones are used again only once nothing of this height refers to them.
        m_free.insert(m_free.end(), m_closed.begin(), m_closed.end());
        m_closed.clear();
    }

    bool still_bounds(const Trapezoid& t) const {
        const State& l = m_state[t.left];
        if (!l.active || !l.bound || !l.opens)
            return false;
        const auto next = std::next(m_bound_slot[t.left]);
        return next != m_bounds.end() && *next == t.right;
    }

    // Walks the stretch of edges from `first` on until the windings agree with what they were
    // past every changed edge; returns the position after the last edge walked. The trapezoids
    // of the bounds walked, and of those on either side, are reconsidered; the filled stretches
    // between them are put into `pairs`.
    Order::iterator walk_from(Order::iterator first,
                              std::vector<std::pair<std::size_t, std::size_t>>& pairs) {
        while (first != m_order.begin() && along_one_line(*std::prev(first), *first))
            --first;
        int winding = first == m_order.begin() ? 0 : m_state[*std::prev(first)].winding;
        const auto anchor = m_bounds.lower_bound(*first);
        const std::size_t left_anchor = anchor == m_bounds.begin() ? None : *std::prev(anchor);
        Order::iterator at = first;
        std::size_t last = *first;
        while (at != m_order.end()) {
            const int below = winding;
            bool changed = false, agreed = true;
            const Order::iterator group = at;
            for (; at != m_order.end() && (at == group || along_one_line(*std::prev(at), *at));
                 ++at) {
                State& s = m_state[*at];
                winding += m_edges[*at].direction;
                changed = changed || s.touched;
                agreed = s.winding == winding;
                s.winding = winding;
                if (at != group)
                    unbound(*at);
                last = *at;
            }
            const bool bound = filled(below) != filled(winding);
            State& g = m_state[*group];
            if (g.bound && (!bound || g.opens != filled(winding)))
                unbound(*group);
            if (bound && !g.bound) {
                g.bound = true;
                g.opens = filled(winding);
                m_bound_slot[*group] = m_bounds.insert(*group).first;
                reconsider(*group);
            }
            if (!changed && agreed)
                break;
        }
        // The filled stretches from the bound before the walk to the one after it.
        auto from = left_anchor == None ? m_bounds.begin() : m_bound_slot[left_anchor];
        if (left_anchor != None)
            reconsider(left_anchor);
        const auto after = m_bounds.upper_bound(last);
        if (after != m_bounds.end())
            reconsider(*after);
        for (auto b = from; b != after; ++b) {
            const auto next = std::next(b);
            if (m_state[*b].opens && next != m_bounds.end())
                pairs.emplace_back(*b, *next);
        }
        return at;
    }

    void open(std::size_t left, std::size_t right) {
        const Trapezoid opened{
            left, right, m_grid.row(m_height), column(place(left)), column(place(right)), true};
        std::size_t t = m_trapezoids.size();
        if (m_free.empty()) {
            m_trapezoids.push_back(opened);
        } else {
            t = m_free.back();
            m_free.pop_back();
            m_trapezoids[t] = opened;
        }
        m_state[left].left_of = t;
        m_state[right].right_of = t;
    }

    void close(std::size_t t) {
        Trapezoid& z = m_trapezoids[t];
        z.open = false;
        m_closed.push_back(t);
        if (m_state[z.left].left_of == t)
            m_state[z.left].left_of = None;
        if (m_state[z.right].right_of == t)
            m_state[z.right].right_of = None;
        const LONG top = m_grid.row(m_height);
        if (top == z.bottom)
            return;
        LONG left_top = column(place(z.left)), right_top = column(place(z.right));
        // Sides that crossed within the last unit of height meet between their places.
        if (left_top > right_top)
            left_top = right_top = left_top + (right_top - left_top) / 2;
        emit({{z.left_bottom, z.bottom, 0},
              {z.right_bottom, z.bottom, 0},
              {right_top, top, 0},
              {left_top, top, 0}},
             m_polygons);
    }

    Fill_Rule m_rule;
    Grid m_grid;
    std::vector<Edge> m_edges;
    // The points of the outline being added, on the grid.
    std::vector<std::pair<Whole, Whole>> m_on_grid;
    std::vector<std::size_t> m_starts, m_ends;
    std::size_t m_next_start = 0, m_next_end = 0;
    // At most one for each edge, with its right neighbour.
    std::set<Crossing> m_crossings;
    std::vector<std::set<Crossing>::iterator> m_crossing_of;
    Whole m_height = 0;
    bool m_started = false;
    Order m_order;
    Order m_bounds;
    std::vector<Order::iterator> m_slot, m_bound_slot;
    std::vector<State> m_state;
    mutable std::vector<std::pair<Whole, Place>> m_places;
    std::vector<std::size_t> m_touched, m_unsorted, m_reconsidered;
    // Of one height, kept from one to the next so that their room is taken once.
    std::vector<std::size_t> m_changed;
    std::vector<std::pair<std::size_t, std::size_t>> m_pairs;
    std::vector<Trapezoid> m_trapezoids;
    std::vector<std::size_t> m_closed, m_free;
    std::vector<std::vector<HT_DCI_Point>> m_polygons;
};

} // namespace

std::vector<std::vector<HT_DCI_Point>> region_polygons(const std::vector<Plane_Path>& outlines,
                                                       Fill_Rule rule) {
    return Region_Sweep(finite(outlines), rule).run();
}
