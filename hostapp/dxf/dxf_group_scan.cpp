/*
 * Walks the text of a DXF drawing once, as pairs of a group code and a value, and gathers facts
 * that go beside what dxflib reports. Each pair is checked, then handed by section and kind to the
 * method that knows it, which fills either the result or the members holding the entity or record
 * being read. A group 0 closes what came before, using those members, and then clears them for the
 * next. Result lists grow in file order, and an entity dxflib does not report carries the count of
 * reported ones before it. Malformed input ends the scan with a Dxf_Error.
 */
#include "dxf/dxf_group_scan.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

#include "dxf/dxf_drawing.h"
#include "dxf/dxf_error.h"
#include "input/quoted_input.h"
#include "input/trimmed.h"

namespace {

// The kinds the reader takes from dxflib, and the pieces of entities that are no entities of
// their own.
const std::set<std::string, std::less<>> Read_Kinds = {
    "3DFACE", "ARC",    "ATTRIB", "CIRCLE",     "DIMENSION", "ELLIPSE", "HATCH",
    "LEADER", "INSERT", "LINE",   "LWPOLYLINE", "MTEXT",     "POINT",   "POLYLINE",
    "SOLID",  "SPLINE", "TEXT",   "TRACE",      "VERTEX",    "SEQEND"};

// The kinds whose outline may clip a layout's viewport.
const std::set<std::string, std::less<>> Outline_Kinds = {"CIRCLE", "ELLIPSE", "LWPOLYLINE",
                                                          "POLYLINE", "SPLINE"};

// Bits of group 70: the first is an ATTRIB's, the other two a POLYLINE's, either of which makes
// its vertices a mesh instead of a path.
constexpr int Attribute_Invisible = 1;
constexpr int Polygon_Mesh = 16;
constexpr int Polyface_Mesh = 64;

// dxflib makes room for as many points as these groups declare before it reads them: a count
// beyond what the entity holds would have it ask for gigabytes, or more than an array can be.
struct Declared_Count {
    std::string_view kind;
    int count_code;
    int item_code;
    std::string_view items;
};
constexpr Declared_Count Declared_Counts[] = {{"LWPOLYLINE", 90, 10, "vertices"},
                                              {"LEADER", 76, 10, "vertices"},
                                              {"SPLINE", 72, 40, "knots"},
                                              {"SPLINE", 73, 10, "control points"},
                                              {"SPLINE", 74, 11, "fit points"}};

// The group codes of floating-point values: points and vectors, lengths, scales and angles.
bool real_group(int code) {
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) ||
           (code >= 210 && code <= 239) || (code >= 460 && code <= 469) ||
           (code >= 1010 && code <= 1059);
}

// Not a number, an infinity, or beyond the largest double: dxflib would read it as it stands or
// as the largest double (text that is no number at all it reads as 0).
bool non_finite(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts the words for infinity and not-a-number, so a value that parses still has
    // to be tested. Text left over after the number is not looked at: 1.5x counts as finite here.
    if (error == std::errc())
        return !std::isfinite(value);
    if (error != std::errc::result_out_of_range)
        return false;
    // Out of range is also what a value too small to tell from 0 gives.
    return std::isinf(std::strtod(std::string(text).c_str(), nullptr));
}

// Takes the whole text or nothing: 2.5 is a value, 2.5x and an empty text are not. Callers that
// write value_or(0) read such text as 0.
std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Good for one scan: scan() moves the result out at its end, and the position in the text is not
// set back.
class Group_Scanner {
public:
    Group_Scanner(std::string_view text, const std::string& name) : m_text(text), m_name(name) {}

    Dxf_Group_Scan scan() {
        // Tested before any line is split, because the groups of a binary file are not lines of
        // text.
        if (m_text.starts_with("AutoCAD Binary DXF"))
            throw Dxf_Error(m_name + ": a binary DXF file; hdiplot reads DXF text files");
        // start() sets the flag at the EOF marker, so text behind it is not read.
        while (!m_end_of_file) {
            const std::optional<std::string_view> code_line = next_line();
            if (!code_line)
                break;
            const std::string_view code_text = trimmed(*code_line);
            // A blank last line ends the loop instead of failing as a bad group code; the test
            // after the loop then reports the missing EOF marker.
            if (code_text.empty() && m_at == m_text.size())
                break;
            int code = 0;
            const auto [end, error] =
                std::from_chars(code_text.data(), code_text.data() + code_text.size(), code);
            // The code has to fill its line and be zero or more. A line too many or too few
            // earlier in the file tends to show here, since values then stand where codes are
            // expected.
            if (error != std::errc() || end != code_text.data() + code_text.size() || code < 0)
                fail(m_line, "a group code is expected, found " + quoted_input(*code_line));
            // Kept because reading the value moves m_line on, and a missing value is reported at
            // its code.
            const int code_line_number = m_line;
            const std::optional<std::string_view> value = next_line();
            if (!value)
                fail(code_line_number, "the group code " + std::to_string(code) +
                                           " has no value: the file is truncated");
            // Checked before the value is taken, so the methods below can store coordinates,
            // lengths and angles without a test for infinity.
            if (real_group(code) && non_finite(trimmed(*value)))
                fail(m_line, holder() + " holds " + quoted_input(trimmed(*value)) + " in group " +
                                 std::to_string(code) + ", which is no finite number");
            take(code, trimmed(*value));
        }
        if (!m_end_of_file)
            fail(m_line, "the file ends before its EOF marker: it is truncated");
        return std::move(m_scan);
    }

private:
    std::optional<std::string_view> next_line() {
        if (m_at >= m_text.size())
            return std::nullopt;
        std::size_t end = m_text.find('\n', m_at);
        if (end == std::string_view::npos)
            end = m_text.size();
        const std::string_view line = m_text.substr(m_at, end - m_at);
        // For a last line without a line break this lands one past the end of the text, so the
        // test for the end above is `>=` and not `==`.
        m_at = end + 1;
        // Counted before the length test, so that the error names the long line itself. Lines are
        // numbered from 1.
        ++m_line;
        if (line.size() > Max_Dxf_Line)
            fail(m_line, "a line of " + std::to_string(line.size()) + " bytes, more than the " +
                             std::to_string(Max_Dxf_Line) + " a DXF reader takes");
        return line;
    }

