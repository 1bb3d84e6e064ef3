// A DXF drawing turned into the renderer's primitives of a plot script, placed on the page:
// blocks inserted (nested, scaled, turned, in arrays), layers that are off or frozen left out as
// the CAD program leaves them out, colours and line weights resolved through layers and inserts,
// curves flattened within a quarter pixel, filled areas cut into the polygons the renderer fills.
//
// Colours: the true colour wins over the index; 7 prints black. Line weights are millimetres on
// paper whatever the scale; DEFAULT weighs $LWDEFAULT (0.25 mm when the drawing says nothing), 0
// is a hairline. Polyline widths are drawing units and
// scale with the drawing. A SOLID or TRACE is filled, a 3DFACE and a mesh are their visible
// edges; a HATCH is filled or hatched by the even-odd rule of the boundary paths its island
// detection keeps; a WIPEOUT is filled with the paper's colour; an IMAGE is its file's pixels
// (dxf_image_raster.h), or its frame when the file gives none.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "dxf/dxf_drawing.h"
#include "dxf/dxf_error.h"
#include "dxf/dxf_expansion.h"
#include "dxf/dxf_fonts.h"
#include "dxf/dxf_placement.h"
#include "dxf/dxf_plot_style.h"
#include "geometry/plane_transform.h"
#include "script/plot_script.h"

// What a plot of one drawing may come to. The primitives are made as they are drawn and none is
// kept, so these bound the work of a plot, as the block insertions bound it for blocks that draw
// nothing: a site plan of 100 000 entities, its lines dashed and its areas hatched, comes to
// about ten million.
struct Dxf_Plot_Bounds {
    long primitives = 0;
    long long points = 0;
};
constexpr Dxf_Plot_Bounds Dxf_Plot_Limits{25'000'000, 200'000'000};
// The outline points of one filled area (a hatch, a text; outlines that overlap): cutting it into
// polygons costs more than linear time, far more when its outlines cross themselves often.
constexpr std::size_t Max_Region_Points = std::size_t{1} << 16;
// Of a drawing that is fitted, in drawing units: any point farther from the origin makes a
// drawing too large to measure (its extents would be no finite numbers).
constexpr double Max_Fitted_Coordinate = 1e300;

// Where the drawing went: the plot area in drawing units, the units decided, the N of the scale
// 1:N it came to (the fitting one too) and how far what is plotted runs off the printable area.
struct Dxf_Placed {
    Plane_Box area;
    Dxf_Units units = Dxf_Units::millimetres;
    double scale = 1;
    Dxf_Overhang overhang;
};

// Each primitive as it is made, in drawing order, the page clear first.
using Dxf_Primitive_Consumer = std::function<void(Plot_Primitive&&)>;

// A drawing checked for its plot: placed, then turned into its primitives once, every one
// counted and let go, so that any fault of the drawing, or a drawing beyond the bounds of a plot,
// is found before anything is drawn and before memory is taken for it; and so are limits the
// drawing does not give and a placement that puts nothing of the drawing on the printable area.
// A window or the limits clip what is plotted. Drawing it makes the same
// primitives again, one at a time. Keeps references to the drawing and the fonts.
class Dxf_Checked_Plot {
public:
    // `name` labels errors: Dxf_Error "<name>: <problem>".
    // `layout`, when given, is plotted instead of the model space, its own limits its plot area's
    // limits.
    Dxf_Checked_Plot(const Dxf_Drawing& drawing, const Dxf_Placement_Options& options,
                     const Dxf_Page& page, Dxf_Fonts& fonts, const std::string& name,
                     Dxf_Plot_Style plot_style = {}, const Dxf_Layout* layout = nullptr,
                     Dxf_Plot_Bounds bounds = Dxf_Plot_Limits);

    // What the plot leaves out or draws in part, and where it went.
    const Dxf_Omissions& omitted() const { return m_omitted; }
    const Dxf_Placed& placed() const { return m_placed; }
    double plot_scale() const { return m_plot_style.plot_scale; }
    long primitives() const { return m_primitives; }

    void draw(const Dxf_Primitive_Consumer& consumer) const;

private:
    const Dxf_Drawing& m_drawing;
    Dxf_Fonts& m_fonts;
    std::string m_name;
    double m_dpi;
    Plane_Transform m_placement;
    Dxf_Omissions m_omitted;
    Dxf_Placed m_placed;
    Dxf_Plot_Style m_plot_style;
    const Dxf_Layout* m_layout;
    // The plot area's outline on the page when it clips what is plotted.
    std::shared_ptr<const HT_Contour_Set_Data> m_clip;
    // The page pixels images are drawn in: the page's, within the plot area when it clips.
    Plane_Box m_window;
    double m_view_height = 0;
    Dxf_Plot_Bounds m_bounds;
    long m_primitives = 0;
};

// Every primitive of a drawing at once, for a look at them as a whole.
struct Dxf_Plot {
    Plot_Script script;
    Dxf_Omissions omitted;
    Dxf_Placed placed;
    // Paper length per drawing length, as placed.
    double plot_scale = 1;
};

// `layout`, when given, is plotted instead of the model space. `name` labels errors: Dxf_Error
// "<name>: <problem>", also for limits the drawing does not give and for a placement that puts
// nothing of the drawing on the printable area. A window or the limits clip what is plotted.
// `plot_style` turns the drawing's colours and line weights into those printed.
Dxf_Plot convert_dxf(const Dxf_Drawing& drawing, const Dxf_Placement_Options& options,
                     const Dxf_Page& page, Dxf_Fonts& fonts, const std::string& name,
                     const Dxf_Plot_Style& plot_style = {}, const Dxf_Layout* layout = nullptr);

// "none", or `2 "DIMENSION", 1 "HATCH" (a gradient without its colours)`: the counts of what they
// count, whose kinds are quoted where they were counted, as every message quotes input.
std::string skipped_text(const std::map<std::string, long>& skipped);
