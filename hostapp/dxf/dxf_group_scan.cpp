#include "dxf/dxf_group_scan.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

#include "dxf/dxf_drawing.h"
#include "dxf/dxf_error.h"
#include "input/quoted_input.h"

namespace {

// The kinds the reader takes from dxflib, and the pieces of entities that are no entities of
// their own.
const std::set<std::string, std::less<>> Read_Kinds = {
    "3DFACE", "ARC",   "ATTRIB",   "CIRCLE", "ELLIPSE", "HATCH", "INSERT", "LINE",   "LWPOLYLINE",
    "MTEXT",  "POINT", "POLYLINE", "SOLID",  "SPLINE",  "TEXT",  "TRACE",  "VERTEX", "SEQEND"};

constexpr int Attribute_Invisible = 1;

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
    if (error == std::errc())
        return !std::isfinite(value);
    if (error != std::errc::result_out_of_range)
        return false;
    // Out of range is also what a value too small to tell from 0 gives.
    return std::isinf(std::strtod(std::string(text).c_str(), nullptr));
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

class Group_Scanner {
public:
    Group_Scanner(std::string_view text, const std::string& name) : m_text(text), m_name(name) {}

    Dxf_Group_Scan scan() {
        if (m_text.starts_with("AutoCAD Binary DXF"))
            throw Dxf_Error(m_name + ": a binary DXF file; hdiplot reads DXF text files");
        while (!m_end_of_file) {
            const std::optional<std::string_view> code_line = next_line();
            if (!code_line)
                break;
            const std::string_view code_text = trimmed(*code_line);
            if (code_text.empty() && m_at == m_text.size())
                break;
            int code = 0;
            const auto [end, error] =
                std::from_chars(code_text.data(), code_text.data() + code_text.size(), code);
            if (error != std::errc() || end != code_text.data() + code_text.size() || code < 0)
                fail(m_line, "a group code is expected, found " + quoted_input(*code_line));
            const int code_line_number = m_line;
            const std::optional<std::string_view> value = next_line();
            if (!value)
                fail(code_line_number, "the group code " + std::to_string(code) +
                                           " has no value: the file is truncated");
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
        m_at = end + 1;
        ++m_line;
        if (line.size() > Max_Dxf_Line)
            fail(m_line, "a line of " + std::to_string(line.size()) + " bytes, more than the " +
                             std::to_string(Max_Dxf_Line) + " a DXF reader takes");
        return line;
    }

    // What a group belongs to: an entity or a table entry by its kind and the line it starts on,
    // or a header variable.
    std::string holder() const {
        if (m_kind == "SECTION" && m_section == "HEADER" && !m_variable.empty())
            return "the header variable " + quoted_input(m_variable);
        return "the " + quoted_input(m_kind) + " from line " + std::to_string(m_kind_line);
    }

    void take(int code, std::string_view value) {
        if (code == 0)
            return start(value);
        if (code == 9)
            m_variable = value;
        count(code, value);
        if (m_section_expected && code == 2) {
            m_section = value;
            m_section_expected = false;
        } else if (m_section == "BLOCKS" && m_kind == "BLOCK" && code == 2) {
            m_block = dxf_name_key(std::string(value));
        } else if (code == 8) {
            m_layer = value;
        } else if (code == 67) {
            m_paper_space = value == "1";
        } else if (code == 70 && m_kind == "ATTRIB") {
            int flags = 0;
            std::from_chars(value.data(), value.data() + value.size(), flags);
            m_scan.attributes_hidden.back() = (flags & Attribute_Invisible) != 0;
        } else {
            take_width(code, value);
        }
    }

    void start(std::string_view kind) {
        finish_entity();
        check_counts();
        m_kind = kind;
        m_kind_line = m_line;
        m_layer = "0";
        m_paper_space = false;
        m_section_expected = kind == "SECTION";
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
            m_scan.attributes_hidden.push_back(false);
    }

    // Entities of the model space (the ENTITIES section, but for the paper space's) and of the
    // blocks; attribute definitions only show in a block's definition, not where it is inserted.
    void finish_entity() {
        if (m_kind.empty() || Read_Kinds.contains(m_kind))
            return;
        if (m_section == "ENTITIES" && !m_paper_space && m_kind != "SECTION" && m_kind != "ENDSEC")
            m_scan.model_unread.push_back({m_kind, m_layer});
        else if (m_section == "BLOCKS" && m_block && m_kind != "BLOCK" && m_kind != "ENDBLK" &&
                 m_kind != "ATTDEF")
            m_scan.block_unread[*m_block].push_back({m_kind, m_layer});
    }

    void count(int code, std::string_view value) {
        for (const Declared_Count& declared : Declared_Counts) {
            if (declared.kind != m_kind)
                continue;
            if (code == declared.item_code)
                ++m_items[code];
            if (code == declared.count_code) {
                long long n = 0;
                std::from_chars(value.data(), value.data() + value.size(), n);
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
            if (n > m_items[declared.item_code])
                fail(line, "a " + m_kind + " declares " + std::to_string(n) + " " +
                               std::string(declared.items) + " (group " +
                               std::to_string(declared.count_code) + ") but holds " +
                               std::to_string(m_items[declared.item_code]));
        }
        m_declared.clear();
        m_items.clear();
    }

    // LWPOLYLINE: 43 the constant width, each vertex from its 10 with 40 and 41; POLYLINE: 40
    // and 41 the default widths, each VERTEX its own.
    void take_width(int code, std::string_view value) {
        if (m_scan.polyline_widths.empty() ||
            (code != 10 && code != 40 && code != 41 && code != 43))
            return;
        Dxf_Polyline_Widths& widths = m_scan.polyline_widths.back();
        const std::optional<double> width = number(value);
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

    [[noreturn]] void fail(int line, const std::string& problem) const {
        throw Dxf_Error(m_name + ": line " + std::to_string(line) + ": " + problem);
    }

    std::string_view m_text;
    const std::string& m_name;
    std::size_t m_at = 0;
    int m_line = 0;
    bool m_end_of_file = false;
    Dxf_Group_Scan m_scan;
    std::string m_section;
    bool m_section_expected = false;
    std::optional<std::string> m_block;
    std::string m_kind;
    int m_kind_line = 0;
    // The header variable whose values follow (group 9).
    std::string m_variable;
    std::string m_layer = "0";
    bool m_paper_space = false;
    // The counts the entity declares, with their lines, and the items it holds, by group code.
    std::map<int, std::pair<long long, int>> m_declared;
    std::map<int, long long> m_items;
};

} // namespace

Dxf_Group_Scan scan_dxf_groups(std::string_view text, const std::string& name) {
    return Group_Scanner(text, name).scan();
}