    // What a group belongs to: an entity or a table entry by its kind and the line it starts on,
    // or a header variable.
    std::string holder() const {
        // Header variables have no group 0 of their own: the kind stays SECTION all through the
        // header, so a bad value there is named by the variable it follows.
        if (m_kind == "SECTION" && m_section == "HEADER" && !m_variable.empty())
            return "the header variable " + quoted_input(m_variable);
        return "the " + quoted_input(m_kind) + " from line " + std::to_string(m_kind_line);
    }

    // The order of these branches matters. Groups 8, 67 and 5 are taken before the methods for a
    // kind are reached, so those methods do not see them; a kind that gives one of these codes
    // another meaning needs its branch above them.
    void take(int code, std::string_view value) {
        if (code == 0)
            return start(value);
        if (code == 9)
            m_variable = value;
        // Counted whatever branch takes the group below, since check_counts() compares the totals
        // when the entity ends.
        count(code, value);
        // The first group 2 after a SECTION names it; later ones are left to the other branches.
        if (m_section_expected && code == 2) {
            m_section = value;
            m_section_expected = false;
        } else if (m_section == "BLOCKS" && m_kind == "BLOCK" && code == 2) {
            m_block = dxf_name_key(std::string(value));
        } else if (code == 8) {
            m_layer = value;
        } else if (code == 67) {
            m_paper_space = value == "1";
        } else if (code == 5) {
            m_handle = value;
        } else if (m_section == "TABLES" && m_kind == "BLOCK_RECORD" && code == 2) {
            // Relies on group 5 coming before group 2 in the record: the handle read so far is the
            // key.
            m_scan.block_record_handles[m_handle] = value;
        } else if (m_section == "OBJECTS" && m_kind == "LAYOUT") {
            take_layout(code, value);
        } else if (m_section == "OBJECTS" && m_kind == "MLEADERSTYLE") {
            // The handle has to be known by now too: the first group after it makes the style's
            // entry, and later ones fill the same entry.
            take_multileader_style(m_scan.multileader_styles[m_handle], code, value,
                                   number(value).value_or(0));
        } else if (m_section == "OBJECTS" && m_kind == "IMAGEDEF") {
            take_image_definition(code, value);
        } else if (m_section == "TABLES" &&
                   (m_kind == "LAYER" || m_kind == "LTYPE" || m_kind == "STYLE")) {
            take_table_record(code, value);
        } else if (m_section == "TABLES" && m_kind == "DIMSTYLE") {
            take_dimension_style(code, value);
        } else if (m_section == "HEADER") {
            take_header(code, value);
        } else if (m_kind == "LEADER") {
            take_leader(code, value);
        } else if (m_kind == "HATCH") {
            take_hatch(code, value);
        } else if (m_kind == "MTEXT" && code == 50) {
            // start() has already appended an entry for this entity, so back() is its own. The
            // same holds for the other lists filled through back() in this method.
            m_scan.mtext_rotations.back() = number(value).value_or(0);
        } else if (m_kind == "3DFACE" && code == 70) {
            m_scan.face_hidden_edges.back() = static_cast<int>(number(value).value_or(0));
        } else if (m_unread_kind) {
            take_unread(code, value);
        } else if (m_kind == "DIMENSION" && code == 2) {
            m_scan.dimension_blocks.back() = value;
        } else if (code == 51 && (m_kind == "TEXT" || m_kind == "ATTRIB")) {
            (m_kind == "TEXT" ? m_scan.text_obliques : m_scan.attribute_obliques).back() =
                number(value).value_or(0);
        } else if (code == 70 && m_kind == "ATTRIB") {
            // Stays 0, which means visible, when the value is no number.
            int flags = 0;
            std::from_chars(value.data(), value.data() + value.size(), flags);
            m_scan.attributes_hidden.back() = (flags & Attribute_Invisible) != 0;
        } else {
            // Both look at the same group: a VERTEX of a mesh gives its place to the first and its
            // widths to the second.
            take_mesh(code, value);
            take_width(code, value);
        }
    }

    // AcDbPlotSettings and then AcDbLayout, which use some group codes again (1 the page
    // setup's name, then the layout's; 70 the plot's flags, then the layout's): 4 the paper's
    // name, 44 and 45 its size, 40 to 43 its margins, 46 and 47 the plot's offset, 48, 49, 140,
    // 141 its window, 142 and 143 its scale, 75 its standard scale, 72 its paper units, 73 its
    // rotation, 74 what it plots, 7 its plot style table; 71 the layout's tab, 330 its block's
    // record, 10, 20 and 11, 21 its limits.
    void take_layout(int code, std::string_view value) {
        if (code == 0)
            return;
        if (code == 100) {
            // The subclass marker decides what the codes after it mean: group 1, for instance, is
            // the layout's name only after AcDbLayout. The record is made at AcDbPlotSettings, and
            // the AcDbLayout part that follows goes on filling the same one.
            m_in_layout_part = value == "AcDbLayout";
            if (value == "AcDbPlotSettings")
                m_scan.layouts.emplace_back();
            return;
        }
        // Groups ahead of the first AcDbPlotSettings have no record to go to.
        if (m_scan.layouts.empty())
            return;
        Dxf_Layout_Record& layout = m_scan.layouts.back();
        Dxf_Plot_Settings& plot = layout.plot;
        const double v = number(value).value_or(0);
        if (m_in_layout_part) {
            // For the limits, the last digit of the code picks the corner and the first digit the
            // axis: 10 goes to [0][0], 20 to [0][1], 11 to [1][0] and 21 to [1][1], as 11 / 20 is
            // 0 and 21 / 20 is 1.
            if (code == 1)
                layout.name = value;
            else if (code == 71)
                layout.tab_order = static_cast<int>(v);
            else if (code == 330)
                layout.block_record = value;
            else if (code == 10 || code == 11 || code == 20 || code == 21)
                layout.limits[code % 10][code / 20] = number(value);
            return;
        }
        if (code >= 40 && code <= 43) {
            plot.margins[code - 40] = v;
            return;
        }
        switch (code) {
        case 4:
            plot.paper_name = value;
            break;
        case 7:
            plot.style_table = value;
            break;
        case 44:
            plot.paper_width = v;
            break;
        case 45:
            plot.paper_height = v;
            break;
        case 46:
            plot.offset.x = v;
            break;
        case 47:
            plot.offset.y = v;
            break;
        case 48:
            plot.window_low.x = v;
            break;
        case 49:
            plot.window_low.y = v;
            break;
        case 140:
            plot.window_high.x = v;
            break;
        case 141:
            plot.window_high.y = v;
            break;
        case 75:
            plot.standard_scale = static_cast<int>(v);
            break;
        case 142:
            plot.scale_paper = v;
            break;
        case 143:
            plot.scale_drawing = v;
            break;
        case 70:
            plot.flags = static_cast<int>(v);
            break;
        case 72:
            // Values outside 0 to 2 leave the units as they were, so that no other number is cast
            // to the enumeration. The plot type below is guarded in the same way with 0 to 5.
            if (v >= 0 && v <= 2)
                plot.units = static_cast<Dxf_Paper_Units>(static_cast<int>(v));
            break;
        case 73:
            // Keeps the low two bits, so the rotation is a number of quarter turns from 0 to 3; a
            // stored 5 would read as 1.
            plot.rotation = static_cast<int>(v) & 3;
            break;
        case 74:
            if (v >= 0 && v <= 5)
                plot.plot_type = static_cast<Dxf_Plot_Type>(static_cast<int>(v));
            break;
        default:
            break;
        }
    }

