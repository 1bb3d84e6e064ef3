#include "geometry/fit_point_interpolation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Degree = 3;

double length(Plane_Point v) {
    return std::hypot(v.x, v.y);
}

double turn(Plane_Point a, Plane_Point b) {
    return std::fabs(a.x * b.y - a.y * b.x);
}

// The direction at fit point k of the chords q (q[i] from point i - 1 to point i, for i = 1 ..
// n), from the chords two either side: a chord missing beyond an open end is carried on from the
// two before it, one missing at a closed end is taken from the other end.
Plane_Point estimated_tangent(const std::vector<Plane_Point>& q, std::size_t k, bool closed) {
    const auto n = static_cast<std::ptrdiff_t>(q.size()) - 1;
    if (n == 1)
        return q[1];
    const auto chord = [&](auto self, std::ptrdiff_t i) -> Plane_Point {
        if (i >= 1 && i <= n)
            return q[static_cast<std::size_t>(i)];
        if (closed)
            return q[static_cast<std::size_t>(i < 1 ? i + n : i - n)];
        return i < 1 ? 2.0 * self(self, i + 1) - self(self, i + 2)
                     : 2.0 * self(self, i - 1) - self(self, i - 2);
    };
    const auto at = static_cast<std::ptrdiff_t>(k);
    const Plane_Point before = chord(chord, at - 1), in = chord(chord, at),
                      out = chord(chord, at + 1), after = chord(chord, at + 2);
    const double turn_in = turn(before, in), turn_out = turn(out, after);
    // Straight on both sides: either chord's direction does.
    const double share = turn_in + turn_out > 0 ? turn_in / (turn_in + turn_out) : 0.5;
    return (1 - share) * in + share * out;
}

// The values at u of the four cubic basis functions that do not vanish on the knot span that
// starts at knots[span].
void basis(const std::vector<double>& knots, std::size_t span, double u, double values[4]) {
    double left[Degree + 1], right[Degree + 1];
    values[0] = 1;
    for (std::size_t j = 1; j <= Degree; ++j) {
        left[j] = u - knots[span + 1 - j];
        right[j] = knots[span + j] - u;
        double saved = 0;
        for (std::size_t r = 0; r < j; ++r) {
            const double temp = values[r] / (right[r + 1] + left[j - r]);
            values[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        values[j] = saved;
    }
}

} // namespace

Spline_Definition interpolate_fit_points(std::vector<Plane_Point> fit, bool closed,
                                         std::optional<Plane_Point> start_tangent,
                                         std::optional<Plane_Point> end_tangent) {
    const auto finite = [](Plane_Point p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    if (!std::all_of(fit.begin(), fit.end(), finite) ||
        (start_tangent && !finite(*start_tangent)) || (end_tangent && !finite(*end_tangent)))
        return {};
    fit.erase(std::unique(fit.begin(), fit.end(),
                          [](Plane_Point a, Plane_Point b) { return a.x == b.x && a.y == b.y; }),
              fit.end());
    if (fit.size() < 2)
        return {};
    if (closed && (fit.back().x != fit.front().x || fit.back().y != fit.front().y))
        fit.push_back(fit.front());
    const std::size_t n = fit.size() - 1;
    std::vector<Plane_Point> q(n + 1);
    double total = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        q[i] = fit[i] - fit[i - 1];
        total += length(q[i]);
    }
    if (!(total > 0) || !std::isfinite(total))
        return {};
    // Given tangents give only the direction; a tangent of no length is none.
    // A fit point the curve turns straight back at has no estimate: its chord gives it.
    const auto derivative = [&](std::optional<Plane_Point> given, std::size_t k) {
        Plane_Point d = given && length(*given) > 0 ? *given : estimated_tangent(q, k, closed);
        if (!(length(d) > 0) || !std::isfinite(length(d)))
            d = q[k == 0 ? 1 : n];
        return (total / length(d)) * d;
    };
    // A closed curve's ends are one point, with one tangent.
    const Plane_Point start = derivative(start_tangent, 0);
    const Plane_Point end = closed ? start : derivative(end_tangent, n);

    std::vector<double> parameter(n + 1, 0.0);
    for (std::size_t i = 1; i < n; ++i)
        parameter[i] = parameter[i - 1] + length(q[i]) / total;
    parameter[n] = 1;
    Spline_Definition spline;
    spline.degree = Degree;
    spline.knots.assign(Degree + 1, 0.0);
    spline.knots.insert(spline.knots.end(), parameter.begin() + 1, parameter.end() - 1);
    spline.knots.insert(spline.knots.end(), Degree + 1, 1.0);

    // Control points 0, 1, n + 1 and n + 2 follow from the ends; the curve at each inner fit
    // point's parameter, where three basis functions do not vanish, gives the others.
    std::vector<Plane_Point> p(n + 3);
    p[0] = fit[0];
    p[1] = fit[0] + (parameter[1] / Degree) * start;
    p[n + 2] = fit[n];
    p[n + 1] = fit[n] - ((1 - parameter[n - 1]) / Degree) * end;
    // Row k (inner fit point k) reads lower p[k] + diagonal p[k + 1] + upper p[k + 2] = fit[k];
    // elimination without pivoting is sound, as the matrix of a B-spline's basis is totally
    // positive.
    std::vector<double> upper(n + 1, 0.0);
    std::vector<Plane_Point> right(n + 1);
    for (std::size_t k = 1; k < n; ++k) {
        double values[4];
        basis(spline.knots, Degree + k, parameter[k], values);
        Plane_Point r = fit[k];
        double diagonal = values[1];
        if (k == 1)
            r = r - values[0] * p[1];
        else {
            diagonal -= values[0] * upper[k - 1];
            r = r - values[0] * right[k - 1];
        }
        if (k == n - 1)
            r = r - values[2] * p[n + 1];
        upper[k] = values[2] / diagonal;
        right[k] = (1 / diagonal) * r;
    }
    for (std::size_t k = n - 1; k >= 1; --k)
        p[k + 1] = k + 1 < n ? right[k] - upper[k] * p[k + 2] : right[k];
    if (!std::all_of(p.begin(), p.end(), finite))
        return {};
    spline.control_points = std::move(p);
    return spline;
}
