/*
 * Builds dialog templates from script lines that each give one field or one control. A line is
 * checked, its keyword is looked up among the fields and the control kinds, and the matching
 * reader adds to the dialog kept under that id. Lines of different dialogs may therefore be mixed
 * and a dialog's fields may come in any order. The resources are written when the script is
 * finished, which is also when a missing SIZE can be noticed. Errors are thrown as Script_Error.
 */
#include "dialog_statement.h"

#include <commctrl.h>
#include <windows.h>

#include <win/resource_format.h>

#include <algorithm>

#include "dialog_template_writer.h"
#include "number.h"
#include "script_error.h"

namespace {

using Kind = Token::Kind;

constexpr const char* Fields = "SIZE, CAPTION, FONT, STYLE, BITMAP or a control";
constexpr std::uint32_t Largest_Coordinate = 0x7FFF;
// The id of controls nobody asks for by id (Windows' IDC_STATIC, -1 in 16 bits).
constexpr std::uint32_t Static_Id = 0xFFFF;

struct Style_Name {
    const char* name;
    std::uint32_t value;
};

// DS_SETFONT is left out because the FONT line sets it; a STYLE line naming it is refused as
// unknown.
constexpr Style_Name Dialog_Styles[] = {
    {"WS_POPUP", WS_POPUP},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_SYSMENU", WS_SYSMENU},
    {"WS_BORDER", WS_BORDER},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"DS_SETFOREGROUND", DS_SETFOREGROUND},
};

// What a control may add to the style its keyword gives it.
constexpr Style_Name Control_Styles[] = {
    {"CENTERIMAGE", SS_CENTERIMAGE},
    {"SS_SUNKEN", SS_SUNKEN},
    {"WS_DISABLED", WS_DISABLED},
    {"WS_TABSTOP", WS_TABSTOP},
    {"WS_GROUP", WS_GROUP},
    {"WS_VSCROLL", WS_VSCROLL},
    {"CBS_OWNERDRAWFIXED", CBS_OWNERDRAWFIXED},
    {"CBS_HASSTRINGS", CBS_HASSTRINGS},
    {"CBS_SORT", CBS_SORT},
    {"ES_READONLY", ES_READONLY},
    {"TBS_AUTOTICKS", TBS_AUTOTICKS},
};

// Names must match exactly, including case. Dialog and control flags have separate tables, so
// WS_TABSTOP is an unknown style on a STYLE line.
template <std::size_t N>
std::uint32_t named_style(const Style_Name (&names)[N], const std::string& flag) {
    for (const Style_Name& known : names) {
        if (flag == known.name)
            return known.value;
    }
    throw Script_Error("unknown style '" + flag + "'");
}

std::uint32_t style_value(const std::string& flag) {
    return named_style(Dialog_Styles, flag);
}

std::uint32_t control_style_value(const std::string& flag) {
    return named_style(Control_Styles, flag);
}

// x, y, width and height from four words starting at `first`.
win_dialog::Rect rect_at(const std::vector<Token>& arguments, std::size_t first) {
    // Reads without a bounds check, so the caller must have run expect_arguments first. The braces
    // below evaluate from left to right, so the first bad value in the line is the one reported.
    auto at = [&](std::size_t i, const char* what) {
        return static_cast<std::int32_t>(
            parse_number(arguments[first + i].word, Largest_Coordinate, what));
    };
    return {at(0, "x"), at(1, "y"), at(2, "width"), at(3, "height")};
}

std::uint32_t bitmap_id(const std::string& word) {
    const std::uint32_t id = parse_number(word, 0xFFFF, "bitmap id");
    if (id == 0)
        throw Script_Error("bitmap id 0 names no bitmap");
    return id;
}

