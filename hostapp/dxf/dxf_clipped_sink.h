// The shapes a layout's viewport shows of the model space: what the expansion hands on, cut to
// the viewport's boundary in the target's coordinates before it reaches the sink behind.
#pragma once

#include "dxf/dxf_expansion.h"
#include "geometry/plane_point.h"

class Dxf_Clipped_Sink : public Dxf_Shape_Sink {
public:
    // The boundary as polygon_clipping takes it; one that encloses nothing lets nothing through.
    Dxf_Clipped_Sink(Dxf_Shape_Sink& behind, const Plane_Path& boundary);

    void line(const Plane_Path& points, double width, const Dxf_Style& style) override;
    void region(const std::vector<Plane_Path>& outlines, Fill_Rule rule,
                const Dxf_Style& style) override;
    void dot(Plane_Point at, const Dxf_Style& style) override;
    std::optional<std::string> image(const Dxf_Placed_Image& image) override;

private:
    Dxf_Shape_Sink& m_behind;
    Plane_Path m_boundary;
    // The boundary's convex pieces, which filled areas are cut to one by one.
    std::vector<Plane_Path> m_pieces;
};
