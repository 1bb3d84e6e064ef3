// A first pass over a DXF text, before dxflib reads it: the group structure checked (a group code
// line and a value line, lines dxflib can hold, the EOF marker a complete file ends with, no
// count of points beyond the points an entity holds, which dxflib makes room for first), so that
// a malformed or truncated file gets a message with its line instead of a drawing dxflib stopped
// reading half-way; and what dxflib does not hand on: the entities of kinds it does not report,
// the widths of polylines, which attributes are invisible, which layers do not plot, which
// linetypes hold shapes or texts, which font families text styles name.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dxf/dxf_drawing.h"
#include "dxf/dxf_multileader.h"
#include "geometry/plane_point.h"

// One line family of a pattern hatch, as the HATCH stores it (groups 53, 43 and 44, 45 and 46,
// 49): already scaled and turned.
struct Dxf_Pattern_Line {
    double angle = 0; // degrees
    double base_x = 0, base_y = 0;
    double offset_x = 0, offset_y = 0;
    std::vector<double> dashes;
};

// What a HATCH holds beyond what dxflib reports: its island detection (group 75), its boundary
// paths' flags (92), its pattern lines, and whether it is a gradient (450).
// A gradient colour of a HATCH: its index (63) and true colour (421), each where given.
struct Dxf_Gradient_Color {
    std::optional<int> index;
    std::optional<std::uint32_t> true_color;
};

struct Dxf_Hatch_Extra {
    int style = 0;
    std::vector<int> path_flags;
    std::vector<Dxf_Pattern_Line> pattern;
    bool gradient = false;
    // A gradient's kind (470), colours (after 453, each from its 463), whether it has one colour
    // and a tint (452, 462), its angle in radians (460) and the shift of its middle (461).
    std::string gradient_name;
    std::vector<Dxf_Gradient_Color> gradient_colors;
    bool one_color = false;
    double tint = 0;
    double gradient_angle = 0;
    double gradient_shift = 0;
};

using Dxf_Edge = std::pair<Plane_Point, Plane_Point>;

// The dimension variables a leader is drawn with, as a DIMSTYLE gives them or a LEADER overrides
// them in its XDATA: the arrow's size (41) and the scale of every size (40), whether the text
// sits above the line (77) and its gap from it (147).
struct Dxf_Dimension_Sizes {
    std::optional<double> arrow_size;
    std::optional<double> scale;
    std::optional<int> text_above;
    std::optional<double> text_gap;
};

// What a LEADER holds beyond what dxflib reports: its dimension style (3), the direction of its
// hook line (211, 221), its overrides.
struct Dxf_Leader_Extra {
    std::string dimension_style;
    Plane_Point hook_direction{1, 0};
    Dxf_Dimension_Sizes overrides;
};

// An entity of a kind dxflib does not report, with its layer, which decides whether the CAD
// program would show it, the looks it gives itself, and its place among the entities dxflib
// reports, so that it is drawn in its turn.
struct Dxf_Unread_Entity {
    std::string kind;
    std::string layer;
    // The entities before it in its block or the model space that the reader makes of what
    // dxflib reports.
    std::size_t position = 0;
    std::optional<int> color;                // 62
    std::optional<std::uint32_t> true_color; // 420
    std::optional<int> line_weight;          // 370
    std::optional<std::string> linetype;     // 6
    // A WIPEOUT: the area it masks, in the drawing's coordinates.
    Plane_Path outline;
    // An IMAGE: where it lies and how its pixels are adjusted (its clip boundary in `outline`,
    // when clipping is on), and the handle of its IMAGEDEF (340).
    Dxf_Image image;
    std::string image_definition;
    // A MESH: the edges of its faces.
    std::vector<Dxf_Edge> edges;
    // A VIEWPORT, but for its clip and its frozen layers, which are given by handle: the entity
    // that clips it (340), the layers (331).
    Dxf_Viewport viewport;
    std::string clip_handle;
    std::vector<std::string> frozen_layer_handles;
    // A MULTILEADER or an MLEADER.
    Dxf_Multileader_Groups multileader;
};

// An IMAGEDEF object: the file (1) and its size in pixels (10, 20).
struct Dxf_Image_Definition {
    std::string file;
    double columns = 0;
    double rows = 0;
};

// Where an entity the reader makes of dxflib's reports is: its block (by dxf_name_key) and its
// place among the entities the reader makes there.
struct Dxf_Entity_Place {
    std::string block;
    std::size_t position = 0;
};

