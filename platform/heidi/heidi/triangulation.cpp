/*
 * Cuts a polygon into triangles by clipping ears, corners whose triangle contains no other point
 * of the outline. Points that do not shape the outline are dropped first, and the rest are put in
 * counterclockwise order, on which the sign tests of the clipper depend. From n remaining points
 * come n - 2 triangles, even for an outline that crosses itself: when no ear is found, the rest is
 * split as a fan. Fewer than three remaining points give no triangles.
 */
#include <heidi/triangulation.h>

#include <algorithm>
#include <cstddef>

namespace {

// Twice the signed area of a, b, c: positive for a counterclockwise turn with y upwards, 0 on a
// straight line. For (0, 0), (4, 0), (4, 3) it is 12. Working in double avoids overflow in the
// 32-bit differences and products.
double cross(const HT_DCI_Point& a, const HT_DCI_Point& b, const HT_DCI_Point& c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

bool same_place(const HT_DCI_Point& a, const HT_DCI_Point& b) {
    return a.x == b.x && a.y == b.y;
}

// Repeated points and points on a straight run add nothing to the outline.
std::vector<HT_DCI_Point> essential_points(const std::vector<HT_DCI_Point>& polygon) {
    std::vector<HT_DCI_Point> points;
    for (const HT_DCI_Point& p : polygon)
        if (points.empty() || !same_place(points.back(), p))
            points.push_back(p);
    // An outline may repeat its first point at the end to close itself; the ring is closed
    // implicitly, so that copy goes.
    while (points.size() > 1 && same_place(points.front(), points.back()))
        points.pop_back();
    bool removed = true;
    // Removing a point gives its neighbours new neighbours, which may now be in line or at the
    // same place, so passes repeat until one removes nothing. This also picks up the point that
    // slides into position i after an erase and is passed over by ++i.
    while (removed && points.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const std::size_t n = points.size();
            if (cross(points[(i + n - 1) % n], points[i], points[(i + 1) % n]) == 0) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    return points;
}

double signed_area(const std::vector<HT_DCI_Point>& points) {
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const HT_DCI_Point& a = points[i];
        const HT_DCI_Point& b = points[(i + 1) % points.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice / 2;
}

bool in_triangle(const HT_DCI_Point& p, const HT_DCI_Point& a, const HT_DCI_Point& b,
                 const HT_DCI_Point& c) {
    // Holds for counterclockwise triangles only. Points on the border count as inside, so they
    // prevent an ear.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

class Ear_Clipper {
public:
    explicit Ear_Clipper(std::vector<HT_DCI_Point> points) : m_points(std::move(points)) {
        for (std::size_t i = 0; i < m_points.size(); ++i)
            m_ring.push_back(i);
    }

    std::vector<HT_Triangle> run() {
        std::size_t start = 0;
        while (m_ring.size() > 3) {
            const std::size_t ear = find_ear(start);
            if (ear == m_ring.size())
                break;
            m_triangles.push_back(corner(ear));
            m_ring.erase(m_ring.begin() + static_cast<std::ptrdiff_t>(ear));
            // Clipping changes the corners on either side of the ear, so the search resumes at the
            // one before it instead of at the beginning.
            start = ear == 0 ? 0 : ear - 1;
        }
        // Normally three points are left and this adds the last triangle. After a break it fans
        // out from the first point of the ring: 5 points left give 3 triangles.
        for (std::size_t i = 1; i + 1 < m_ring.size(); ++i)
            m_triangles.push_back(
                HT_Triangle{m_points[m_ring[0]], m_points[m_ring[i]], m_points[m_ring[i + 1]]});
        return std::move(m_triangles);
    }

private:
    HT_Triangle corner(std::size_t i) const {
        const std::size_t n = m_ring.size();
        return HT_Triangle{m_points[m_ring[(i + n - 1) % n]], m_points[m_ring[i]],
                           m_points[m_ring[(i + 1) % n]]};
    }

    bool is_ear(std::size_t i) const {
        const HT_Triangle t = corner(i);
        // Reflex and flat corners cannot be ears.
        if (cross(t[0], t[1], t[2]) <= 0)
            return false;
        for (std::size_t index : m_ring) {
            const HT_DCI_Point& p = m_points[index];
            // Compared by place, not by index: an outline that passes through the same place twice
            // has copies of a corner, which would otherwise count as inside and block the ear.
            if (same_place(p, t[0]) || same_place(p, t[1]) || same_place(p, t[2]))
                continue;
            if (in_triangle(p, t[0], t[1], t[2]))
                return false;
        }
        return true;
    }

    // The ring's size when there is no ear: the outline crosses itself.
    std::size_t find_ear(std::size_t start) const {
        const std::size_t n = m_ring.size();
        for (std::size_t step = 0; step < n; ++step) {
            const std::size_t i = (start + step) % n;
            if (is_ear(i))
                return i;
        }
        return n;
    }

    std::vector<HT_DCI_Point> m_points;
    std::vector<std::size_t> m_ring;
    std::vector<HT_Triangle> m_triangles;
};

} // namespace

std::vector<HT_Triangle> HT_Triangulate(const std::vector<HT_DCI_Point>& polygon) {
    std::vector<HT_DCI_Point> points = essential_points(polygon);
    if (points.size() < 3)
        return {};
    // A negative area means clockwise order, in which every convex corner would fail the test in
    // is_ear.
    if (signed_area(points) < 0)
        std::reverse(points.begin(), points.end());
    return Ear_Clipper(std::move(points)).run();
}