    // 10, 20 its centre, 40 and 41 its size, 68 its status, 69 its id, 12, 22 the view's centre,
    // 45 its height, 51 its twist, 340 the entity that clips it, 331 each layer frozen in it.
    void take_viewport(int code, std::string_view value, double v) {
        // Handles are hexadecimal text, so 340 and 331 are stored from `value`; as the number `v`
        // they would be lost. 331 repeats and is collected, while for the other groups the last
        // one counts.
        Dxf_Viewport& viewport = m_unread.viewport;
        switch (code) {
        case 10:
            viewport.center.x = v;
            break;
        case 20:
            viewport.center.y = v;
            break;
        case 40:
            viewport.width = v;
            break;
        case 41:
            viewport.height = v;
            break;
        case 68:
            viewport.status = static_cast<int>(v);
            break;
        case 69:
            viewport.id = static_cast<int>(v);
            break;
        case 12:
            viewport.view_center.x = v;
            break;
        case 22:
            viewport.view_center.y = v;
            break;
        case 45:
            viewport.view_height = v;
            break;
        case 51:
            viewport.twist = v;
            break;
        case 340:
            m_unread.clip_handle = value;
            break;
        case 331:
            m_unread.frozen_layer_handles.emplace_back(value);
            break;
        default:
            break;
        }
    }

    void take_header(int code, std::string_view value) {
        // Group 9 names a variable and the groups after it hold its values, so the name is
        // remembered until the next 9.
        if (code == 9)
            m_header_variable = value;
        else if (code == 70 && m_header_variable == "$MEASUREMENT")
            m_scan.metric = value == "1";
        else if (code == 70 && m_header_variable == "$INSUNITS") {
            // The table of units ends at 24; anything else names none.
            const double units = number(value).value_or(0);
            m_scan.insertion_units = units >= 0 && units <= 24 ? static_cast<int>(units) : 0;
        } else if ((code == 10 || code == 20) &&
                   (m_header_variable == "$LIMMIN" || m_header_variable == "$LIMMAX")) {
            const std::optional<double> v = number(value);
            // The two comparisons serve as indices, first the corner and then the axis: $LIMMAX
            // with group 20 goes to [1][1], $LIMMIN with group 10 to [0][0]. A value that does not
            // parse leaves the limit as it was.
            if (v && std::isfinite(*v))
                m_scan.limits[m_header_variable == "$LIMMAX"][code == 20] = v;
        }
    }

    void take_dimension_style(int code, std::string_view value) {
        // The name has to come first: until it is known there is no record to fill, and sizes are
        // passed over.
        if (code == 2) {
            m_dimension_style = dxf_name_key(std::string(value));
            // Starting from an empty record means that a style named twice keeps the sizes of its
            // last entry, not a mix of both.
            m_scan.dimension_styles[m_dimension_style] = {};
        } else if (!m_dimension_style.empty()) {
            take_dimension_size(m_scan.dimension_styles[m_dimension_style], code,
                                number(value).value_or(0));
        }
    }

    // Serves both the DIMSTYLE table, where the group code itself says which size is meant, and a
    // leader's overrides, where that code is read from the data. Codes without a size here are
    // ignored.
    static void take_dimension_size(Dxf_Dimension_Sizes& sizes, int code, double v) {
        if (code == 41)
            sizes.arrow_size = v;
        else if (code == 40)
            sizes.scale = v;
        else if (code == 77)
            sizes.text_above = static_cast<int>(v);
        else if (code == 147)
            sizes.text_gap = v;
    }

    // 3 the style, 211 and 221 the hook line's direction; the overrides in the XDATA of ACAD
    // between "DSTYLE" and its closing brace, as pairs of a 1070 naming the variable by its
    // group code and a 1040 or 1070 giving its value.
    void take_leader(int code, std::string_view value) {
        // Group 1070 stands both for the variable and for a whole-number value; whether
        // m_override_variable is set tells them apart. 1070 with 41, then 1040 with 2.5, makes the
        // arrow size 2.5; 1070 with 77, then 1070 with 1, makes text_above 1.
        Dxf_Leader_Extra& leader = m_scan.leaders.back();
        const double v = number(value).value_or(0);
        if (code == 3)
            leader.dimension_style = value;
        else if (code == 211)
            leader.hook_direction.x = v;
        else if (code == 221)
            leader.hook_direction.y = v;
        else if (code == 1000 && value == "DSTYLE")
            m_in_overrides = true;
        else if (code == 1002 && value == "}")
            m_in_overrides = false;
        else if (m_in_overrides && code == 1070 && !m_override_variable)
            m_override_variable = static_cast<int>(v);
        else if (m_in_overrides && (code == 1040 || code == 1070) && m_override_variable) {
            take_dimension_size(leader.overrides, *m_override_variable, v);
            // Cleared even when the variable was one that take_dimension_size() ignores; otherwise
            // the next 1070 would be read as a value and the pairs would run out of step.
            m_override_variable.reset();
        }
    }

