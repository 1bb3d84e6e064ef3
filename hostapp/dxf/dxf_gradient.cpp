/*
 * Turns a gradient fill into line strokes of plain colour. A field first measures the boundary
 * along and across the gradient's direction; from that box it maps a point to a share of the
 * blend, and the share to a colour. The stroke function builds one field, cuts a family of lines
 * at right angles to the direction to the loops, and samples the field along each segment to split
 * it where the colour changes.
 */
#include "dxf/dxf_gradient.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/hatch_lines.h"

namespace {

// Blends the three channels one by one. With `t` from 0 to 1 each rounds to a value between its
// two ends, so none spills into its neighbour: 0x00 to 0xFF at 0.5 is 127.5, stored as 128.
DWORD blend(DWORD from, DWORD to, double t) {
    DWORD color = 0;
    for (int shift : {0, 8, 16}) {
        const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        color |= static_cast<DWORD>(std::lround(a + (b - a) * t)) << shift;
    }
    return color;
}

} // namespace

Dxf_Gradient_Field::Dxf_Gradient_Field(const Dxf_Gradient& gradient,
                                       const std::vector<Plane_Path>& loops)
    : m_gradient(gradient), m_direction{std::cos(gradient.angle), std::sin(gradient.angle)} {
    // With no points at all these infinities stay, high below low, and empty() holds.
    m_low_u = m_low_v = std::numeric_limits<double>::infinity();
    m_high_u = m_high_v = -std::numeric_limits<double>::infinity();
    for (const Plane_Path& loop : loops)
        for (const Plane_Point& p : loop) {
            const double u = p.x * m_direction.x + p.y * m_direction.y;
            const double v = -p.x * m_direction.y + p.y * m_direction.x;
            m_low_u = std::min(m_low_u, u), m_high_u = std::max(m_high_u, u);
            m_low_v = std::min(m_low_v, v), m_high_v = std::max(m_high_v, v);
        }
}

double Dxf_Gradient_Field::share(Plane_Point p) const {
    const double u = p.x * m_direction.x + p.y * m_direction.y;
    const double v = -p.x * m_direction.y + p.y * m_direction.x;
    // Both are divisors: a caller rules out an empty() field first, as gradient_strokes does.
    const double width = m_high_u - m_low_u, height = m_high_v - m_low_v;
    const double s = (u - m_low_u) / width, w = (v - m_low_v) / height;
    double t = 0;
    switch (m_gradient.kind) {
    case Dxf_Gradient_Kind::linear:
        t = s;
        break;
    case Dxf_Gradient_Kind::cylinder:
        // Rises to 1 on the middle line and falls to 0 at both sides: `s` of 0.25 gives 0.5.
        t = 1 - std::fabs(2 * s - 1);
        break;
    case Dxf_Gradient_Kind::spherical: {
        const double du = (s - 0.5) * width, dv = (w - 0.5) * height;
        t = 1 - std::hypot(du, dv) / (std::hypot(width, height) / 2);
        break;
    }
    case Dxf_Gradient_Kind::hemispherical: {
        const double du = (s - 0.5) * width, dv = w * height;
        t = 1 - std::hypot(du, dv) / std::hypot(width / 2, height);
        break;
    }
    case Dxf_Gradient_Kind::curved:
        t = 1 - (1 - w) * (1 - w);
        break;
    }
    // Shares up to the shift become 0 and the rest stretches over the whole range: a shift of 0.5
    // takes 0.75 to 0.5.
    t = std::clamp((t - m_gradient.shift) / (1 - m_gradient.shift), 0.0, 1.0);
    return m_gradient.inverted ? 1 - t : t;
}

DWORD Dxf_Gradient_Field::color(Plane_Point p) const {
    return blend(m_gradient.from, m_gradient.to, share(p));
}

std::vector<Dxf_Gradient_Stroke> gradient_strokes(const Dxf_Gradient& gradient,
                                                  const std::vector<Plane_Path>& loops,
                                                  double spacing, double sample) {
    const Dxf_Gradient_Field field(gradient, loops);
    if (field.empty() || !(spacing > 0) || !(sample > 0))
        return {};
    const double extent = field.high_along() - field.low_along();
    // At most 16384 spacings fit the extent, which leaves 64 strokes a line on average before the
    // limit is reached.
    spacing = std::max(spacing, extent / static_cast<double>(Max_Gradient_Strokes / 64));
    const Plane_Point d = field.direction();
    Hatch_Line_Family across;
    across.angle = gradient.angle + std::numbers::pi / 2;
    const double first = field.low_along() + spacing / 2;
    across.base = {d.x * first, d.y * first};
    across.offset = {d.x * spacing, d.y * spacing};
    const Hatch_Lines lines = hatch_lines(loops, {across});
    std::vector<Dxf_Gradient_Stroke> strokes;
    for (const Plane_Segment& segment : lines.segments) {
        const double length =
            std::hypot(segment.to.x - segment.from.x, segment.to.y - segment.from.y);
        const std::size_t pieces =
            static_cast<std::size_t>(std::clamp(std::ceil(length / sample), 1.0, 512.0));
        const auto at = [&](double t) {
            return Plane_Point{segment.from.x + (segment.to.x - segment.from.x) * t,
                               segment.from.y + (segment.to.y - segment.from.y) * t};
        };
        // A run of pieces of one colour is one stroke.
        double start = 0;
        // The colour of a piece is taken at its middle, so four pieces are sampled at 0.125,
        // 0.375, 0.625 and 0.875.
        DWORD color = field.color(at(0.5 / static_cast<double>(pieces)));
        for (std::size_t i = 1; i <= pieces; ++i) {
            const double end = static_cast<double>(i) / static_cast<double>(pieces);
            const DWORD next =
                i < pieces
                    ? field.color(at((static_cast<double>(i) + 0.5) / static_cast<double>(pieces)))
                    : color;
            if (next != color || i == pieces) {
                strokes.push_back({at(start), at(end), color});
                start = end;
                color = next;
            }
        }
        // Past the limit the hatch yields no strokes at all, not a part of them.
        if (strokes.size() > Max_Gradient_Strokes)
            return {};
    }
    return strokes;
}
