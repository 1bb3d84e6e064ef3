#include "dxf/dxf_multileader.h"

#include <array>
#include <cmath>
#include <numbers>
#include <variant>

#include "dxf/dxf_group_scan.h"

namespace {

constexpr std::string_view Context_Start = "CONTEXT_DATA{";
constexpr std::string_view Leader_Start = "LEADER{";
constexpr std::string_view Line_Start = "LEADER_LINE{";
constexpr int Outside = 0, In_Context = 1, In_Leader = 2, In_Line = 3;

constexpr Dxf_Raw_Color Raw_By_Layer = 0xC0, Raw_True_Color = 0xC2, Raw_Index = 0xC3;
constexpr int Leader_Invisible = 0;
constexpr int Leader_Spline = 2;
constexpr int Default_Arrow_Size = 4;
constexpr int Default_Text_Height = 4;
constexpr int Default_Dogleg_Length = 8;
// The attachments that draw a line under the text or over it, which is not drawn.
constexpr std::array Underlining_Attachments = {5, 6, 8};
constexpr int Overlining_Attachment = 10;

// The arrowheads of the CAD program whose block is drawn about the leader's end rather than
// ending a unit behind it, so that the leader line runs on to the end.
const std::array<std::string, 6> Arrows_At_The_End = {"_ARCHTICK", "_OBLIQUE", "_DOTSMALL",
                                                      "_SMALL",    "_NONE",    "_INTEGRAL"};

// Whole numbers as the groups hold them, whatever a malformed file puts there.
int whole(double v) {
    return v >= -1e9 && v <= 1e9 ? static_cast<int>(v) : 0;
}

// Raw colours are written as signed or unsigned 32-bit numbers.
Dxf_Raw_Color raw_color(double v) {
    return v >= -2147483648.0 && v <= 4294967295.0
               ? static_cast<Dxf_Raw_Color>(static_cast<std::int64_t>(v))
               : Dxf_Raw_Color{0xC1000000};
}

void set(std::optional<int>& look, std::string_view, double v) {
    look = whole(v);
}
void set(std::optional<Dxf_Raw_Color>& look, std::string_view, double v) {
    look = raw_color(v);
}
void set(std::optional<double>& look, std::string_view, double v) {
    look = v;
}
void set(std::optional<bool>& look, std::string_view, double v) {
    look = v != 0;
}
void set(std::optional<std::string>& look, std::string_view value, double) {
    look = std::string(value);
}

using Looks = Dxf_Multileader_Looks;
using Look = std::variant<std::optional<int> Looks::*, std::optional<Dxf_Raw_Color> Looks::*,
                          std::optional<double> Looks::*, std::optional<bool> Looks::*,
                          std::optional<std::string> Looks::*>;

// The group that gives each of the looks in the context data, in the entity (after its subclass
// marker AcDbMLeader) and in an MLEADERSTYLE; 0 where it is not given there.
struct Look_Groups {
    int context, entity, style;
    Look look;
};
const Look_Groups Look_Codes[] = {
    {0, 170, 173, &Looks::leader_type},
    {0, 91, 91, &Looks::leader_color},
    {0, 341, 340, &Looks::linetype_handle},
    {0, 171, 92, &Looks::line_weight},
    {0, 291, 291, &Looks::dogleg},
    {0, 41, 43, &Looks::dogleg_length},
    {0, 342, 341, &Looks::arrow_handle},
    {140, 42, 44, &Looks::arrow_size},
    {0, 343, 342, &Looks::text_style_handle},
    {0, 92, 93, &Looks::text_color},
    {41, 0, 45, &Looks::text_height},
    {0, 292, 292, &Looks::text_frame},
    {174, 173, 174, &Looks::left_attachment},
    {175, 95, 178, &Looks::right_attachment},
    {272, 273, 273, &Looks::top_attachment},
    {273, 272, 272, &Looks::bottom_attachment},
    {0, 344, 343, &Looks::block_handle},
    {0, 93, 94, &Looks::block_color},
    {40, 45, 142, &Looks::scale},
};

void take_look(Looks& looks, int Look_Groups::*where, int code, std::string_view value, double v) {
    for (const Look_Groups& groups : Look_Codes)
        if (groups.*where == code && code != 0)
            std::visit([&](auto look) { set(looks.*look, value, v); }, groups.look);
}

// A point's x in group `code`, its y in `code` + 10.
void take_coordinate(Plane_Point& point, int code, int x_code, double v) {
    if (code == x_code)
        point.x = v;
    else if (code == x_code + 10)
        point.y = v;
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

Plane_Point along(Plane_Point from, Plane_Point direction, double length) {
    return {from.x + direction.x * length, from.y + direction.y * length};
}

// The entities of one multileader.
class Multileader_Parts {
public:
    Multileader_Parts(const Dxf_Multileader_Groups& groups, std::string_view kind,
                      const Dxf_Group_Scan& scan, const std::map<std::string, Dxf_Block>& blocks)
        : m_groups(groups), m_kind(kind), m_scan(scan), m_blocks(blocks),
          m_style(find_style(groups, scan)) {
        const double scale = pick(&Looks::scale).value_or(1);
        m_scale = scale > 0 ? scale : 1;
    }

    Dxf_Multileader build() {
        if (m_groups.text)
            add_text(*m_groups.text);
        else if (m_groups.block)
            add_block(*m_groups.block);
        if (pick(&Looks::leader_type).value_or(1) != Leader_Invisible)
            for (const Dxf_Multileader_Leader& leader : m_groups.leaders)
                for (const Dxf_Multileader_Line& line : leader.lines)
                    add_line(leader, line);
        note_lines_along_the_text();
        if (m_groups.text && pick(&Looks::text_frame).value_or(false))
            not_drawn("without its text's frame");
        if (m_groups.block && m_groups.attributes)
            not_drawn("without its block's attributes");
        return std::move(m_shape);
    }

private:
    static const Dxf_Multileader_Looks& find_style(const Dxf_Multileader_Groups& groups,
                                                   const Dxf_Group_Scan& scan) {
        static const Dxf_Multileader_Looks No_Style;
        const auto found = scan.multileader_styles.find(groups.style_handle);
        return found == scan.multileader_styles.end() ? No_Style : found->second;
    }

    // The context's, the entity's or its style's.
    template <class T> std::optional<T> pick(std::optional<T> Looks::*member) const {
        if (m_groups.context.*member)
            return m_groups.context.*member;
        return m_groups.own.*member ? m_groups.own.*member : m_style.*member;
    }

    // A size as the context gives it, else the entity's or its style's scaled.
    double scaled(std::optional<double> Looks::*member, double otherwise) const {
        if (m_groups.context.*member)
            return *(m_groups.context.*member);
        return (m_groups.own.*member ? m_groups.own.*member : m_style.*member).value_or(otherwise) *
               m_scale;
    }

    static std::optional<std::string> name_of(const std::map<std::string, std::string>& names,
                                              const std::optional<std::string>& handle) {
        if (!handle)
            return std::nullopt;
        const auto found = names.find(*handle);
        return found == names.end() ? std::nullopt : std::optional(found->second);
    }

    // The name of the block a handle names when the drawing defines it.
    std::optional<std::string> block_named(const std::optional<std::string>& handle) const {
        const std::optional<std::string> name = name_of(m_scan.block_record_handles, handle);
        return name && m_blocks.contains(dxf_name_key(*name)) ? name : std::nullopt;
    }

    // Parts are on layer 0, so that they are on the multileader's.
    static Dxf_Attributes colored(std::optional<Dxf_Raw_Color> raw) {
        Dxf_Attributes a;
        a.color = Dxf_Color_By_Block;
        a.line_weight = Dxf_Weight_By_Block;
        a.linetype = Dxf_Linetype_By_Block;
        if (!raw)
            return a;
        const Dxf_Raw_Color kind = *raw >> 24;
        if (kind == Raw_By_Layer)
            a.color = Dxf_Color_By_Layer;
        else if (kind == Raw_True_Color)
            a.true_color = *raw & 0xFFFFFF;
        else if (const int index = static_cast<int>(*raw & 0xFF);
                 kind == Raw_Index && index >= 1 && index <= 255)
            a.color = index;
        return a;
    }

    void add(Dxf_Attributes attributes, Dxf_Shape shape) {
        Dxf_Entity part;
        part.attributes = std::move(attributes);
        part.shape = std::move(shape);
        part.kind = m_kind;
        m_shape.parts.push_back(std::move(part));
    }

    void not_drawn(const std::string& what) {
        m_shape.not_drawn.push_back(std::string(m_kind) + " " + what);
    }

    // The text's height and width are of the scaled entity, its width stored unscaled.
    void add_text(const Dxf_Multileader_Text& text) {
        const std::optional<std::string> style_name =
            name_of(m_scan.text_style_handles,
                    text.style_handle ? text.style_handle : pick(&Looks::text_style_handle));
        const double height = scaled(&Looks::text_height, Default_Text_Height);
        const int attachment = text.alignment >= 1 && text.alignment <= 3 ? text.alignment : 1;
        DL_MTextData data(text.location.x, text.location.y, 0, text.direction.x, text.direction.y,
                          0, height, text.width * m_scale, attachment, 1, text.line_spacing_style,
                          text.line_spacing, text.text, style_name.value_or("Standard"), 0);
        add(colored(text.color ? text.color : pick(&Looks::text_color)),
            Dxf_MText{std::move(data)});
    }

    void add_block(const Dxf_Multileader_Block& block) {
        const std::optional<std::string> name =
            block_named(block.block_handle ? block.block_handle : pick(&Looks::block_handle));
        if (!name)
            return not_drawn("without its block");
        Dxf_Insert insert;
        insert.block = *name;
        insert.at = block.position;
        insert.scale = block.scale;
        insert.rotation = degrees(block.rotation);
        add(colored(block.color ? block.color : pick(&Looks::block_color)), std::move(insert));
    }

    // A line's own colour, unless by block; the leaders' linetype (by block without one, solid
    // for one the table lacks) and weight.
    Dxf_Attributes line_attributes(const Dxf_Multileader_Line& line) const {
        const bool own = line.color && colored(line.color).color != Dxf_Color_By_Block;
        Dxf_Attributes a = colored(own ? line.color : pick(&Looks::leader_color));
        if (const std::optional<std::string> handle = pick(&Looks::linetype_handle))
            a.linetype = name_of(m_scan.linetype_handles, handle).value_or(Dxf_Linetype_Continuous);
        const int weight = pick(&Looks::line_weight).value_or(Dxf_Weight_By_Block);
        a.line_weight = weight >= Dxf_Weight_Default ? weight : Dxf_Weight_By_Block;
        return a;
    }

    // Through its vertices from the arrowhead to the leader's landing point, then along the dogleg
    // where the leader has one; the arrowhead points back along the first segment.
    void add_line(const Dxf_Multileader_Leader& leader, const Dxf_Multileader_Line& line) {
        if (line.vertices.empty())
            return;
        std::vector<Plane_Point> points = line.vertices;
        points.push_back(leader.landing);
        std::size_t next = 1;
        while (next < points.size() && points[next].x == points[0].x &&
               points[next].y == points[0].y)
            ++next;
        if (next == points.size())
            return;
        const Plane_Point tip = points[0];
        const double first = std::hypot(points[next].x - tip.x, points[next].y - tip.y);
        const Plane_Point back{(points[next].x - tip.x) / first, (points[next].y - tip.y) / first};
        const Dxf_Attributes attributes = line_attributes(line);
        if (const double start = arrow(line, tip, back, attributes); start < first)
            points[0] = along(tip, back, start);

        // The leader's and the entity's lengths are of the scaled entity, its style's is not.
        const double length = leader.dogleg_length ? *leader.dogleg_length
                              : m_groups.own.dogleg_length
                                  ? *m_groups.own.dogleg_length
                                  : m_style.dogleg_length.value_or(Default_Dogleg_Length) * m_scale;
        const double reach = std::hypot(leader.dogleg_direction.x, leader.dogleg_direction.y);
        const Plane_Point direction = reach > 0 ? Plane_Point{leader.dogleg_direction.x / reach,
                                                              leader.dogleg_direction.y / reach}
                                                : Plane_Point{1, 0};
        const bool dogleg = !leader.vertical && pick(&Looks::dogleg).value_or(true) && length > 0;
        const Plane_Point dogleg_end = along(leader.landing, direction, length);
        if (pick(&Looks::leader_type) == Leader_Spline) {
            Spline_Definition curve;
            curve.fit_points = std::move(points);
            add(attributes, Dxf_Spline{std::move(curve)});
            if (dogleg)
                add(attributes, Dxf_Line{leader.landing, dogleg_end});
            return;
        }
        if (dogleg)
            points.push_back(dogleg_end);
        Dxf_Polyline polyline;
        for (const Plane_Point& p : points)
            polyline.vertices.push_back(Dxf_Vertex{p});
        add(attributes, std::move(polyline));
    }

    // The arrowhead at the tip, of the size the context gives: the closed filled one, or the
    // block its handle names. Returns how far the leader line starts from the tip.
    double arrow(const Dxf_Multileader_Line& line, Plane_Point tip, Plane_Point back,
                 const Dxf_Attributes& attributes) {
        const double size = scaled(&Looks::arrow_size, Default_Arrow_Size);
        if (!(size > 0))
            return 0;
        const auto own = m_groups.arrow_heads.find(line.index);
        const std::optional<std::string> handle = own != m_groups.arrow_heads.end()
                                                      ? std::optional(own->second)
                                                      : pick(&Looks::arrow_handle);
        if (!handle || handle->empty() || *handle == "0") {
            // The CAD program's closed filled arrowhead: its base a sixth of its length either
            // side.
            const Plane_Point base = along(tip, back, size);
            const Plane_Point side{-back.y, back.x};
            const Plane_Point left = along(base, side, size / 6),
                              right = along(base, side, -size / 6);
            const Dxf_Solid solid{{tip, left, right, right}};
            add(attributes, solid);
            return size;
        }
        const std::optional<std::string> name = block_named(handle);
        if (!name) {
            not_drawn("without its arrowhead's block");
            return 0;
        }
        Dxf_Insert insert;
        insert.block = *name;
        insert.at = tip;
        insert.scale = {size, size};
        insert.rotation = degrees(std::atan2(back.y, back.x)) + 180;
        add(attributes, std::move(insert));
        const std::string key = dxf_name_key(*name);
        for (const std::string& at_the_end : Arrows_At_The_End)
            if (key == at_the_end)
                return 0;
        return size;
    }

    void note_lines_along_the_text() {
        if (!m_groups.text || m_groups.leaders.empty() ||
            pick(&Looks::leader_type).value_or(1) == Leader_Invisible)
            return;
        bool underlined = false, overlined = false;
        for (const Dxf_Multileader_Leader& leader : m_groups.leaders) {
            if (leader.vertical) {
                for (int side : {pick(&Looks::top_attachment).value_or(0),
                                 pick(&Looks::bottom_attachment).value_or(0)})
                    overlined = overlined || side == Overlining_Attachment;
                continue;
            }
            for (int side : {pick(&Looks::left_attachment).value_or(0),
                             pick(&Looks::right_attachment).value_or(0)})
                for (int underlining : Underlining_Attachments)
                    underlined = underlined || side == underlining;
        }
        if (underlined)
            not_drawn("without the line under its text");
        if (overlined)
            not_drawn("without the line over its text");
    }

    const Dxf_Multileader_Groups& m_groups;
    std::string_view m_kind;
    const Dxf_Group_Scan& m_scan;
    const std::map<std::string, Dxf_Block>& m_blocks;
    const Dxf_Multileader_Looks& m_style;
    double m_scale = 1;
    Dxf_Multileader m_shape;
};

} // namespace

void Dxf_Multileader_Groups::take(int code, std::string_view value, double v) {
    if (code == 100) {
        m_in_mleader = m_in_mleader || value == "AcDbMLeader";
        return;
    }
    const bool closing = code == 301 || code == 303 || code == 305;
    const int closes = code == 301 ? In_Context : code == 303 ? In_Leader : In_Line;
    if (closing && closes != m_open) {
        m_stray_close = true;
        m_open = Outside;
        return;
    }
    if (closing) {
        --m_open;
        return;
    }
    switch (m_open) {
    case Outside:
        if (code == 300 && value == Context_Start) {
            m_context_seen = true;
            m_open = In_Context;
            return;
        }
        return take_entity(code, value, v);
    case In_Context:
        if (code == 302 && value == Leader_Start) {
            leaders.emplace_back();
            m_open = In_Leader;
            return;
        }
        return take_context(code, value, v);
    case In_Leader:
        if (code == 304 && value == Line_Start) {
            leaders.back().lines.emplace_back();
            m_open = In_Line;
            return;
        }
        return take_leader(code, value, v);
    default:
        return take_line(code, v);
    }
}

// AcDbMLeader: 340 its style; pairs of 94 (the index of a leader line) and 345 (its
// arrowhead); 330 a block attribute's definition; and its looks. Before it, AcDbEntity uses some
// of these codes otherwise (330 the owner, 92 the size of the proxy graphics).
void Dxf_Multileader_Groups::take_entity(int code, std::string_view value, double v) {
    if (!m_in_mleader)
        return;
    if (code == 340) {
        style_handle = value;
    } else if (code == 94) {
        m_arrow_index = whole(v);
    } else if (code == 345) {
        if (m_arrow_index)
            arrow_heads[*m_arrow_index] = value;
        m_arrow_index.reset();
    } else if (code == 330) {
        attributes = true;
    } else {
        take_look(own, &Look_Groups::entity, code, value, v);
    }
}

// Its looks; after 290 1 an MTEXT content: 304 its text, 340 its style, 12 its location, 13 its
// direction, 43 its width, 45 and 170 its line spacing, 90 its colour, 171 its alignment; after
// 296 1 a block content: 341 the block's record, 15 its position, 16 its scale, 46 its rotation
// (radians), 93 its colour.
void Dxf_Multileader_Groups::take_context(int code, std::string_view value, double v) {
    if (text) {
        Dxf_Multileader_Text& t = *text;
        take_coordinate(t.location, code, 12, v);
        take_coordinate(t.direction, code, 13, v);
        if (code == 304)
            t.text = value;
        else if (code == 340)
            t.style_handle = std::string(value);
        else if (code == 43)
            t.width = v;
        else if (code == 45)
            t.line_spacing = v;
        else if (code == 170)
            t.line_spacing_style = whole(v);
        else if (code == 90)
            t.color = raw_color(v);
        else if (code == 171)
            t.alignment = whole(v);
    }
    if (block) {
        Dxf_Multileader_Block& b = *block;
        take_coordinate(b.position, code, 15, v);
        take_coordinate(b.scale, code, 16, v);
        if (code == 341)
            b.block_handle = std::string(value);
        else if (code == 46)
            b.rotation = v;
        else if (code == 93)
            b.color = raw_color(v);
    }
    if (code == 290 && v == 1)
        text.emplace();
    else if (code == 296 && v == 1)
        block.emplace();
    else
        take_look(context, &Look_Groups::context, code, value, v);
}

// 10 the landing point, 11 the dogleg's direction, 40 its length, 271 1 a vertical attachment.
void Dxf_Multileader_Groups::take_leader(int code, std::string_view, double v) {
    Dxf_Multileader_Leader& leader = leaders.back();
    take_coordinate(leader.landing, code, 10, v);
    take_coordinate(leader.dogleg_direction, code, 11, v);
    if (code == 40)
        leader.dogleg_length = v;
    else if (code == 271)
        leader.vertical = v != 0;
}

// 10 each vertex, 91 the line's index, 92 its colour.
void Dxf_Multileader_Groups::take_line(int code, double v) {
    Dxf_Multileader_Line& line = leaders.back().lines.back();
    if (code == 10)
        line.vertices.push_back({v, 0});
    else if (code == 20 && !line.vertices.empty())
        line.vertices.back().y = v;
    else if (code == 91)
        line.index = whole(v);
    else if (code == 92)
        line.color = raw_color(v);
}

void take_multileader_style(Dxf_Multileader_Looks& style, int code, std::string_view value,
                            double v) {
    take_look(style, &Look_Groups::style, code, value, v);
}

Dxf_Shape multileader_shape(const Dxf_Multileader_Groups& groups, std::string_view kind,
                            const Dxf_Group_Scan& scan,
                            const std::map<std::string, Dxf_Block>& blocks) {
    if (!groups.has_context())
        return Dxf_Skipped{std::string(kind), "without its context data"};
    if (groups.cut_short())
        return Dxf_Skipped{std::string(kind), "its context data cut short"};
    return Multileader_Parts(groups, kind, scan, blocks).build();
}