    // The looks an unread entity gives itself, and the geometry of the kinds drawn from it.
    void take_unread(int code, std::string_view value) {
        Dxf_Unread_Entity& e = m_unread;
        const double v = number(value).value_or(0);
        // These four are common to the kinds below and return at once; the method of the kind is
        // not called for them.
        switch (code) {
        case 62:
            e.color = static_cast<int>(v);
            return;
        case 420:
            // Keeps the 24 bits of the colour, 0xRRGGBB, and drops the byte above them.
            e.true_color = static_cast<std::uint32_t>(v) & 0xFFFFFF;
            return;
        case 370:
            e.line_weight = static_cast<int>(v);
            return;
        case 6:
            e.linetype = std::string(value);
            return;
        default:
            break;
        }
        if (m_kind == "WIPEOUT")
            take_wipeout(code, v);
        else if (m_kind == "IMAGE")
            take_image(code, value, v);
        else if (m_kind == "VIEWPORT")
            take_viewport(code, value, v);
        else if (m_kind == "MESH")
            take_mesh_entity(code, v);
        else if (m_kind == "MULTILEADER" || m_kind == "MLEADER")
            e.multileader.take(code, value, v);
    }

    // 10 the insertion point, 11 and 12 the vectors of a pixel's width and height, 23 the
    // image's height in pixels, 14 the clip boundary's vertices in pixels from the image's top
    // left corner.
    void take_wipeout(int code, double v) {
        Wipeout_Groups& w = m_wipeout;
        switch (code) {
        case 10:
            w.insert.x = v;
            break;
        case 20:
            w.insert.y = v;
            break;
        case 11:
            w.u.x = v;
            break;
        case 21:
            w.u.y = v;
            break;
        case 12:
            w.v.x = v;
            break;
        case 22:
            w.v.y = v;
            break;
        case 23:
            w.height = v;
            break;
        case 14:
            // A vertex opens with its x and a y of 0, and the 24 that follows fills in the y. A 24
            // with no vertex before it is ignored.
            w.boundary.push_back({v, 0});
            break;
        case 24:
            if (!w.boundary.empty())
                w.boundary.back().y = v;
            break;
        default:
            break;
        }
    }

    // An IMAGE has a wipeout's groups, and 13 and 23 its size in pixels, 340 its definition, 280
    // whether its clip boundary clips, 281 to 283 its brightness, contrast and fade.
    void take_image(int code, std::string_view value, double v) {
        // The insertion point, the pixel vectors and the clip boundary go to m_wipeout, so that
        // wipeout_outline() serves both kinds. Group 23 is read twice: there as the height the
        // boundary is measured from, here as the number of rows.
        take_wipeout(code, v);
        Image_Groups& image = m_image;
        switch (code) {
        case 13:
            image.columns = v;
            break;
        case 23:
            image.rows = v;
            break;
        case 340:
            m_unread.image_definition = value;
            break;
        case 280:
            image.clipping = v != 0;
            break;
        case 281:
            image.brightness = static_cast<int>(v);
            break;
        case 282:
            image.contrast = static_cast<int>(v);
            break;
        case 283:
            image.fade = static_cast<int>(v);
            break;
        default:
            break;
        }
    }

    Dxf_Image image() const {
        Dxf_Image image;
        image.columns = m_image.columns;
        image.rows = m_image.rows;
        image.insert = m_wipeout.insert;
        image.u = m_wipeout.u;
        image.v = m_wipeout.v;
        // With clipping off, or with fewer than the two vertices a rectangle takes, `clip` is left
        // as it starts.
        if (m_image.clipping && m_wipeout.boundary.size() >= 2)
            image.clip = wipeout_outline();
        image.brightness = m_image.brightness;
        image.contrast = m_image.contrast;
        image.fade = m_image.fade;
        return image;
    }

    void take_image_definition(int code, std::string_view value) {
        // Collected apart from the result and stored by finish_image_definition() once the object
        // ends, so it does not matter in which order the handle, the file and the size come.
        Dxf_Image_Definition& definition = m_image_definition;
        if (code == 1)
            definition.file = value;
        else if (code == 10)
            definition.columns = number(value).value_or(0);
        else if (code == 20)
            definition.rows = number(value).value_or(0);
    }

    void finish_image_definition() {
        // Runs while m_handle is still the definition's, as start() clears it later. A definition
        // without a handle is dropped, since an IMAGE refers to its definition by handle.
        if (m_kind == "IMAGEDEF" && !m_handle.empty())
            m_scan.image_definitions[m_handle] = std::move(m_image_definition);
        m_image_definition = {};
    }

    // The masked area: two vertices are the corners of a rectangle.
    Plane_Path wipeout_outline() const {
        const Wipeout_Groups& w = m_wipeout;
        std::vector<Plane_Point> corners = w.boundary;
        // The corners (0, 0) and (4, 3) become (0, 0), (4, 0), (4, 3) and (0, 3), in order round
        // the rectangle.
        if (corners.size() == 2)
            corners = {
                corners[0], {corners[1].x, corners[0].y}, corners[1], {corners[0].x, corners[1].y}};
        // Pixel centres lie at whole numbers, so the image's edge is at -0.5 and the origin is
        // moved by half a pixel each way. The vertices count y down from the top, hence `height -
        // y`. With the insertion point at 0, u (1, 0), v (0, 1) and a height of 100, the vertex
        // (-0.5, -0.5) becomes (0.5 - 0.5, -0.5 + 100.5), the top left corner (0, 100).
        const Plane_Point origin{w.insert.x + 0.5 * w.u.x - 0.5 * w.v.x,
                                 w.insert.y + 0.5 * w.u.y - 0.5 * w.v.y};
        Plane_Path outline;
        for (const Plane_Point& p : corners)
            outline.push_back({origin.x + w.u.x * p.x + w.v.x * (w.height - p.y),
                               origin.y + w.u.y * p.x + w.v.y * (w.height - p.y)});
        return outline;
    }

