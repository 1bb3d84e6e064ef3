// A first pass over a DXF text, before dxflib reads it: the group structure checked (a group code
// line and a value line, lines dxflib can hold, the EOF marker a complete file ends with, no
// count of points beyond the points an entity holds, which dxflib makes room for first), so that
// a malformed or truncated file gets a message with its line instead of a drawing dxflib stopped
// reading half-way; and what dxflib does not hand on: the entities of kinds it does not report,
// the widths of polylines, which attributes are invisible, which layers do not plot, which
// linetypes hold shapes or texts.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
struct Dxf_Hatch_Extra {
    int style = 0;
    std::vector<int> path_flags;
    std::vector<Dxf_Pattern_Line> pattern;
    bool gradient = false;
};

// An entity of a kind hdiplot does not draw, with its layer, which decides whether the CAD
// program would show it.
struct Dxf_Unread_Entity {
    std::string kind;
    std::string layer;
};

// The widths of one POLYLINE or LWPOLYLINE, vertex by vertex; a vertex without widths of its own
// takes the polyline's.
struct Dxf_Polyline_Widths {
    double start = 0;
    double end = 0;
    std::vector<std::pair<std::optional<double>, std::optional<double>>> vertices;
};

struct Dxf_Group_Scan {
    std::vector<Dxf_Unread_Entity> model_unread;
    // By the block's name as dxf_name_key gives it.
    std::map<std::string, std::vector<Dxf_Unread_Entity>> block_unread;
    // Every POLYLINE and LWPOLYLINE of the file in file order, as dxflib reports them.
    std::vector<Dxf_Polyline_Widths> polyline_widths;
    // Whether each ATTRIB of the file, in file order, is invisible (its flag 1 of group 70).
    std::vector<bool> attributes_hidden;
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
};

// dxflib reads a line into a buffer of 1024 bytes and silently stops at a longer one.
constexpr std::size_t Max_Dxf_Line = 1022;

// Throws Dxf_Error "<name>: line <n>: <problem>".
Dxf_Group_Scan scan_dxf_groups(std::string_view text, const std::string& name);
