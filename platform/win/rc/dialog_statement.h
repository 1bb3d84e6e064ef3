// Dialog templates, each gathered over the lines that name its id:
//   DIALOG <id> SIZE <width> <height>
//   DIALOG <id> CAPTION "<text>"
//   DIALOG <id> FONT <points> "<face>"
//   DIALOG <id> STYLE <flag>...
//   DIALOG <id> LTEXT <control id> <x> <y> <width> <height> "<text>" [CENTERIMAGE]
//   DIALOG <id> BITMAP <bitmap id> <x> <y> <width> <height>
// and stored as RT_DIALOG resources (win/dialog_template.h).
#pragma once

#include <win/dialog_template.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "resource_statement.h"

class Dialog_Statement : public Resource_Statement {
public:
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
    static void text_control(Dialog& dialog, const std::vector<Token>& arguments);
    static void bitmap_control(Dialog& dialog, const std::vector<Token>& arguments);

    std::map<std::uint32_t, Dialog> m_dialogs;
};