    // 92 the count of vertices, each a 10; 93 the size of the face list, whose items are 90s:
    // a count of vertices, then their indices.
    void take_mesh_entity(int code, double v) {
        // The counts act as switches. 92 lets the 10s in; 93 shuts them out again and says how
        // many 90s belong to the faces. Each such 90 lowers face_items, and once that is 0, or a
        // 94 or 95 has come, further 90s are passed over. A single triangle is a 93 of 4, then 90s
        // of 3, 0, 1 and 2.
        Mesh_Groups& m = m_mesh;
        if (code == 92)
            m.reading_vertices = true;
        else if (code == 93)
            m.reading_vertices = false, m.face_items = static_cast<long long>(v);
        else if (code == 10 && m.reading_vertices)
            m.vertices.push_back({v, 0});
        else if (code == 20 && m.reading_vertices && !m.vertices.empty())
            m.vertices.back().y = v;
        else if (code == 90 && m.face_items > 0)
            --m.face_items, m.faces.push_back(static_cast<long long>(v));
        else if (code == 94 || code == 95)
            m.face_items = 0;
    }

    std::vector<Dxf_Edge> mesh_entity_edges() const {
        std::vector<Dxf_Edge> edges;
        const std::vector<long long>& items = m_mesh.faces;
        // For the items 3, 0, 1, 2 this adds the edges 0-1, 1-2 and 2-0, the remainder closing the
        // face, and moves on by 4. An edge shared by two faces is added for both.
        for (std::size_t i = 0; i < items.size();) {
            const long long n = items[i];
            // A count of zero or less, or one reaching past the list, ends the walk, because the
            // start of the next face is then unknown. Edges found before it are kept.
            if (n <= 0 || i + 1 + static_cast<std::size_t>(n) > items.size())
                break;
            for (long long k = 0; k < n; ++k)
                add_edge(edges, m_mesh.vertices, items[i + 1 + k], items[i + 1 + (k + 1) % n]);
            i += 1 + static_cast<std::size_t>(n);
        }
        return edges;
    }

    static void add_edge(std::vector<Dxf_Edge>& edges, const std::vector<Plane_Point>& vertices,
                         long long from, long long to) {
        // Callers pass vertex numbers as the file gives them, and this is where they are checked.
        // A number outside the list, or an edge from a vertex to itself, is dropped without an
        // error.
        const auto count = static_cast<long long>(vertices.size());
        if (from >= 0 && to >= 0 && from < count && to < count && from != to)
            edges.push_back(
                {vertices[static_cast<std::size_t>(from)], vertices[static_cast<std::size_t>(to)]});
    }

    // POLYLINE: 70 its flags (16 a polygon mesh, 64 a polyface mesh; 1 and 32 a mesh closed in
    // M and N), 71 and 72 a polygon mesh's vertex counts M and N; VERTEX: 70 its flags (128 with
    // 64 a polyface's vertex, 128 alone one of its faces), 10 and 20 the vertex, 71 to 74 a
    // face's vertex numbers from 1 (negative where the edge that starts there is invisible).
    void take_mesh(int code, std::string_view value) {
        const double v = number(value).value_or(0);
        if (m_kind == "POLYLINE") {
            if (code == 70)
                m_polyline.flags = static_cast<int>(v);
            else if (code == 71)
                m_polyline.m = static_cast<long long>(v);
            else if (code == 72)
                m_polyline.n = static_cast<long long>(v);
        } else if (m_kind == "VERTEX" && m_polyline.mesh()) {
            // Depends on the POLYLINE's flags, which have been read by the time its first VERTEX
            // starts. The vertices of a plain polyline are not collected here.
            if (code == 70)
                m_vertex.flags = static_cast<int>(v);
            else if (code == 10)
                m_vertex.at.x = v;
            else if (code == 20)
                m_vertex.at.y = v;
            else if (code >= 71 && code <= 74)
                m_vertex.face[code - 71] = static_cast<long long>(v);
        }
    }

    void finish_vertex() {
        if (m_kind != "VERTEX" || !m_polyline.mesh())
            return;
        constexpr int Face_Record = 128, Mesh_Vertex = 64;
        // 128 alone is a face. 192, with both bits, is a vertex of a polyface, and 64 a vertex of
        // a polygon mesh; both go to the vertices, in the order in which faces and edges number
        // them.
        if ((m_vertex.flags & Face_Record) && !(m_vertex.flags & Mesh_Vertex))
            m_polyline.faces.push_back(m_vertex.face);
        else
            m_polyline.vertices.push_back(m_vertex.at);
        m_vertex = {};
    }

    void finish_mesh_polyline() {
        if (!m_polyline.mesh() || m_scan.polyline_widths.empty())
            return;
        std::vector<Dxf_Edge> edges;
        const std::vector<Plane_Point>& v = m_polyline.vertices;
        if (m_polyline.flags & Polygon_Mesh) {
            const long long m = m_polyline.m, n = m_polyline.n;
            // The grid is walked by vertex number, so the product has to fit the vertices read;
            // otherwise the mesh gets no edges.
            if (m > 0 && n > 0 && m * n <= static_cast<long long>(v.size())) {
                const bool closed_m = m_polyline.flags & 1, closed_n = m_polyline.flags & 32;
                // Vertex (i, j) is number i * n + j: in a 2 by 3 mesh (1, 2) is number 5. An open
                // mesh of that size gives 4 edges along N and 3 along M; closing it in N adds one
                // to each row, from j = 2 back to j = 0.
                for (long long i = 0; i < m; ++i)
                    for (long long j = 0; j < n; ++j) {
                        if (j + 1 < n || closed_n)
                            add_edge(edges, v, i * n + j, i * n + (j + 1) % n);
                        if (i + 1 < m || closed_m)
                            add_edge(edges, v, i * n + j, ((i + 1) % m) * n + j);
                    }
            }
        } else {
            // A face of 1, 2, -3, 4 gives the edges 1-2, 2-3 and 4-1: the one that starts at -3 is
            // hidden, but its absolute number still ends the edge before it. Zeros are unused
            // corners, so 1, 2, 3, 0 is a triangle. add_edge() counts from 0, hence the `- 1`.
            for (const std::array<long long, 4>& face : m_polyline.faces) {
                std::vector<long long> corners;
                for (long long index : face)
                    if (index != 0)
                        corners.push_back(index);
                for (std::size_t k = 0; k < corners.size(); ++k)
                    if (corners[k] > 0)
                        add_edge(edges, v, corners[k] - 1,
                                 std::llabs(corners[(k + 1) % corners.size()]) - 1);
            }
        }
        // The key is the mesh's place among the polylines of both kinds, counted from 0 in file
        // order. start() calls this before it appends the next polyline, so the last place is
        // still this one's.
        m_scan.mesh_edges[m_scan.polyline_widths.size() - 1] = std::move(edges);
    }