// The last member decides the argument layout in control(): true means a quoted text follows the
// four coordinates.
const Dialog_Statement::Control_Kind Control_Kinds[] = {
    {"LTEXT", WC_STATICW, SS_LEFT, true},
    {"GROUPBOX", WC_BUTTONW, BS_GROUPBOX, true},
    {"AUTOCHECKBOX", WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"PUSHBUTTON", WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", WC_BUTTONW, BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"DROPDOWNLIST", WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_TABSTOP, false},
    {"EDITTEXT", WC_EDITW, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, false},
    {"SLIDER", TRACKBAR_CLASSW, TBS_HORZ | WS_TABSTOP, false},
};

// Returns a pointer into the static table, or null when the keyword names no control.
const Dialog_Statement::Control_Kind* control_kind(const std::string& keyword) {
    for (const Dialog_Statement::Control_Kind& kind : Control_Kinds) {
        if (keyword == kind.keyword)
            return &kind;
    }
    return nullptr;
}

} // namespace

void Dialog_Statement::line(const std::vector<Token>& arguments, int line_number,
                            Resource_Set& /*resources*/) {
    // Both kinds are checked because the id and the field name are read from the tokens' word
    // member.
    if (arguments.size() < 2 || arguments[0].kind != Kind::word || arguments[1].kind != Kind::word)
        throw Script_Error(std::string("DIALOG takes <id> and ") + Fields);
    const std::uint32_t id = parse_number(arguments[0].word, 0xFFFF, "dialog id");
    const std::string& field = arguments[1].word;
    const std::vector<Token> rest(arguments.begin() + 2, arguments.end());
    struct Field {
        void (*read)(Dialog&, const std::vector<Token>&);
        bool once; // controls repeat, the rest may be given once
    };
    // Built once and shared by all calls. The readers are static member functions, so plain
    // function pointers are enough and the dialog is passed in.
    static const std::map<std::string, Field> fields = {
        {"SIZE", {&Dialog_Statement::size, true}},
        {"CAPTION", {&Dialog_Statement::caption, true}},
        {"FONT", {&Dialog_Statement::font, true}},
        {"STYLE", {&Dialog_Statement::style, true}},
        {"BITMAP", {&Dialog_Statement::bitmap_control, false}},
    };
    const auto known = fields.find(field);
    const Control_Kind* kind = control_kind(field);
    // Refused before the map is touched, so a misspelt field does not create an empty dialog.
    if (known == fields.end() && !kind)
        throw Script_Error(std::string("DIALOG takes ") + Fields + ", not " + field);
    // The first line to name an id creates its dialog. A first_line of 0 means not set yet; the
    // number is kept for the error in finish().
    Dialog& dialog = m_dialogs[id];
    if (!dialog.first_line)
        dialog.first_line = line_number;
    if (kind) {
        control(dialog, *kind, rest);
        return;
    }
    // The insert fails on the second occurrence. Repeatable fields skip it through the short
    // circuit, and finish() uses the same set to look for SIZE.
    if (known->second.once && !dialog.fields_given.insert(field).second)
        throw Script_Error("DIALOG " + arguments[0].word + " has " + field + " twice");
    known->second.read(dialog, rest);
}

void Dialog_Statement::size(Dialog& dialog, const std::vector<Token>& arguments) {
    expect_arguments(arguments, {Kind::word, Kind::word}, "DIALOG <id> SIZE <width> <height>");
    dialog.data.rect.width =
        static_cast<std::int32_t>(parse_number(arguments[0].word, Largest_Coordinate, "width"));
    dialog.data.rect.height =
        static_cast<std::int32_t>(parse_number(arguments[1].word, Largest_Coordinate, "height"));
}

void Dialog_Statement::caption(Dialog& dialog, const std::vector<Token>& arguments) {
    expect_arguments(arguments, {Kind::text}, "DIALOG <id> CAPTION \"<text>\"");
    dialog.data.caption = arguments[0].text;
}

void Dialog_Statement::font(Dialog& dialog, const std::vector<Token>& arguments) {
    expect_arguments(arguments, {Kind::word, Kind::text}, "DIALOG <id> FONT <points> \"<face>\"");
    dialog.data.font_size = parse_number(arguments[0].word, Largest_Coordinate, "font size");
    if (dialog.data.font_size == 0)
        throw Script_Error("font size 0 shows nothing");
    dialog.data.font_face = arguments[1].text;
    // Tells readers of the template that it carries a font. Since style() also only adds bits,
    // FONT and STYLE may come in either order.
    dialog.data.style |= DS_SETFONT;
}

