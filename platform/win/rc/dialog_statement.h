// Dialog templates, each gathered over the lines that name its id:
//   DIALOG <id> SIZE <width> <height>
//   DIALOG <id> CAPTION "<text>"
//   DIALOG <id> FONT <points> "<face>"
//   DIALOG <id> STYLE <flag>...
//   DIALOG <id> BITMAP <bitmap id> <x> <y> <width> <height>
//   DIALOG <id> <control> <control id> <x> <y> <width> <height> ["<text>"] [<style>...]
// and stored as RT_DIALOG resources (win/dialog_template.h). <control> is LTEXT, GROUPBOX,
// AUTOCHECKBOX, PUSHBUTTON, DEFPUSHBUTTON (with a text) or DROPDOWNLIST (without).
#pragma once

#include <win/dialog_template.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "resource_statement.h"

class Dialog_Statement : public Resource_Statement {
public:
    // A control keyword: the class and style it makes, and whether a text follows its place.
    struct Control_Kind {
        const char* keyword;
        const char16_t* class_name;
        std::uint32_t style;
        bool has_text;
    };

    void line(const std::vector<Token>& arguments, int line_number,
              Resource_Set& resources) override;
    // Throws Script_Error (at the dialog's first line) for a dialog without a SIZE.
    void finish(Resource_Set& resources) override;

private:
    struct Dialog {
        win_dialog::Template data;
        int first_line = 0;
        std::set<std::string> fields_given;
        std::set<std::uint32_t> control_ids;
    };

    static void size(Dialog& dialog, const std::vector<Token>& arguments);
    static void caption(Dialog& dialog, const std::vector<Token>& arguments);
    static void font(Dialog& dialog, const std::vector<Token>& arguments);
    static void style(Dialog& dialog, const std::vector<Token>& arguments);
    static void control(Dialog& dialog, const Control_Kind& kind,
                        const std::vector<Token>& arguments);
    static void bitmap_control(Dialog& dialog, const std::vector<Token>& arguments);

    std::map<std::uint32_t, Dialog> m_dialogs;
};
