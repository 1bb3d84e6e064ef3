// A first pass over a DXF text, before dxflib reads it: the group structure checked (a group code
// line and a value line, lines dxflib can hold, the EOF marker a complete file ends with, no
// count of points beyond the points an entity holds, which dxflib makes room for first), so that
// a malformed or truncated file gets a message with its line instead of a drawing dxflib stopped
// reading half-way; and what dxflib does not hand on: the entities of kinds it does not report,
// the widths of polylines, which attributes are invisible.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An entity of a kind hdiplot does not draw, with its layer, which decides whether the CAD
// program would show it.
struct Dxf_Unread_Entity {
    std::string kind;
    std::string layer;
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

struct Dxf_Group_Scan {
    std::vector<Dxf_Unread_Entity> model_unread;
    // By the block's name as dxf_name_key gives it.
    std::map<std::string, std::vector<Dxf_Unread_Entity>> block_unread;
    // Every POLYLINE and LWPOLYLINE of the file in file order, as dxflib reports them.
    std::vector<Dxf_Polyline_Widths> polyline_widths;
    // Whether each ATTRIB of the file, in file order, is invisible (its flag 1 of group 70).
    std::vector<bool> attributes_hidden;
};

// dxflib reads a line into a buffer of 1024 bytes and silently stops at a longer one.
constexpr std::size_t Max_Dxf_Line = 1022;

// Throws Dxf_Error "<name>: line <n>: <problem>".
Dxf_Group_Scan scan_dxf_groups(std::string_view text, const std::string& name);
