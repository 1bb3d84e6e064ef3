/*
 * Turns a polygon, or its outline drawn with a square pen, into runs of pixels clipped to a
 * window. Points are first mapped to s, the scan line, and t, the position along it, so the same
 * code serves rows and columns. Interior and outline both push raw runs through add, which clips
 * them but lets them overlap; take_runs then sorts and merges them and leaves the scan empty. Edge
 * crossings are stepped from one line to the next rather than computed afresh, so the fill has to
 * visit scan lines in increasing order.
 */
#include "polygon_scan.h"

#include <heidi/line_pixels.h>
#include <heidi/standard_fallbacks.h>

#include <algorithm>
#include <limits>

#include "exact_steps.h"

namespace {

// Clamps before narrowing, so that a window near the limits of LONG, once widened by the pen, does
// not wrap round.
LONG saturated(std::int64_t v) {
    return static_cast<LONG>(std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

// Where an edge crosses a scan line: whole + fraction, the fraction exact when it is 0.
struct Crossing {
    std::int64_t whole;
    long double fraction;
    bool on_pixel;
    int direction;

    // Crossings within one pixel may swap places: no pixel centre lies between them.
    bool operator<(const Crossing& other) const {
        return whole != other.whole ? whole < other.whole : fraction < other.fraction;
    }
};

// An edge that is not along a scan line, from its end with the lower s upwards, over the scan
// lines first ... last; the upper end's line belongs to the edges that go on from there.
class Edge {
public:
    // The offset starts at first rather than at s0, so an edge cut off by the window begins with
    // its crossing on the first line that is kept.
    Edge(std::int64_t first, std::int64_t last, std::int64_t s0, std::int64_t t0, std::int64_t ds,
         std::int64_t dt, int direction)
        : m_first(first), m_last(last), m_t0(t0), m_ds(ds), m_direction(direction),
          m_offset(first - s0, dt, 0, ds) {}

    bool crosses(std::int64_t s) const { return s >= m_first && s <= m_last; }
    // The crossing of the next scan line it crosses, lines taken in increasing order.
    Crossing next_crossing() {
        // Each call moves the edge on by one line. It must therefore be called exactly once for
        // every line that crosses accepts, or all later crossings of the edge shift.
        const Crossing c{m_t0 + m_offset.quotient(),
                         static_cast<long double>(m_offset.remainder()) / m_ds,
                         m_offset.remainder() == 0, m_direction};
        m_offset.step();
        return c;
    }

private:
    std::int64_t m_first;
    std::int64_t m_last;
    std::int64_t m_t0;
    std::int64_t m_ds;
    int m_direction;
    HT_Exact_Steps m_offset;
};

} // namespace

HT_Polygon_Scan::HT_Polygon_Scan(bool along_rows, const HT_Int_Rectangle& window)
    : m_along_rows(along_rows), m_window(window), m_s_low(along_rows ? window.bottom : window.left),
      m_s_high(along_rows ? window.top : window.right),
      m_t_low(along_rows ? window.left : window.bottom),
      m_t_high(along_rows ? window.right : window.top) {}

HT_Polygon_Scan::Scan_Point HT_Polygon_Scan::to_scan(const HT_DCI_Point& p) const {
    return m_along_rows ? Scan_Point{p.y, p.x} : Scan_Point{p.x, p.y};
}

void HT_Polygon_Scan::add(std::int64_t s, std::int64_t first, std::int64_t last) {
    if (s < m_s_low || s > m_s_high)
        return;
    // A run wholly beside the window ends up with first > last and is dropped, as are the empty
    // runs add_interior passes in.
    first = std::max(first, m_t_low);
    last = std::min(last, m_t_high);
    if (first <= last)
        m_runs.push_back(HT_Scan_Run{s, first, last});
}

void HT_Polygon_Scan::add_interior(const HT_DCI_Point* points, int count, int fill_rule) {
    std::vector<Edge> edges;
    std::int64_t low = std::numeric_limits<std::int64_t>::max();
    std::int64_t high = std::numeric_limits<std::int64_t>::min();
    for (int i = 0; i < count; ++i) {
        const Scan_Point a = to_scan(points[i]);
        // The modulo closes the outline. With a single point, b is a itself, and the point is
        // handled as an edge along the scan line.
        const Scan_Point b = to_scan(points[(i + 1) % count]);
        low = std::min(low, a.s);
        high = std::max(high, a.s);
        // The crossings leave out the upper ends of edges and the edges along a scan line: on
        // the outline all the same.
        add(a.s, a.t, a.t);
        if (a.s == b.s) {
            add(a.s, std::min(a.t, b.t), std::max(a.t, b.t));
            continue;
        }
        const Scan_Point& lower = a.s < b.s ? a : b;
        const Scan_Point& upper = a.s < b.s ? b : a;
        const std::int64_t first = std::max(lower.s, m_s_low);
        const std::int64_t last = std::min(upper.s - 1, m_s_high);
        if (first <= last)
            edges.emplace_back(first, last, lower.s, lower.t, upper.s - lower.s, upper.t - lower.t,
                               b.s > a.s ? 1 : -1);
    }
    // When the polygon misses the window, or count is 0, low ends up above high and no line is
    // scanned.
    low = std::max(low, m_s_low);
    high = std::min(high, m_s_high);
    std::vector<Crossing> crossings;
    for (std::int64_t s = low; s <= high; ++s) {
        crossings.clear();
        for (Edge& edge : edges)
            if (edge.crosses(s))
                crossings.push_back(edge.next_crossing());
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            // Nonzero adds up edge directions, any other rule toggles between 0 and 1. For two
            // nested squares drawn the same way round, the sums are 1, 2, 1, 0 and fill
            // everything; the toggle gives 1, 0, 1, 0 and leaves a hole.
            winding =
                fill_rule == HT_Fill_Nonzero ? winding + crossings[i].direction : (winding + 1) % 2;
            if (winding == 0)
                continue;
            // The start is rounded up to a pixel centre and the end down: crossings at 2.5 and
            // 6.25 give pixels 3 to 6. Crossings at 2.25 and 2.75 give 3 to 2, an empty run.
            const std::int64_t from = crossings[i].whole + (crossings[i].on_pixel ? 0 : 1);
            add(s, from, crossings[i + 1].whole);
        }
    }
}

void HT_Polygon_Scan::add_outline(const HT_DCI_Point* points, int count, int pen_width) {
    const std::int64_t pen = std::max(pen_width, 1);
    // An even pen has its extra pixel on the high side: width 4 covers centre - 1 to centre + 2,
    // width 3 covers centre - 1 to centre + 1.
    const std::int64_t before = (pen - 1) / 2;
    // Widened by the pen, because a line pixel outside the window can still have part of its pen
    // square inside.
    const HT_Int_Rectangle reach{saturated(m_window.left - pen), saturated(m_window.bottom - pen),
                                 saturated(m_window.right + pen), saturated(m_window.top + pen)};
    for (int i = 0; i < count; ++i) {
        const HT_DCI_Point& a = points[i];
        const HT_DCI_Point& b = points[(i + 1) % count];
        for (const HT_Int_Point& p :
             HT_Line_Pixels(HT_Int_Point{a.x, a.y}, HT_Int_Point{b.x, b.y}, reach)) {
            const Scan_Point centre = to_scan(HT_DCI_Point{p.x, p.y, 0});
            const std::int64_t first = centre.t - before;
            const std::int64_t end = std::min(centre.s - before + pen - 1, m_s_high);
            for (std::int64_t s = std::max(centre.s - before, m_s_low); s <= end; ++s)
                add(s, first, first + pen - 1);
        }
    }
}

std::vector<HT_Scan_Run> HT_Polygon_Scan::take_runs() {
    std::sort(m_runs.begin(), m_runs.end(), [](const HT_Scan_Run& a, const HT_Scan_Run& b) {
        return a.s != b.s ? a.s < b.s : a.first < b.first;
    });
    std::vector<HT_Scan_Run> merged;
    for (const HT_Scan_Run& run : m_runs) {
        // Touching runs are joined as well as overlapping ones: 3 to 5 and 6 to 9 become 3 to 9.
        // The max is needed because a run may lie wholly within the one before it, as 4 to 5
        // within 2 to 9.
        if (!merged.empty() && merged.back().s == run.s && run.first <= merged.back().last + 1)
            merged.back().last = std::max(merged.back().last, run.last);
        else
            merged.push_back(run);
    }
    m_runs.clear();
    return merged;
}
