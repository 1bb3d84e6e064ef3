// MULTILEADER entities (MLEADER in older files), which dxflib does not report: their groups as the
// first pass reads them, with those of the MLEADERSTYLE objects they name, and the entities a
// multileader is drawn as. Its context data (300 "CONTEXT_DATA{" to 301 "}") holds what the CAD
// program last drew: the content, an MTEXT or a block, and the leaders (302 "LEADER{" to 303 "}"),
// each with its landing point, its dogleg and its leader lines (304 "LEADER_LINE{" to 305 "}")
// through their vertices from the arrowhead on. Each look comes from the context data, else from
// the entity, else from its style: CAD programs write into the entity every value it is drawn
// with, whatever its flags of overrides say.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/dxf_drawing.h"
#include "geometry/plane_point.h"

struct Dxf_Group_Scan;

// Colours as a multileader stores them (raw colours): the kind in the high byte (0xC0 by layer,
// 0xC1 by block, 0xC2 true colour, 0xC3 an index), the colour in the low three.
using Dxf_Raw_Color = std::uint32_t;

// What an entity may give itself and otherwise takes from its style; the context data gives
// some again, its sizes already scaled.
struct Dxf_Multileader_Looks {
    // 0 no leader lines, 1 straight, 2 curves through the vertices.
    std::optional<int> leader_type;
    std::optional<Dxf_Raw_Color> leader_color;
    std::optional<std::string> linetype_handle;
    std::optional<int> line_weight;
    std::optional<bool> dogleg;
    std::optional<double> dogleg_length;
    // No handle, or "0": the closed filled arrowhead.
    std::optional<std::string> arrow_handle;
    std::optional<double> arrow_size;
    std::optional<std::string> text_style_handle;
    std::optional<Dxf_Raw_Color> text_color;
    std::optional<double> text_height;
    std::optional<bool> text_frame;
    // Where a horizontal leader meets the text on either side (5, 6 and 8 underline it), and a
    // vertical one at the top or the bottom (10 draws a line over it).
    std::optional<int> left_attachment, right_attachment;
    std::optional<int> top_attachment, bottom_attachment;
    std::optional<std::string> block_handle;
    std::optional<Dxf_Raw_Color> block_color;
    std::optional<double> scale;
};

struct Dxf_Multileader_Line {
    std::vector<Plane_Point> vertices;
    // Picks its arrowhead among the entity's arrowheads by index.
    int index = 0;
    // Its own colour; by block it is the leader's.
    std::optional<Dxf_Raw_Color> color;
};

struct Dxf_Multileader_Leader {
    // Where its lines end and its dogleg starts, towards the content.
    Plane_Point landing;
    Plane_Point dogleg_direction{1, 0};
    std::optional<double> dogleg_length;
    // Attached at the top or the bottom of the content, without a dogleg.
    bool vertical = false;
    std::vector<Dxf_Multileader_Line> lines;
};

// The MTEXT content: its location is the top of the text on its alignment's side (1 left, 2
// centre, 3 right).
struct Dxf_Multileader_Text {
    std::string text;
    std::optional<std::string> style_handle;
    Plane_Point location;
    Plane_Point direction{1, 0};
    double width = 0;
    double line_spacing = 1;
    int line_spacing_style = 1;
    int alignment = 1;
    std::optional<Dxf_Raw_Color> color;
};

struct Dxf_Multileader_Block {
    std::optional<std::string> block_handle;
    Plane_Point position;
    Plane_Point scale{1, 1};
    double rotation = 0; // radians
    std::optional<Dxf_Raw_Color> color;
};

// A MULTILEADER's groups, taken one by one as the file gives them: the value as it stands, and as
// the number it reads as (0 when it is none).
class Dxf_Multileader_Groups {
public:
    void take(int code, std::string_view value, double number);

    // Whether it holds context data at all, and whether a section of it was still open at the
    // entity's end or was closed where it was not open.
    bool has_context() const { return m_context_seen; }
    bool cut_short() const { return m_open != 0 || m_stray_close; }

    std::string style_handle;
    Dxf_Multileader_Looks context, own;
    // The arrowheads by the index of the leader lines they are for.
    std::map<int, std::string> arrow_heads;
    // Values of its block's attributes, which are not drawn.
    bool attributes = false;
    std::optional<Dxf_Multileader_Text> text;
    std::optional<Dxf_Multileader_Block> block;
    std::vector<Dxf_Multileader_Leader> leaders;

private:
    void take_entity(int code, std::string_view value, double v);
    void take_context(int code, std::string_view value, double v);
    void take_leader(int code, std::string_view value, double v);
    void take_line(int code, double v);

    // 0 outside the context data, 1 in it, 2 in a leader, 3 in a leader line.
    int m_open = 0;
    bool m_context_seen = false;
    bool m_stray_close = false;
    // Past the entity's subclass marker "AcDbMLeader", where its own groups are.
    bool m_in_mleader = false;
    std::optional<int> m_arrow_index;
};

// An MLEADERSTYLE object's group, into the looks its multileaders take where they give none.
void take_multileader_style(Dxf_Multileader_Looks& style, int code, std::string_view value,
                            double number);

// The entities a multileader is drawn as, from the names of the handles it gives (text styles,
// linetypes, block records, its style), those blocks the drawing defines; a multileader without
// its context data, or with it cut short, is skipped. `kind`, "MULTILEADER" or "MLEADER", names
// its parts and outlives them.
Dxf_Shape multileader_shape(const Dxf_Multileader_Groups& groups, std::string_view kind,
                            const Dxf_Group_Scan& scan,
                            const std::map<std::string, Dxf_Block>& blocks);
