// The drawn shapes of a DXF drawing's model space or of a layout, blocks inserted, as flattened
// paths in the coordinates of a target (the page's pixels, or the plane the extents are measured
// on), each with the colour and the line weight it prints with. Entities on layers that are off,
// frozen or not plotted (their plot flag off, or the layer Defpoints) give nothing; an entity of a
// block on layer 0 takes the layer of its insert, one by block its colour, line weight and
// linetype. Linetypes are laid along the curves in the entity's own coordinates, scaled by $LTSCALE
// and the entity's own scale, so that they scale with the block they are in and with the plot;
// DEFAULT weighs $LWDEFAULT. Texts are drawn in their styles' fonts (dxf_font_lookup.h); a text
// drawn in a substitute for a shape font, or in the default font for one not installed, counts as
// drawn in part.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dxf/dxf_drawing.h"
#include "dxf/dxf_fonts.h"
#include "geometry/plane_transform.h"
#include "geometry/region_polygons.h"

// Blocks inserted in blocks: deeper is taken for a fault of the drawing.
constexpr int Max_Insert_Depth = 64;
// The block insertions of a plot, arrays and nesting multiplied out: bounds the work of drawings
// whose blocks draw nothing.
constexpr long Max_Block_Insertions = 10'000'000;

constexpr int Dxf_Black_Index = 7;
constexpr int Dxf_True_Color_Index = 0;
constexpr int Dxf_Paper_Index = -1;

struct Dxf_Style {
    // 0xRRGGBB.
    DWORD color = 0;
    // The colour index `color` comes from, 1 to 255, which picks the pen of a plot style table;
    // Dxf_True_Color_Index for a true colour, Dxf_Paper_Index for the paper's colour.
    int color_index = Dxf_Black_Index;
    // Hundredths of a millimetre.
    int line_weight = 0;
    // None for continuous lines; its elements are scaled by `linetype_scale`.
    const Dxf_Linetype* linetype = nullptr;
    double linetype_scale = 1;
};

// What a plot leaves out or draws in part, for its summary; an entity of a block counts each
// time the block is inserted.
struct Dxf_Omissions {
    // Entities of kinds not drawn, by kind.
    std::map<std::string, long> skipped;
    // Entities drawn without some of their parts, by what is missing.
    std::map<std::string, long> drawn_in_part;
    // Entities on layers that do not plot.
    long not_plotted = 0;
};

// Thrown by a sink for a shape it cannot take where the shape lies ("is too large to be
// placed..."); the expansion names the entity the shape comes from: "<name>: the CIRCLE in the
// block "B" <problem>".
struct Dxf_Shape_Refusal {
    std::string problem;
};

// An IMAGE on the target: `to_target` maps the image's own plane (x along its columns from its
// left edge, y up its rows from its bottom edge, a pixel a unit) onto the target. What shows of
// it lies inside every one of `clips`, closed polygons in target coordinates; `outline` is what
// it covers, its frame or its clip boundary.
struct Dxf_Placed_Image {
    const Dxf_Image& image;
    Plane_Transform to_target;
    Plane_Path outline;
    std::vector<Plane_Path> clips;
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
    // Draws the image's pixels, or says why its file gives none ("is not found", "cannot be
    // read: ..."), and the expansion draws its frame instead.
    virtual std::optional<std::string> image(const Dxf_Placed_Image& image) = 0;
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
// `omitted`, when given, counts what is not drawn. `view_height`, in drawing units, sizes the
// points whose size is relative to the view ($PDSIZE not above 0); when it is 0 they are dots.
// `layout`, when given, is expanded instead of the model space: its paper space's entities, and
// the model space through each of its viewports, at the viewport's scale, clipped to it, without
// the layers frozen in it, its linetypes laid in paper units unless $PSLTSCALE is 0.
// Returns the most a flattened curve may fall short of the curve, in target units.
double expand_dxf(const Dxf_Drawing& drawing, const Plane_Transform& to_target,
                  Dxf_Flatness flatness, Dxf_Fonts& fonts, Dxf_Shape_Sink& sink,
                  const std::string& name, Dxf_Omissions* omitted, double view_height = 0,
                  const Dxf_Layout* layout = nullptr);