void Dialog_Statement::style(Dialog& dialog, const std::vector<Token>& arguments) {
    // Expects as many words as were given but at least one, so a STYLE line without flags is an
    // error.
    expect_arguments(arguments,
                     std::vector<Kind>(std::max<std::size_t>(arguments.size(), 1), Kind::word),
                     "DIALOG <id> STYLE <flag>...");
    for (const Token& flag : arguments)
        dialog.data.style |= style_value(flag.word);
}

void Dialog_Statement::control(Dialog& dialog, const Control_Kind& kind,
                               const std::vector<Token>& arguments) {
    const std::string usage = std::string("DIALOG <id> ") + kind.keyword +
                              " <control id> <x> <y> <width> <height>" +
                              (kind.has_text ? " \"<text>\"" : "") + " [<style>...]";
    // Counts the id, four coordinates and perhaps the text; what follows is style flags. In LTEXT
    // 5 10 10 50 8 "Hi" WS_GROUP there are 7 arguments, so the flag loop starts at index 6 and
    // reads WS_GROUP.
    const std::size_t fixed = kind.has_text ? 6 : 5;
    // Never shorter than the fixed part, so a line with too few arguments does not match the
    // shape.
    std::vector<Kind> shape(std::max(arguments.size(), fixed), Kind::word);
    if (kind.has_text)
        shape[5] = Kind::text;
    expect_arguments(arguments, shape, usage.c_str());
    win_dialog::Control control;
    control.class_name = kind.class_name;
    control.id = parse_number(arguments[0].word, 0xFFFF, "control id");
    control.style = WS_CHILD | WS_VISIBLE | kind.style;
    control.rect = rect_at(arguments, 1);
    if (kind.has_text)
        control.text = arguments[5].text;
    // Flags are added to the keyword's own style and cannot remove any of it.
    for (std::size_t i = fixed; i < arguments.size(); ++i)
        control.style |= control_style_value(arguments[i].word);
    // Ids must be unique within one dialog, except 65535, which any number of controls may share.
    if (control.id != Static_Id && !dialog.control_ids.insert(control.id).second)
        throw Script_Error("control " + arguments[0].word + " is defined twice in its DIALOG");
    // Controls keep the order of the script, which Windows uses as the tab order.
    dialog.data.controls.push_back(std::move(control));
}

void Dialog_Statement::bitmap_control(Dialog& dialog, const std::vector<Token>& arguments) {
    expect_arguments(arguments, {Kind::word, Kind::word, Kind::word, Kind::word, Kind::word},
                     "DIALOG <id> BITMAP <bitmap id> <x> <y> <width> <height>");
    win_dialog::Control control;
    control.class_name = WC_STATICW;
    // A BITMAP line gives no control id: its first word is the bitmap's id. The shared static id
    // lets a dialog hold several pictures, and none of them enters control_ids.
    control.id = Static_Id;
    control.style = WS_CHILD | WS_VISIBLE | SS_BITMAP;
    control.rect = rect_at(arguments, 1);
    control.bitmap_id = bitmap_id(arguments[0].word);
    dialog.data.controls.push_back(std::move(control));
}

// Call this after the last line, since any line may still add to a dialog. The map is ordered by
// id, so the resources come out in ascending id whatever the order in the script.
void Dialog_Statement::finish(Resource_Set& resources) {
    for (const auto& [id, dialog] : m_dialogs) {
        if (!dialog.fields_given.contains("SIZE"))
            throw Script_Error("DIALOG " + std::to_string(id) + " has no SIZE", dialog.first_line);
        resources.add(win_resource::Type_Dialog, id, dialog_template_data(dialog.data), "DIALOG");
    }
}
