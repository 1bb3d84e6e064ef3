#include "geometry/curve_flattening.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "geometry/fit_point_interpolation.h"

namespace {

constexpr double Full_Turn = 2 * std::numbers::pi;
// DXF files written with 15 significant digits store a full turn a few 1e-15 short of it.
constexpr double Full_Turn_Slack = 1e-9;
// The smallest tolerance anyone gets: what is asked for below it only costs points.
constexpr double Finest_Tolerance = 1e-300;
constexpr std::size_t Max_Chords = Max_Curve_Points - 1;
// Points of a curve computed by turning the one before: each turn adds a rounding of about
// 1e-16 of the radius, so a run of this many stays some 1e-14 of it from the curve.
constexpr std::size_t Anchor_Steps = 64;

bool finite_point(Plane_Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Points beyond the range of doubles, where absurd input overflows, make no curve.
Plane_Path finite_or_empty(Plane_Path points) {
    return std::all_of(points.begin(), points.end(), finite_point) ? points : Plane_Path{};
}

double usable(double tolerance) {
    return tolerance > Finest_Tolerance ? tolerance : Finest_Tolerance;
}

double distance_to_chord(Plane_Point p, Plane_Point a, Plane_Point b) {
    const Plane_Point d = b - a, v = p - a;
    const double length2 = d.x * d.x + d.y * d.y;
    const double t = length2 > 0 ? std::clamp((v.x * d.x + v.y * d.y) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(v.x - t * d.x, v.y - t * d.y);
}

// Counter-clockwise sweep from start to end, in (0, 2 pi]; 0 when an angle is not finite.
double sweep_of(double start, double end) {
    if (!std::isfinite(start) || !std::isfinite(end))
        return 0;
    double sweep = end - start;
    if (sweep >= Full_Turn - Full_Turn_Slack)
        return Full_Turn;
    if (sweep <= 0)
        sweep = std::fmod(sweep, Full_Turn) + Full_Turn;
    return sweep >= Full_Turn - Full_Turn_Slack ? Full_Turn : sweep;
}

// center + major cos t + minor sin t for t from start over `sweep` (signed), in chords short
// enough for a circle of `radius`: a chord of angle a strays radius (1 - cos(a / 2)) =
// 2 radius sin^2(a / 4) from it.
Plane_Path elliptic_arc(Plane_Point center, Plane_Point major, Plane_Point minor, double start,
                        double sweep, double radius, double tolerance) {
    const double quarter = std::sqrt(std::min(1.0, usable(tolerance) / (2 * radius)));
    const double step = radius > 0 ? 4 * std::asin(quarter) : Full_Turn;
    const double turns = std::abs(sweep);
    const double wanted = std::max(std::ceil(turns / step), std::ceil(turns / (Full_Turn / 4)));
    const std::size_t chords =
        static_cast<std::size_t>(std::clamp(wanted, 1.0, static_cast<double>(Max_Chords)));
    // The points turn by one step each: a rotation, with the sine and cosine of the angle taken
    // afresh every Anchor_Steps so that the rounding of the rotations cannot add up.
    const double delta = sweep / static_cast<double>(chords);
    const double step_cos = std::cos(delta), step_sin = std::sin(delta);
    Plane_Path points;
    points.reserve(chords + 1);
    double c = 0, s = 0;
    for (std::size_t i = 0; i <= chords; ++i) {
        if (i % Anchor_Steps == 0 || i == chords) {
            const double t = start + sweep * (static_cast<double>(i) / static_cast<double>(chords));
            c = std::cos(t);
            s = std::sin(t);
        } else {
            const double turned = c * step_cos - s * step_sin;
            s = s * step_cos + c * step_sin;
            c = turned;
        }
        points.push_back(center + c * major + s * minor);
    }
    if (turns == Full_Turn)
        points.back() = points.front();
    return points;
}

// A B-spline checked for consistency, evaluated by de Boor in homogeneous coordinates.
class B_Spline {
public:
    explicit B_Spline(const Spline_Definition& s)
        : m_degree(s.degree), m_knots(s.knots), m_points(s.control_points), m_weights(s.weights) {
        if (m_weights.empty())
            m_weights.assign(m_points.size(), 1.0);
    }

    bool consistent() const {
        const std::size_t n = m_points.size();
        if (m_degree < 1 || m_degree > Max_Spline_Degree ||
            n < static_cast<std::size_t>(m_degree) + 1 ||
            m_knots.size() != n + static_cast<std::size_t>(m_degree) + 1 || m_weights.size() != n)
            return false;
        if (!std::all_of(m_knots.begin(), m_knots.end(),
                         [](double k) { return std::isfinite(k); }) ||
            !std::is_sorted(m_knots.begin(), m_knots.end()) || !(low() < high()))
            return false;
        return std::all_of(m_points.begin(), m_points.end(), finite_point) &&
               std::all_of(m_weights.begin(), m_weights.end(),
                           [](double w) { return std::isfinite(w) && w > 0; });
    }

    double low() const { return m_knots[static_cast<std::size_t>(m_degree)]; }
    double high() const { return m_knots[m_points.size()]; }
    double knot(std::size_t i) const { return m_knots[i]; }

    // The spans [knots[k], knots[k + 1]] of the domain that are not empty.
    std::vector<std::size_t> spans() const {
        std::vector<std::size_t> result;
        for (std::size_t k = static_cast<std::size_t>(m_degree); k < m_points.size(); ++k)
            if (m_knots[k] < m_knots[k + 1])
                result.push_back(k);
        return result;
    }

    Plane_Point at(double u) const { return at(u, span_of(u)); }

    Plane_Point at(double u, std::size_t k) const {
        const std::size_t p = static_cast<std::size_t>(m_degree);
        struct Homogeneous {
            double x, y, w;
        };
        Homogeneous d[Max_Spline_Degree + 1];
        for (std::size_t j = 0; j <= p; ++j) {
            const std::size_t i = j + k - p;
            d[j] = {m_points[i].x * m_weights[i], m_points[i].y * m_weights[i], m_weights[i]};
        }
        for (std::size_t r = 1; r <= p; ++r)
            for (std::size_t j = p; j >= r; --j) {
                const double left = m_knots[j + k - p], right = m_knots[j + 1 + k - r];
                const double a = (u - left) / (right - left);
                d[j] = {(1 - a) * d[j - 1].x + a * d[j].x, (1 - a) * d[j - 1].y + a * d[j].y,
                        (1 - a) * d[j - 1].w + a * d[j].w};
            }
        return {d[p].x / d[p].w, d[p].y / d[p].w};
    }

private:
    // The span that is not empty holding u; the domain's end belongs to the last one.
    std::size_t span_of(double u) const {
        const std::size_t p = static_cast<std::size_t>(m_degree), n = m_points.size();
        const auto above = std::upper_bound(m_knots.begin() + m_degree,
                                            m_knots.begin() + static_cast<std::ptrdiff_t>(n), u);
        std::size_t k =
            std::max<std::size_t>(static_cast<std::size_t>(above - m_knots.begin()), p + 1) - 1;
        while (k > p && m_knots[k] == m_knots[k + 1])
            --k;
        return k;
    }

    int m_degree;
    std::vector<double> m_knots;
    std::vector<Plane_Point> m_points;
    std::vector<double> m_weights;
};

// Appends the points after `a` of span k's piece [u0, u1], cut in half while a probe strays
// from the chord, at most `depth` times.
void refine(const B_Spline& curve, std::size_t k, double u0, Plane_Point a, double u1,
            Plane_Point b, int depth, double tolerance, Plane_Path& out) {
    const double h = (u1 - u0) / 4;
    const Plane_Point q1 = curve.at(u0 + h, k), mid = curve.at(u0 + 2 * h, k),
                      q3 = curve.at(u0 + 3 * h, k);
    const bool flat = distance_to_chord(q1, a, b) <= tolerance &&
                      distance_to_chord(mid, a, b) <= tolerance &&
                      distance_to_chord(q3, a, b) <= tolerance;
    if (flat || depth == 0 || !finite_point(mid)) {
        out.push_back(b);
        return;
    }
    refine(curve, k, u0, a, u0 + 2 * h, mid, depth - 1, tolerance, out);
    refine(curve, k, u0 + 2 * h, mid, u1, b, depth - 1, tolerance, out);
}

// One chord fewer than other curves, for the chord that may close a closed spline.
constexpr std::size_t Spline_Chords = Max_Chords - 1;

Plane_Path flatten_b_spline(const B_Spline& curve, double tolerance) {
    const std::vector<std::size_t> spans = curve.spans();
    Plane_Path points{curve.at(curve.low())};
    if (spans.size() > Spline_Chords) {
        for (std::size_t i = 1; i <= Spline_Chords; ++i)
            points.push_back(curve.at(curve.low() + (curve.high() - curve.low()) *
                                                        (static_cast<double>(i) / Spline_Chords)));
        return points;
    }
    const int depth = static_cast<int>(std::floor(std::log2(Spline_Chords / spans.size())));
    for (std::size_t k : spans) {
        const double u0 = curve.knot(k), u1 = curve.knot(k + 1);
        refine(curve, k, u0, points.back(), u1, curve.at(u1, k), depth, tolerance, points);
    }
    return points;
}

} // namespace

Plane_Path flatten_arc(Plane_Point center, double radius, double start, double end,
                       double tolerance) {
    const double sweep = sweep_of(start, end);
    if (!finite_point(center) || !std::isfinite(radius) || radius < 0 || sweep == 0)
        return {};
    return finite_or_empty(
        elliptic_arc(center, {radius, 0}, {0, radius}, start, sweep, radius, tolerance));
}

Plane_Path flatten_bulge(Plane_Point from, Plane_Point to, double bulge, double tolerance) {
    if (!finite_point(from) || !finite_point(to) || !std::isfinite(bulge))
        return {};
    const Plane_Point chord = to - from;
    const double length = std::hypot(chord.x, chord.y);
    if (bulge == 0 || length == 0)
        return {from, to};
    const Plane_Point left{-chord.y / length, chord.x / length};
    // Half the included angle, from which the centre lies to the left of the chord (to the
    // right beyond a half turn or clockwise).
    const double half = 2 * std::atan(bulge);
    const double radius = length / (2 * std::abs(std::sin(half)));
    const Plane_Point center = 0.5 * (from + to) + (length / (2 * std::tan(half))) * left;
    const Plane_Point r = from - center;
    Plane_Path points = elliptic_arc(center, {radius, 0}, {0, radius}, std::atan2(r.y, r.x),
                                     2 * half, radius, tolerance);
    points.front() = from;
    points.back() = to;
    return finite_or_empty(std::move(points));
}

Plane_Path flatten_ellipse(Plane_Point center, Plane_Point major_axis, double ratio, double start,
                           double end, double tolerance) {
    const double sweep = sweep_of(start, end);
    if (!finite_point(center) || !finite_point(major_axis) || !std::isfinite(ratio) || sweep == 0)
        return {};
    const Plane_Point minor = ratio * Plane_Point{-major_axis.y, major_axis.x};
    const double radius = std::hypot(major_axis.x, major_axis.y) * std::max(1.0, std::abs(ratio));
    return finite_or_empty(
        elliptic_arc(center, major_axis, minor, start, sweep, radius, tolerance));
}

Plane_Path flatten_spline(const Spline_Definition& spline, double tolerance) {
    if (spline.control_points.empty()) {
        if (!std::all_of(spline.fit_points.begin(), spline.fit_points.end(), finite_point))
            return {};
        const Spline_Definition fitted = interpolate_fit_points(
            spline.fit_points, spline.closed, spline.start_tangent, spline.end_tangent);
        return fitted.control_points.empty() ? Plane_Path{} : flatten_spline(fitted, tolerance);
    }
    const B_Spline curve(spline);
    if (!curve.consistent())
        return {};
    Plane_Path points = finite_or_empty(flatten_b_spline(curve, usable(tolerance)));
    if (!spline.closed || points.empty())
        return points;
    // Ends that meet up to rounding are one point.
    const Plane_Point gap = points.back() - points.front();
    if (std::hypot(gap.x, gap.y) <= usable(tolerance))
        points.back() = points.front();
    else
        points.push_back(points.front());
    return points;
}