// A LAYOUT object: its name, the handle of its block's record, its tab, its plot settings and its
// limits' corners (10, 20 and 11, 21), each as far as it gives them.
struct Dxf_Layout_Record {
    std::string name;
    std::string block_record;
    int tab_order = 0;
    Dxf_Plot_Settings plot;
    std::optional<double> limits[2][2];
};

// The widths of one POLYLINE or LWPOLYLINE, vertex by vertex; a vertex without widths of its own
// takes the polyline's.
struct Dxf_Polyline_Widths {
    // An LWPOLYLINE, rather than a POLYLINE, which dxflib reports alike.
    bool lightweight = false;
    double start = 0;
    double end = 0;
    std::vector<std::pair<std::optional<double>, std::optional<double>>> vertices;
};

// The family a STYLE names in its extended data (application "ACAD": 1000 the family, 1071 its
// flags), where a CAD program keeps the TrueType font it picked by family.
struct Dxf_Style_Family {
    std::string family;
    bool bold = false;
    bool italic = false;
};

struct Dxf_Group_Scan {
    std::vector<Dxf_Unread_Entity> model_unread;
    // By the block's name as dxf_name_key gives it; the active layout's entities of the
    // ENTITIES section under Dxf_Active_Paper_Space, after those of its block.
    std::map<std::string, std::vector<Dxf_Unread_Entity>> block_unread;
    // Every POLYLINE and LWPOLYLINE of the file in file order, as dxflib reports them.
    std::vector<Dxf_Polyline_Widths> polyline_widths;
    // The edges of the polyface and polygon meshes among them, by their index there.
    std::map<std::size_t, std::vector<Dxf_Edge>> mesh_edges;
    // Each 3DFACE's invisible edges (group 70: 1, 2, 4, 8 the first to fourth), in file order.
    std::vector<int> face_hidden_edges;
    // Every LEADER of the file in file order; the DIMSTYLE table by dxf_name_key.
    std::vector<Dxf_Leader_Extra> leaders;
    std::map<std::string, Dxf_Dimension_Sizes> dimension_styles;
    // $MEASUREMENT: 1 for a metric drawing, whose dimension variables default otherwise.
    bool metric = false;
    // $LIMMIN and $LIMMAX, each as far as its groups 10 and 20 were given; $INSUNITS.
    std::optional<double> limits[2][2];
    int insertion_units = 0;
    // Whether each ATTRIB of the file, in file order, is invisible (its flag 1 of group 70).
    std::vector<bool> attributes_hidden;
    // The obliquing angle (group 51, degrees) of each TEXT and of each ATTRIB, in file order.
    std::vector<double> text_obliques;
    std::vector<double> attribute_obliques;
    // The rotation (group 50, degrees) of every MTEXT of the file in file order, 0 when it
    // gives none.
    std::vector<double> mtext_rotations;
    // Every HATCH of the file in file order.
    std::vector<Dxf_Hatch_Extra> hatches;
    // The block each DIMENSION of the file draws (group 2), in file order; empty when it names
    // none.
    std::vector<std::string> dimension_blocks;
    // By dxf_name_key: the layers whose plot flag (group 290) is off; the elements of each
    // linetype (groups 49, which dxflib loses after a shape or a text among them), and the
    // linetypes with a shape or a text among their elements (group 74 not 0).
    std::set<std::string> unplotted_layers;
    std::map<std::string, std::vector<double>> linetype_elements;
    std::set<std::string> complex_linetypes;
    // By dxf_name_key: the styles that name a family.
    std::map<std::string, Dxf_Style_Family> style_families;
    // By handle: the layers' names, the block records' names, and the place of each circle,
    // ellipse, spline and polyline of the paper space, whose outline may clip a viewport.
    std::map<std::string, std::string> layer_handles;
    std::map<std::string, std::string> block_record_handles;
    std::map<std::string, Dxf_Entity_Place> paper_outlines;
    // By handle: the text styles' and the linetypes' names as dxf_name_key gives them, and the
    // MLEADERSTYLE objects.
    std::map<std::string, std::string> text_style_handles;
    std::map<std::string, std::string> linetype_handles;
    std::map<std::string, Dxf_Multileader_Looks> multileader_styles;
    std::vector<Dxf_Layout_Record> layouts;
    // By handle.
    std::map<std::string, Dxf_Image_Definition> image_definitions;
};

// dxflib reads a line into a buffer of 1024 bytes and silently stops at a longer one.
constexpr std::size_t Max_Dxf_Line = 1022;

// Throws Dxf_Error "<name>: line <n>: <problem>".
Dxf_Group_Scan scan_dxf_groups(std::string_view text, const std::string& name);
