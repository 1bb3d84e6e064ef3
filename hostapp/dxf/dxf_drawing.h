// A DXF drawing as hdiplot draws it: the layers, the blocks and the model space, each entity with
// the attributes that decide whether and how it is drawn. Coordinates are the drawing's own (the
// entity's, inside a block); only the plane x and y are kept, as a plot of the top view shows them.
#pragma once

#include <dl_entities.h>

#include <windows.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dxf/dxf_image.h"
#include "geometry/curve_flattening.h"
#include "geometry/dash_pattern.h"
#include "geometry/hatch_lines.h"
#include "geometry/plane_point.h"
#include "geometry/space_transform.h"

// The colour index's two indirections, and the line weight's three.
constexpr int Dxf_Color_By_Block = 0;
constexpr int Dxf_Color_By_Layer = 256;
constexpr int Dxf_Weight_By_Layer = -1;
constexpr int Dxf_Weight_By_Block = -2;
constexpr int Dxf_Weight_Default = -3;

// The linetype names that are no linetype of the table but an indirection, and the one that
// draws solid lines (compared as dxf_name_key gives them).
inline const std::string Dxf_Linetype_By_Layer = "BYLAYER";
inline const std::string Dxf_Linetype_By_Block = "BYBLOCK";
inline const std::string Dxf_Linetype_Continuous = "CONTINUOUS";

struct Dxf_Attributes {
    // As the drawing spells it; layers are looked up without regard to case.
    std::string layer = "0";
    // 0 by block, 1 to 255 the colour index, 256 by layer.
    int color = Dxf_Color_By_Layer;
    // 0xRRGGBB; wins over the index.
    std::optional<DWORD> true_color;
    // Hundredths of a millimetre, or one of the Dxf_Weight_* values.
    int line_weight = Dxf_Weight_By_Layer;
    // A name of the linetype table, or by layer or by block.
    std::string linetype = Dxf_Linetype_By_Layer;
    // The entity's own scale of its linetype's pattern, before the drawing's.
    double linetype_scale = 1;
};

struct Dxf_Line {
    Plane_Point from, to;
};

struct Dxf_Vertex {
    Plane_Point at;
    // To the next vertex: the bulge of the arc, and the widths at either end of the segment.
    double bulge = 0;
    double start_width = 0;
    double end_width = 0;
};

struct Dxf_Polyline {
    std::vector<Dxf_Vertex> vertices;
    bool closed = false;
    // The linetype's pattern runs on across the vertices; without it, each segment starts the
    // pattern afresh.
    bool continuous_pattern = false;
};

// A circle is the arc from 0 to 2 pi. A hatch's boundary may run an arc clockwise: from its end
// to its start.
struct Dxf_Arc {
    Plane_Point center;
    double radius = 0;
    double start = 0; // radians, counter-clockwise
    double end = 0;
    bool reversed = false;
};

struct Dxf_Ellipse {
    Plane_Point center;
    Plane_Point major_axis;
    double ratio = 1;
    double start = 0;
    double end = 0;
    bool reversed = false;
};

struct Dxf_Spline {
    Spline_Definition definition;
};

// SOLID and TRACE, filled; the corners in their order round the outline (the entity gives its
// third and fourth the other way round), the last two equal for a triangle.
struct Dxf_Solid {
    Plane_Point corners[4];
};

// What the CAD program plots of a 3DFACE, a polyface or polygon mesh and a MESH in the top view:
// their visible edges.
struct Dxf_Wireframe {
    std::vector<Dxf_Line> edges;
};

// A LEADER: its line through the vertices (a curve through them when `curved`), its hook line
// already among them, and a closed filled arrowhead of `arrow_size` at the first vertex.
struct Dxf_Leader {
    std::vector<Plane_Point> vertices;
    bool curved = false;
    std::optional<double> arrow_size;
};

// A WIPEOUT: its area filled with the paper's colour, hiding what was drawn before it.
struct Dxf_Wipeout {
    Plane_Path outline;
};

struct Dxf_Point {
    Plane_Point at;
};

// A hatch: its boundary paths, each of edges that join into a closed outline; the paths its island
// detection keeps fill by the even-odd rule, so that an inner path is a hole.
using Dxf_Boundary_Edge = std::variant<Dxf_Line, Dxf_Arc, Dxf_Ellipse, Dxf_Spline, Dxf_Polyline>;

// Which boundary paths a hatch fills between: all of them, alternating inwards; the outermost
// and the islands right inside it; the outermost alone.
enum class Dxf_Island_Style { normal = 0, outer = 1, ignore = 2 };