    // LAYER: 2 the name, 290 the plot flag; LTYPE: 2 the name, 49 each element's size, 74 its
    // kind.
    void take_table_record(int code, std::string_view value) {
        // m_record_flagged means "not plotted" for a LAYER and "complex" for an LTYPE. A line type
        // has a 74 for each element, so one that is not 0 sets the flag and later zeros do not
        // take it back.
        if (code == 2)
            m_record_name = dxf_name_key(std::string(value));
        else if (code == 290 && m_kind == "LAYER")
            m_record_flagged = value == "0";
        else if (code == 74 && m_kind == "LTYPE")
            m_record_flagged = m_record_flagged || (value != "0" && !value.empty());
        else if (code == 49 && m_kind == "LTYPE")
            m_record_elements.push_back(number(value).value_or(0));
        else if (m_kind == "STYLE")
            take_style_data(code, value);
    }

    // STYLE: after 1001 "ACAD", the first 1000 the family, the first 1071 its flags.
    void take_style_data(int code, std::string_view value) {
        // In the 1071 value 16777216 is bold, 33554432 italic and 50331648 both.
        constexpr long Bold = 1L << 24, Italic = 1L << 25;
        if (code == 1001) {
            // Each 1001 starts the data of another application, so a string that belongs to one of
            // the others is not mistaken for a font family.
            m_in_acad_data = value == "ACAD";
        } else if (m_in_acad_data && code == 1000 && !m_style_family) {
            m_style_family = Dxf_Style_Family{std::string(value)};
        } else if (m_in_acad_data && code == 1071 && m_style_family) {
            long flags = 0;
            std::from_chars(value.data(), value.data() + value.size(), flags);
            m_style_family->bold = (flags & Bold) != 0;
            m_style_family->italic = (flags & Italic) != 0;
            // A further 1071 in the same data then does not overwrite the flags just read.
            m_in_acad_data = false;
        }
    }

    void finish_table_record() {
        // Runs at each group 0, while m_kind and m_handle still describe the record that ends. For
        // other kinds the stores are skipped and the resets below do no harm.
        if (m_kind == "LAYER" && !m_record_name.empty())
            m_scan.layer_handles[m_handle] = m_record_name;
        if ((m_kind == "STYLE" || m_kind == "LTYPE") && !m_record_name.empty())
            (m_kind == "STYLE" ? m_scan.text_style_handles : m_scan.linetype_handles)[m_handle] =
                m_record_name;
        if (m_kind == "LAYER" && m_record_flagged)
            m_scan.unplotted_layers.insert(m_record_name);
        if (m_kind == "LTYPE") {
            if (m_record_flagged)
                m_scan.complex_linetypes.insert(m_record_name);
            m_scan.linetype_elements[m_record_name] = std::move(m_record_elements);
        }
        // A style with an empty family gets no entry here; its font is then a matter of its file
        // name.
        if (m_kind == "STYLE" && m_style_family && !m_style_family->family.empty())
            m_scan.style_families[m_record_name] = std::move(*m_style_family);
        m_style_family.reset();
        m_in_acad_data = false;
        m_record_name.clear();
        m_record_flagged = false;
        // A vector that has been moved from has no promised content, so it is cleared even after
        // the move above.
        m_record_elements.clear();
    }

    // The order of the steps carries this method: the finish methods and check_counts() work on
    // m_kind, m_handle, m_layer and the like as the ending entity left them. Resetting one of
    // these any higher up would file that entity under the wrong kind, handle or layer.
    void start(std::string_view kind) {
        finish_table_record();
        finish_image_definition();
        finish_vertex();
        // A mesh ends at the first group 0 that is no VERTEX, as a rule its SEQEND.
        // finish_vertex() has run by then, so the last vertex or face is in.
        if (kind != "VERTEX" && (m_kind == "VERTEX" || m_kind == "POLYLINE")) {
            finish_mesh_polyline();
            m_polyline = {};
        }
        finish_entity();
        m_in_pattern = false;
        check_counts();
        m_kind = kind;
        m_dimension_style.clear();
        m_in_overrides = false;
        m_override_variable.reset();
        m_unread_kind = !Read_Kinds.contains(kind);
        m_wipeout = {};
        m_image = {};
        m_mesh = {};
        m_kind_line = m_line;
        // An entity without a group 8 counts as being on layer 0.
        m_layer = "0";
        m_paper_space = false;
        m_handle.clear();
        m_in_layout_part = false;
        m_section_expected = kind == "SECTION";
        // The entries are appended here, even for an entity that sets none of their values, so
        // that each list stays in step with the entities of its kind in the file, in whichever
        // section they stand.
        if (kind == "EOF")
            m_end_of_file = true;
        else if (kind == "ENDSEC")
            m_section.clear();
        else if (kind == "ENDBLK")
            m_block.reset();
        else if (kind == "LWPOLYLINE" || kind == "POLYLINE")
            m_scan.polyline_widths.emplace_back().lightweight = kind == "LWPOLYLINE";
        else if (kind == "VERTEX" && !m_scan.polyline_widths.empty())
            m_scan.polyline_widths.back().vertices.emplace_back();
        else if (kind == "ATTRIB")
            m_scan.attributes_hidden.push_back(false), m_scan.attribute_obliques.push_back(0);
        else if (kind == "TEXT")
            m_scan.text_obliques.push_back(0);
        else if (kind == "HATCH")
            m_scan.hatches.emplace_back();
        else if (kind == "MTEXT")
            m_scan.mtext_rotations.push_back(0);
        else if (kind == "3DFACE")
            m_scan.face_hidden_edges.push_back(0);
        else if (kind == "LEADER")
            m_scan.leaders.emplace_back();
        else if (kind == "DIMENSION")
            m_scan.dimension_blocks.emplace_back();
    }

