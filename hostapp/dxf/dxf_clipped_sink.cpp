#include "dxf/dxf_clipped_sink.h"

#include "geometry/polygon_clipping.h"

Dxf_Clipped_Sink::Dxf_Clipped_Sink(Dxf_Shape_Sink& behind, const Plane_Path& boundary)
    : m_behind(behind), m_boundary(boundary), m_pieces(convex_pieces(boundary)) {}

void Dxf_Clipped_Sink::line(const Plane_Path& points, double width, const Dxf_Style& style) {
    if (m_pieces.empty())
        return;
    for (const Plane_Path& piece : clip_path(points, m_boundary))
        m_behind.line(piece, width, style);
}

// The part inside each convex piece is filled on its own: within a piece the outlines keep the
// fill they had, and the pieces tile the boundary.
void Dxf_Clipped_Sink::region(const std::vector<Plane_Path>& outlines, Fill_Rule rule,
                              const Dxf_Style& style) {
    for (const Plane_Path& piece : m_pieces)
        if (std::vector<Plane_Path> clipped = clip_outlines(outlines, piece); !clipped.empty())
            m_behind.region(clipped, rule, style);
}

void Dxf_Clipped_Sink::dot(Plane_Point at, const Dxf_Style& style) {
    if (!m_pieces.empty() && inside_polygon(m_boundary, at))
        m_behind.dot(at, style);
}

std::optional<std::string> Dxf_Clipped_Sink::image(const Dxf_Placed_Image& image) {
    if (m_pieces.empty())
        return std::nullopt;
    Dxf_Placed_Image clipped = image;
    clipped.clips.push_back(m_boundary);
    return m_behind.image(clipped);
}