// A gradient fill: its colour runs from `from` to `to` (0xRRGGBB) as a share t from 0 to 1 of
// the boundary's extent in its kind's way: LINEAR along the direction at `angle` (radians),
// CYLINDER from the edges to the middle, SPHERICAL from the rim to the middle, HEMISPHERICAL from
// the rim to the middle of the bottom edge, CURVED across the direction, faster near the bottom;
// an inverted kind (INVCYLINDER...) runs the other way. `shift` moves the start of the blend by
// that share of the extent.
enum class Dxf_Gradient_Kind { linear, cylinder, spherical, hemispherical, curved };

struct Dxf_Gradient {
    Dxf_Gradient_Kind kind = Dxf_Gradient_Kind::linear;
    bool inverted = false;
    DWORD from = 0;
    DWORD to = 0xFFFFFF;
    double angle = 0;
    double shift = 0;
};

struct Dxf_Hatch {
    std::vector<std::vector<Dxf_Boundary_Edge>> paths;
    Dxf_Island_Style style = Dxf_Island_Style::normal;
    // Empty for a solid fill.
    std::vector<Hatch_Line_Family> pattern;
    std::optional<Dxf_Gradient> gradient;
};

struct Dxf_Insert {
    std::string block;
    Plane_Point at;
    Plane_Point scale{1, 1};
    double scale_z = 1;
    double rotation = 0; // degrees
    int columns = 1;
    int rows = 1;
    double column_spacing = 0;
    double row_spacing = 0;
    // The geometry block of a DIMENSION, which the CAD program draws the dimension from: one the
    // drawing lacks is reported rather than refused.
    bool dimension = false;
};

struct Dxf_Text {
    DL_TextData text;
    // Group 51, which dxflib does not read: the slant of its letters, degrees.
    double oblique = 0;
};

struct Dxf_MText {
    DL_MTextData text;
};

// A VIEWPORT of a layout: a window of the paper showing the model space. Its centre and size are
// paper units; the view's centre is in the view's own coordinates, the model space turned by the
// twist.
struct Dxf_Viewport {
    Plane_Point center;
    double width = 0;
    double height = 0;
    // 1 is the layout's own, which shows the paper itself; 0 (off) or less draws nothing.
    int id = 0;
    int status = 0;
    Plane_Point view_center;
    // Model units shown across the viewport's height.
    double view_height = 0;
    double twist = 0; // degrees
    // The outline of the entity that clips it (a closed polyline, a circle, an ellipse, a
    // spline), paper units, when it is not the rectangle.
    std::optional<Dxf_Boundary_Edge> clip;
    // By dxf_name_key.
    std::set<std::string> frozen_layers;
};

// An entity of a kind the reader does not draw, counted in the plot's summary.
struct Dxf_Skipped {
    std::string kind;
    // Why one of a kind that is drawn is not, when it is not its kind.
    std::string why = "";
};

struct Dxf_Entity;

// A MULTILEADER: the entities it is drawn as (its leader lines, arrowheads, text or block), on its
// layer and in its looks where theirs are by block; and what of it is not drawn, for the summary
// ("MULTILEADER without its text's frame").
struct Dxf_Multileader {
    std::vector<Dxf_Entity> parts;
    std::vector<std::string> not_drawn;
};

using Dxf_Shape =
    std::variant<Dxf_Line, Dxf_Polyline, Dxf_Arc, Dxf_Ellipse, Dxf_Spline, Dxf_Solid, Dxf_Wireframe,
                 Dxf_Wipeout, Dxf_Leader, Dxf_Point, Dxf_Hatch, Dxf_Insert, Dxf_Text, Dxf_MText,
                 Dxf_Viewport, Dxf_Multileader, Dxf_Image, Dxf_Skipped>;

struct Dxf_Entity {
    Dxf_Attributes attributes;
    Dxf_Shape shape;
    // The plane an entity given in coordinates of its own lies in: its normal (the extrusion
    // direction, object_coordinates.h) and its height along it. An entity in the drawing's own
    // coordinates keeps the drawing's z axis and height 0. Its thickness is not drawn.
    Space_Point extrusion{0, 0, 1};
    double elevation = 0;
    // The kind the file names (one shape stands for several: an arc for ARC and CIRCLE), for
    // messages about the entity.
    std::string_view kind;
};

struct Dxf_Layer {
    std::string name;
    int color = 7;
    std::optional<DWORD> true_color;
    int line_weight = Dxf_Weight_Default;
    std::string linetype = Dxf_Linetype_Continuous;
    bool off = false;
    bool frozen = false;
    // A layer shown on screen but left out of plots.
    bool plotted = true;
};

// A linetype of the table: its simple elements in drawing units.
struct Dxf_Linetype {
    std::string name;
    Dash_Pattern pattern;
    // Some of its elements are shapes or texts, which are not drawn: only its dashes are.
    bool complex = false;
};

