// A gradient hatch as strokes the renderer draws: lines across the gradient's direction, a
// device pixel or so apart, each cut where its colour changes, so that no band shows on paper.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "dxf/dxf_drawing.h"
#include "geometry/plane_point.h"

struct Dxf_Gradient_Stroke {
    Plane_Point from;
    Plane_Point to;
    DWORD color; // 0xRRGGBB
};

// More strokes than this for one hatch and they are spaced wider: a gradient this large against
// its spacing blends as smoothly at a coarser step.
inline constexpr std::size_t Max_Gradient_Strokes = std::size_t{1} << 20;

// The colour of the gradient at `p`, for a boundary whose loops are `loops` (the colour's
// extent is theirs).
class Dxf_Gradient_Field {
public:
    Dxf_Gradient_Field(const Dxf_Gradient& gradient, const std::vector<Plane_Path>& loops);

    // The share of the blend, 0 at `from` and 1 at `to`.
    double share(Plane_Point p) const;
    DWORD color(Plane_Point p) const;
    bool empty() const { return !(m_high_u > m_low_u) || !(m_high_v > m_low_v); }
    Plane_Point direction() const { return m_direction; }
    double low_along() const { return m_low_u; }
    double high_along() const { return m_high_u; }

private:
    Dxf_Gradient m_gradient;
    Plane_Point m_direction;
    double m_low_u = 0, m_high_u = 0, m_low_v = 0, m_high_v = 0;
};

// Lines `spacing` apart across the direction, inside the loops by the even-odd rule, cut into
// pieces of one colour at most `sample` long where the colour changes along them.
std::vector<Dxf_Gradient_Stroke> gradient_strokes(const Dxf_Gradient& gradient,
                                                  const std::vector<Plane_Path>& loops,
                                                  double spacing, double sample);