    // 75 the island detection, 92 each boundary path's flags, 450 a gradient; the pattern lines
    // after 78, each from its 53 to its last 49.
    void take_hatch(int code, std::string_view value) {
        Dxf_Hatch_Extra& hatch = m_scan.hatches.back();
        const double number_value = number(value).value_or(0);
        switch (code) {
        case 75:
            hatch.style = static_cast<int>(number_value);
            break;
        case 92:
            hatch.path_flags.push_back(static_cast<int>(number_value));
            break;
        case 450:
            hatch.gradient = number_value != 0;
            break;
        case 452:
            hatch.one_color = number_value != 0;
            break;
        case 460:
            hatch.gradient_angle = number_value;
            break;
        case 461:
            hatch.gradient_shift = number_value;
            break;
        case 462:
            hatch.tint = number_value;
            break;
        case 463:
            // The 63 and 421 that follow fill in this colour. Before the first 463 they have no
            // colour to go to and are ignored.
            hatch.gradient_colors.emplace_back();
            break;
        case 63:
            if (!hatch.gradient_colors.empty())
                hatch.gradient_colors.back().index = static_cast<int>(number_value);
            break;
        case 421:
            if (!hatch.gradient_colors.empty())
                hatch.gradient_colors.back().true_color =
                    static_cast<std::uint32_t>(number_value) & 0xFFFFFF;
            break;
        case 470:
            hatch.gradient_name = value;
            break;
        case 78:
            // From here on 53, 43 to 46 and 49 describe pattern lines; without this flag they are
            // passed over. A 47 or a 98 ends the pattern, and so does the next group 0.
            m_in_pattern = true;
            break;
        case 53:
            // A line starts with its angle and zeros for the rest; the groups after it then fill
            // the last line in the list.
            if (m_in_pattern)
                hatch.pattern.push_back(Dxf_Pattern_Line{number_value, 0, 0, 0, 0, {}});
            break;
        case 43:
        case 44:
        case 45:
        case 46:
        case 49:
            if (m_in_pattern && !hatch.pattern.empty())
                take_pattern_value(hatch.pattern.back(), code, number_value);
            break;
        case 98:
        case 47:
            m_in_pattern = false;
            break;
        default:
            break;
        }
    }

    // The last branch is group 49, as the caller lets no further code through. Dashes are appended
    // and so keep the file's order.
    static void take_pattern_value(Dxf_Pattern_Line& line, int code, double value) {
        if (code == 43)
            line.base_x = value;
        else if (code == 44)
            line.base_y = value;
        else if (code == 45)
            line.offset_x = value;
        else if (code == 46)
            line.offset_y = value;
        else
            line.dashes.push_back(value);
    }

    // Entities of the model space (the ENTITIES section, but for the paper space's) and of the
    // blocks; attribute definitions only show in a block's definition, not where it is inserted.
    // Those the reader makes of dxflib's reports are counted where they are, so that an unread
    // one keeps its place among them.
    void finish_entity() {
        const bool in_entities =
            m_section == "ENTITIES" && m_kind != "SECTION" && m_kind != "ENDSEC";
        const bool in_model = in_entities && !m_paper_space;
        const bool in_block = m_section == "BLOCKS" && m_block && m_kind != "BLOCK" &&
                              m_kind != "ENDBLK" && m_kind != "ATTDEF";
        // m_kind is empty at the first group 0 of the file, when nothing has ended yet.
        if (m_kind.empty() || !(in_entities || in_block)) {
            m_unread_kind = false;
            return;
        }
        // Paper space entities of the ENTITIES section are filed under the paper space's block
        // name, beside those of real blocks. For the model space this name plays no part, as the
        // uses below test in_model.
        const std::string& block = in_block ? *m_block : Dxf_Active_Paper_Space;
        std::size_t& made = in_model ? m_model_made : m_block_made[block];
        // Noted before `made` is raised, so the number is the outline's own place in its block,
        // counted from 0. The prefix test admits blocks whose names go on after the active paper
        // space's.
        if (Outline_Kinds.contains(m_kind) && !in_model && !m_handle.empty() &&
            block.starts_with(Dxf_Active_Paper_Space))
            m_scan.paper_outlines[m_handle] = {block, made};
        if (Read_Kinds.contains(m_kind)) {
            // A polyline counts once, since its VERTEX and SEQEND groups are parts of it. An
            // invisible attribute makes nothing either.
            const bool makes_one = m_kind != "VERTEX" && m_kind != "SEQEND" &&
                                   !(m_kind == "ATTRIB" && m_scan.attributes_hidden.back());
            made += makes_one;
            return;
        }
        Dxf_Unread_Entity entity = std::move(m_unread);
        entity.kind = m_kind;
        entity.layer = m_layer;
        // In a run of LINE, WIPEOUT, IMAGE, CIRCLE both the WIPEOUT and the IMAGE get position 1,
        // for the one entity made before them; their order in the list tells which came first.
        entity.position = made;
        // The geometry is worked out at the end of the entity, because an outline needs the height
        // and vectors as well as the vertices, whatever order they came in.
        if (m_kind == "WIPEOUT")
            entity.outline = wipeout_outline();
        else if (m_kind == "IMAGE")
            entity.image = image();
        else if (m_kind == "MESH")
            entity.edges = mesh_entity_edges();
        if (in_model)
            m_scan.model_unread.push_back(std::move(entity));
        else
            m_scan.block_unread[block].push_back(std::move(entity));
        m_unread = {};
        m_unread_kind = false;
    }

    void count(int code, std::string_view value) {
        for (const Declared_Count& declared : Declared_Counts) {
            // A SPLINE matches three rows, so the loop does not stop at the first: its knots,
            // control points and fit points are counted apart.
            if (declared.kind != m_kind)
                continue;
            if (code == declared.item_code)
                ++m_items[code];
            if (code == declared.count_code) {
                long long n = 0;
                std::from_chars(value.data(), value.data() + value.size(), n);
                // The line is kept with the count because the error is raised at the next group 0,
                // when m_line has moved on. A count given twice keeps its last value.
                m_declared[code] = {n, m_line};
            }
        }
    }