// A text style of the STYLE table: the font its texts are drawn in and what an MTEXT takes of it.
// A TEXT keeps its own width factor, obliquing angle and generation flags, which the CAD program
// copies from the style when the text is made, and draws with those; an MTEXT has none of its
// own and draws with the style's.
struct Dxf_Text_Style {
    std::string name;
    // Group 3, as stored ("arial.ttf", "txt"); empty when the extended data names a family.
    std::string font_file;
    // The extended data of the application "ACAD": the family (1000) and the style flags (1071).
    std::string family;
    bool bold = false;
    bool italic = false;
    // 40: the height of texts whose own height is 0; 0 when the style's height is not fixed.
    double fixed_height = 0;
    // 41 and 50 (degrees).
    double width_factor = 1;
    double oblique = 0;
};

// The header variables that decide how entities print.
struct Dxf_Header {
    // $LTSCALE: every linetype's pattern scaled by it.
    double linetype_scale = 1;
    // $LWDEFAULT: the weight of DEFAULT, hundredths of a millimetre.
    int default_line_weight = 25;
    // $PDMODE: a point's figure; $PDSIZE: its size, in drawing units when above 0, else a
    // percentage of the view's height (0: 5 %).
    int point_mode = 0;
    double point_size = 0;
    // $LIMMIN and $LIMMAX, when the drawing gives both.
    std::optional<Plane_Point> limits_min, limits_max;
    // $INSUNITS: what a drawing unit is (0 unitless, 1 inches, 4 millimetres, ...).
    int insertion_units = 0;
    // $PSLTSCALE: linetypes in a layout's viewports are laid in paper units, as on the paper.
    bool paper_linetype_scaling = true;
};

// What a LAYOUT stores of how it plots (its PLOTSETTINGS), as the drawing gives it.
enum class Dxf_Paper_Units { inches = 0, millimetres = 1, pixels = 2 };
enum class Dxf_Plot_Type { display = 0, extents = 1, limits = 2, view = 3, window = 4, layout = 5 };

struct Dxf_Plot_Settings {
    // The paper's name (group 4) and size in millimetres (44, 45), its margins (40 to 43: left,
    // bottom, right, top), the paper's unprintable edges on the device the layout was set up for.
    std::string paper_name;
    double paper_width = 0;
    double paper_height = 0;
    double margins[4] = {0, 0, 0, 0};
    // 46, 47: the plot's origin from the printable area's corner, millimetres.
    Plane_Point offset;
    // 48, 49 and 140, 141: the corners of the window plotted, paper units.
    Plane_Point window_low, window_high;
    // 142 paper units per 143 drawing units.
    double scale_paper = 1;
    double scale_drawing = 1;
    // 70: 4 centred, 16 at a standard scale (75, where 0 is scaled to fit), ...
    int flags = 0;
    int standard_scale = 0;
    Dxf_Paper_Units units = Dxf_Paper_Units::millimetres;
    // 73: quarter turns counter-clockwise.
    int rotation = 0;
    Dxf_Plot_Type plot_type = Dxf_Plot_Type::layout;
    // 7: the plot style table.
    std::string style_table;
};

// A layout of the paper space: its name, the block its entities are in (by dxf_name_key), its
// place among the tabs, its plot settings, and its limits (the paper's edges in paper units), when
// it gives both corners.
struct Dxf_Layout {
    std::string name;
    std::string block;
    int tab_order = 0;
    Dxf_Plot_Settings plot;
    std::optional<Plane_Point> limits_min, limits_max;
};

struct Dxf_Block {
    std::string name;
    Plane_Point base;
    double base_z = 0;
    std::vector<Dxf_Entity> entities;
};

struct Dxf_Drawing {
    Dxf_Header header;
    // By the upper-case name.
    std::map<std::string, Dxf_Layer> layers;
    std::map<std::string, Dxf_Linetype> linetypes;
    std::map<std::string, Dxf_Text_Style> text_styles;
    std::map<std::string, Dxf_Block> blocks;
    std::vector<Dxf_Entity> model;
    // In tab order, the model space's (tab 0) left out. The active layout's entities are in the
    // block Dxf_Active_Paper_Space with those of its block.
    std::vector<Dxf_Layout> layouts;
    // The folder the drawing was read from, where an image's file is looked for by its name when
    // its stored path finds none; empty (the current folder) for a drawing read from a stream.
    std::filesystem::path folder;
};

inline const std::string Dxf_Active_Paper_Space = "*PAPER_SPACE";

// Layer and block names are compared without regard to case.
std::string dxf_name_key(const std::string& name);
