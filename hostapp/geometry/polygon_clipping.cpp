/*
 * Cuts drawn paths and filled outlines down to a boundary polygon, working in plain doubles with
 * exact comparisons and no tolerance. Open paths go through clip_path, which splits each segment
 * where it meets the boundary and lets inside_polygon judge every stretch. Fills take two steps:
 * convex_pieces turns the boundary into convex polygons, and clip_outlines then cuts outlines to
 * one such polygon at a time. Both steps rest on the sign of cross, positive for a left turn with
 * y upwards. Nothing is kept between calls.
 */
#include "geometry/polygon_clipping.h"

#include <algorithm>
#include <cmath>

namespace {

double cross(Plane_Point o, Plane_Point a, Plane_Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Positive when the points run counter-clockwise with y upwards. For an empty polygon j wraps
// round, but the loop never runs and the area is 0.
double signed_area(const Plane_Path& polygon) {
    double area = 0;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        area += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
    return area / 2;
}

Plane_Point along(Plane_Point a, Plane_Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Where the segment from a to b crosses the line through c and d, as a fraction of a to b; none
// when they are parallel or the crossing lies outside either segment.
bool crossing(Plane_Point a, Plane_Point b, Plane_Point c, Plane_Point d, double& t) {
    const double denominator = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (denominator == 0)
        return false;
    t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / denominator;
    const double u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / denominator;
    // The ends of a to b are left out because clip_path already cuts at 0 and 1, while c and d
    // count, so that a crossing at a boundary corner is not missed. From (0,0) to (10,0) across
    // (4,-1) to (4,1), t is 8 / 20 = 0.4 and u is 0.5.
    return t > 0 && t < 1 && u >= 0 && u <= 1;
}

bool convex(const Plane_Path& polygon) {
    bool left = false, right = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const double turn =
            cross(polygon[i], polygon[(i + 1) % polygon.size()], polygon[(i + 2) % polygon.size()]);
        // Straight corners, with a turn of 0, set neither flag and so do not spoil convexity.
        left = left || turn > 0;
        right = right || turn < 0;
    }
    return !(left && right);
}

// The part of an outline on the left of the directed line from a to b.
Plane_Path clip_half_plane(const Plane_Path& outline, Plane_Point a, Plane_Point b) {
    Plane_Path kept;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Plane_Point p = outline[i], q = outline[(i + 1) % outline.size()];
        const double side_p = cross(a, b, p), side_q = cross(a, b, q);
        if (side_p >= 0)
            kept.push_back(p);
        // The two sides differ in sign here, so the divisor is never zero: distances of 3 and -1
        // put the new point at 3 / 4 of the way from p to q.
        if ((side_p >= 0) != (side_q >= 0))
            kept.push_back(along(p, q, side_p / (side_p - side_q)));
    }
    return kept;
}

} // namespace

bool inside_polygon(const Plane_Path& boundary, Plane_Point p) {
    bool in = false;
    for (std::size_t i = 0, j = boundary.size() - 1; i < boundary.size(); j = i++) {
        const Plane_Point a = boundary[i], b = boundary[j];
        // Counts the edges crossed by a ray to the right. Taking one end as above and the other as
        // not above counts a shared corner once, and skips level edges before the division by
        // their zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

std::vector<Plane_Path> clip_path(const Plane_Path& path, const Plane_Path& boundary) {
    std::vector<Plane_Path> pieces;
    if (boundary.size() < 3 || path.empty())
        return pieces;
    // Stays set from one segment to the next, so a path that remains inside grows a single piece;
    // a stretch outside clears it.
    bool open = false;
    const auto keep = [&](Plane_Point from, Plane_Point to) {
        if (!open)
            pieces.push_back({from});
        pieces.back().push_back(to);
        open = true;
    };
    if (path.size() == 1) {
        if (inside_polygon(boundary, path.front()))
            pieces.push_back(path);
        return pieces;
    }
    for (std::size_t k = 1; k < path.size(); ++k) {
        const Plane_Point a = path[k - 1], b = path[k];
        std::vector<double> cuts{0, 1};
        double t = 0;
        for (std::size_t i = 0, j = boundary.size() - 1; i < boundary.size(); j = i++)
            if (crossing(a, b, boundary[j], boundary[i], t))
                cuts.push_back(t);
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t c = 1; c < cuts.size(); ++c) {
            // A crossing at a boundary corner is found by both edges that meet there.
            if (cuts[c] == cuts[c - 1])
                continue;
            const Plane_Point from = along(a, b, cuts[c - 1]), to = along(a, b, cuts[c]);
            // No cut lies within a stretch, so its middle speaks for all of it. Cuts 0, 0.2, 0.6,
            // 1 are tested at 0.1, 0.4 and 0.8.
            if (inside_polygon(boundary, along(a, b, (cuts[c - 1] + cuts[c]) / 2)))
                keep(from, to);
            else
                open = false;
        }
    }
    return pieces;
}

std::vector<Plane_Path> convex_pieces(const Plane_Path& boundary) {
    Plane_Path polygon;
    for (const Plane_Point& p : boundary)
        if (polygon.empty() || p.x != polygon.back().x || p.y != polygon.back().y)
            polygon.push_back(p);
    while (polygon.size() > 1 && polygon.front().x == polygon.back().x &&
           polygon.front().y == polygon.back().y)
        polygon.pop_back();
    if (polygon.size() < 3 || signed_area(polygon) == 0)
        return {};
    // The ear tests below take a left turn for a convex corner, which holds only
    // counter-clockwise.
    if (signed_area(polygon) < 0)
        std::reverse(polygon.begin(), polygon.end());
    if (convex(polygon))
        return {polygon};
    // Ear clipping: a corner that turns left with no other corner inside its triangle is cut
    // off. A boundary that crosses itself may leave no ear: what is left is then given up.
    std::vector<Plane_Path> triangles;
    while (polygon.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < polygon.size() && !cut; ++i) {
            const std::size_t n = polygon.size();
            const Plane_Point a = polygon[(i + n - 1) % n], b = polygon[i],
                              c = polygon[(i + 1) % n];
            if (cross(a, b, c) <= 0)
                continue;
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                const Plane_Point p = polygon[k];
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n)
                    continue;
                // A corner on the triangle's edge also blocks the ear. In the L of (0,0), (4,0),
                // (4,2), (2,2), (2,4), (0,4), the corner (0,0) is refused because (2,2) lies on
                // its third side, and (4,0) is cut first.
                empty = !(cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0);
            }
            if (!empty)
                continue;
            triangles.push_back({a, b, c});
            polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut)
            return triangles;
    }
    if (cross(polygon[0], polygon[1], polygon[2]) > 0)
        triangles.push_back(polygon);
    return triangles;
}

std::vector<Plane_Path> clip_outlines(const std::vector<Plane_Path>& outlines,
                                      const Plane_Path& convex) {
    std::vector<Plane_Path> clipped;
    const bool counter_clockwise = signed_area(convex) > 0;
    for (Plane_Path outline : outlines) {
        for (std::size_t i = 0; i < convex.size() && outline.size() >= 3; ++i) {
            const Plane_Point a = convex[i], b = convex[(i + 1) % convex.size()];
            // The kept side is the left one, so a clockwise polygon has its edges walked
            // backwards.
            outline =
                counter_clockwise ? clip_half_plane(outline, a, b) : clip_half_plane(outline, b, a);
        }
        if (outline.size() >= 3)
            clipped.push_back(std::move(outline));
    }
    return clipped;
}