    void check_counts() {
        for (const Declared_Count& declared : Declared_Counts) {
            const auto given = m_declared.find(declared.count_code);
            if (declared.kind != m_kind || given == m_declared.end())
                continue;
            const auto [n, line] = given->second;
            // Declaring fewer items than there are passes. An LWPOLYLINE with 5 in group 90 and
            // four groups 10 fails here, and so does one with no group 10, for which m_items
            // yields 0.
            if (n > m_items[declared.item_code])
                fail(line, "a " + m_kind + " declares " + std::to_string(n) + " " +
                               std::string(declared.items) + " (group " +
                               std::to_string(declared.count_code) + ") but holds " +
                               std::to_string(m_items[declared.item_code]));
        }
        // Both are emptied at each group 0, so that the totals of one entity do not run on into
        // the next.
        m_declared.clear();
        m_items.clear();
    }

    // LWPOLYLINE: 43 the constant width, each vertex from its 10 with 40 and 41; POLYLINE: 40
    // and 41 the default widths, each VERTEX its own.
    void take_width(int code, std::string_view value) {
        // Leaves early for the groups that have no part in widths, and before the first polyline,
        // when back() would have nothing to refer to.
        if (m_scan.polyline_widths.empty() ||
            (code != 10 && code != 40 && code != 41 && code != 43))
            return;
        Dxf_Polyline_Widths& widths = m_scan.polyline_widths.back();
        const std::optional<double> width = number(value);
        // An LWPOLYLINE has no VERTEX entities, so its 10 opens a vertex. For a POLYLINE start()
        // opens one at each VERTEX, and a 10 is passed over here.
        if (m_kind == "LWPOLYLINE") {
            if (code == 10)
                widths.vertices.emplace_back();
            else if (code == 43 && width)
                widths.start = widths.end = *width;
            else if (code == 40 && !widths.vertices.empty())
                widths.vertices.back().first = width;
            else if (code == 41 && !widths.vertices.empty())
                widths.vertices.back().second = width;
        } else if (m_kind == "POLYLINE" && width) {
            if (code == 40)
                widths.start = *width;
            else if (code == 41)
                widths.end = *width;
        } else if (m_kind == "VERTEX" && !widths.vertices.empty()) {
            if (code == 40)
                widths.vertices.back().first = width;
            else if (code == 41)
                widths.vertices.back().second = width;
        }
    }

    // Does not return, so callers go on as if their test had passed: scan() dereferences `value`
    // right after it.
    [[noreturn]] void fail(int line, const std::string& problem) const {
        throw Dxf_Error(m_name + ": line " + std::to_string(line) + ": " + problem);
    }

    std::string_view m_text;
    // A reference, as m_text is a view: both belong to the caller and have to outlive the scanner.
    const std::string& m_name;
    std::size_t m_at = 0;
    int m_line = 0;
    bool m_end_of_file = false;
    Dxf_Group_Scan m_scan;
    std::string m_section;
    bool m_section_expected = false;
    // Without a value from an ENDBLK until the next BLOCK gives its name, so that nothing in
    // between is filed under the block before.
    std::optional<std::string> m_block;
    std::string m_kind;
    int m_kind_line = 0;
    // The header variable whose values follow (group 9).
    std::string m_variable;
    std::string m_layer = "0";
    bool m_paper_space = false;
    // The handle (group 5) of the entity, table record or object being read.
    std::string m_handle;
    // Whether a LAYOUT's groups are past its plot settings.
    bool m_in_layout_part = false;
    // The table record being read: its name, and whether its flag of interest is set.
    std::string m_record_name;
    bool m_record_flagged = false;
    std::vector<double> m_record_elements;
    // A STYLE's extended data of the application "ACAD", while it is being read.
    bool m_in_acad_data = false;
    std::optional<Dxf_Style_Family> m_style_family;
    // Between a HATCH's count of pattern lines and what follows them.
    bool m_in_pattern = false;
    std::string m_header_variable;
    // Empty until the DIMSTYLE being read has given its name.
    std::string m_dimension_style;
    bool m_in_overrides = false;
    // Set between the two halves of an override pair.
    std::optional<int> m_override_variable;
    // The entities the reader makes, so far, in the model space and in each block.
    std::size_t m_model_made = 0;
    std::map<std::string, std::size_t> m_block_made;
    // The entity being read is of a kind dxflib does not report, and what it holds so far.
    bool m_unread_kind = false;
    Dxf_Unread_Entity m_unread;
    struct Wipeout_Groups {
        Plane_Point insert, u, v;
        // Without a group 23 a height of 1 maps a boundary from -0.5 to 0.5 onto the whole of `v`:
        // -0.5 gives -0.5 + 1.5 = 1, and 0.5 gives 0.
        double height = 1;
        std::vector<Plane_Point> boundary;
    } m_wipeout;
    struct Image_Groups {
        double columns = 0, rows = 0;
        bool clipping = false;
        // What an IMAGE gets that leaves out 281 to 283.
        int brightness = 50, contrast = 50, fade = 0;
    } m_image;
    Dxf_Image_Definition m_image_definition;
    struct Mesh_Groups {
        bool reading_vertices = false;
        std::vector<Plane_Point> vertices;
        // How many more 90s belong to the face list.
        long long face_items = 0;
        std::vector<long long> faces;
    } m_mesh;
    // The POLYLINE being read when it is a mesh, and its VERTEX being read.
    struct Mesh_Polyline {
        int flags = 0;
        long long m = 0, n = 0;
        std::vector<Plane_Point> vertices;
        std::vector<std::array<long long, 4>> faces;
        // False for a plain polyline, which then adds nothing to the vertices and faces below and
        // gets no entry in mesh_edges.
        bool mesh() const { return (flags & (Polygon_Mesh | Polyface_Mesh)) != 0; }
    } m_polyline;
    struct Mesh_Vertex {
        int flags = 0;
        Plane_Point at;
        std::array<long long, 4> face{0, 0, 0, 0};
    } m_vertex;
    // The counts the entity declares, with their lines, and the items it holds, by group code.
    std::map<int, std::pair<long long, int>> m_declared;
    std::map<int, long long> m_items;
};

} // namespace

// The scanner lives for this one expression, during which the text and the name it refers to stay
// alive.
Dxf_Group_Scan scan_dxf_groups(std::string_view text, const std::string& name) {
    return Group_Scanner(text, name).scan();
}
