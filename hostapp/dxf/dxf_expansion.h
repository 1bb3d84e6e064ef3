// The drawn shapes of a DXF drawing's model space, blocks inserted, as flattened paths in the
// coordinates of a target (the page's pixels, or the plane the extents are measured on), each
// with the colour and the line weight it prints with. Entities on layers that are off or frozen
// give nothing; an entity of a block on layer 0 takes the layer of its insert, one by block its
// colour and line weight.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "dxf/dxf_drawing.h"
#include "dxf/outline_font.h"
#include "geometry/plane_transform.h"
#include "geometry/region_polygons.h"

// Blocks inserted in blocks: deeper is taken for a fault of the drawing.
constexpr int Max_Insert_Depth = 64;
// The block insertions of a plot, arrays and nesting multiplied out: bounds the work of drawings
// whose blocks draw nothing.
constexpr long Max_Block_Insertions = 10'000'000;

struct Dxf_Style {
    // 0xRRGGBB.
    DWORD color = 0;
    // Hundredths of a millimetre, or Dxf_Weight_Default.
    int line_weight = Dxf_Weight_Default;
};

// Thrown by a sink for a shape it cannot take where the shape lies ("is too large to be
// placed..."); the expansion names the entity the shape comes from: "<name>: the CIRCLE in the
// block "B" <problem>".
struct Dxf_Shape_Refusal {
    std::string problem;
};

class Dxf_Shape_Sink {
public:
    virtual ~Dxf_Shape_Sink() = default;
    // `width` in target units: a polyline's own width; 0 draws it with the pen of its line
    // weight.
    virtual void line(const Plane_Path& points, double width, const Dxf_Style& style) = 0;
    virtual void region(const std::vector<Plane_Path>& outlines, Fill_Rule rule,
                        const Dxf_Style& style) = 0;
    virtual void dot(Plane_Point at, const Dxf_Style& style) = 0;
};

// How finely curves are flattened: within `absolute` target units, or, when it is 0, within
// `relative` of the curve's own size (extents, before the scale is known).
struct Dxf_Flatness {
    double absolute = 0;
    double relative = 0;
};

// Throws Dxf_Error "<name>: ..." for an insert of a block the drawing does not define, a block
// inserting itself, nesting deeper than Max_Insert_Depth, more than Max_Block_Insertions, a shape
// the sink refuses. Nothing is kept of what the sink was given: an insert is drawn from its
// block's entities through the insert's transform, as often as the block is inserted.
// `skipped`, when given, counts the entities of kinds not drawn. Returns the most a flattened
// curve may fall short of the curve, in target units.
double expand_dxf(const Dxf_Drawing& drawing, const Plane_Transform& to_target,
                  Dxf_Flatness flatness, const Outline_Font& font, Dxf_Shape_Sink& sink,
                  const std::string& name, std::map<std::string, long>* skipped);
