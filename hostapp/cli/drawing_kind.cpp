#include "cli/drawing_kind.h"

#include "input/file_extension.h"
#include "input/trimmed.h"
#include "input/wrong_input_error.h"

namespace {

struct Foreign_Kind {
    std::string_view start;
    const char* what;
};

// Their first bytes, as their formats define them.
constexpr Foreign_Kind Foreign_Kinds[] = {
    {"\x89PNG\r\n\x1a\n", "a PNG picture"},
    {"\xFF\xD8\xFF", "a JPEG picture"},
    {"GIF87a", "a GIF picture"},
    {"GIF89a", "a GIF picture"},
    {std::string_view("II*\0", 4), "a TIFF picture"},
    {std::string_view("MM\0*", 4), "a TIFF picture"},
    {"%PDF-", "a PDF document"},
    {"%!", "a PostScript document"},
    {"\xC5\xD0\xD3\xC6", "an EPS document"},
    {"PK\x03\x04", "a ZIP archive"},
    {"\x1F\x8B", "a gzip-compressed file"},
    {"<svg", "an SVG picture"},
};

constexpr std::string_view Binary_Dxf = "AutoCAD Binary DXF";
constexpr std::string_view Dwg = "AC10";
constexpr std::string_view Utf8_Mark = "\xEF\xBB\xBF";

// The next line, its end cut off; false at the end of `text`.
bool next_line(std::string_view& text, std::string_view& line) {
    if (text.empty())
        return false;
    const std::size_t end = text.find('\n');
    line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return true;
}

// A DXF file is pairs of lines, a group code and its value; it opens with a section (group 0,
// SECTION), after comments (group 999) if it has any.
bool holds_dxf_groups(std::string_view text) {
    std::string_view code;
    std::string_view value;
    while (next_line(text, code) && next_line(text, value)) {
        if (code == "999")
            continue;
        return code == "0" && value == "SECTION";
    }
    return false;
}

} // namespace

Drawing_Kind drawing_kind(std::string_view head, const std::string& name) {
    if (head.starts_with(Dwg))
        throw Wrong_Input_Error(name + ": DWG is not read; save the drawing as DXF");
    if (head.starts_with(Binary_Dxf))
        throw Wrong_Input_Error(name + ": binary DXF is not read; save the drawing as ASCII DXF");
    for (const Foreign_Kind& kind : Foreign_Kinds)
        if (head.starts_with(kind.start))
            throw Wrong_Input_Error(name + ": " + kind.what +
                                    " is no drawing; hdiplot plots a DXF drawing or a plot script");
    if (head.starts_with(Utf8_Mark))
        head.remove_prefix(Utf8_Mark.size());
    if (holds_dxf_groups(head) || has_extension(name, ".dxf"))
        return Drawing_Kind::dxf;
    if (head.find('\0') != std::string_view::npos)
        throw Wrong_Input_Error(name + ": binary data is no drawing; hdiplot plots a DXF drawing "
                                       "or a plot script");
    return Drawing_Kind::plot_script;
}
