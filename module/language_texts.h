// The texts each build carries in its own language, compiled into the module rather than loaded
// from the resource module's string table: they must be at hand even when that module or its
// strings are missing. Each language folder of resources/ defines `Build_Texts`.
#pragma once

#include <windows.h>

// A render module result that has its own message.
struct Module_Error_Text {
    LONG code;
    const WCHAR* text;
};

constexpr int Module_Error_Text_Count = 5;

struct Build_Language_Texts {
    // Format with the render module's file name for %s, and the caption of its message box.
    const WCHAR* module_missing_text;
    const WCHAR* module_missing_caption;
    // The status window's caption for several copies, with the count for %d.
    const WCHAR* spool_copies_caption;
    // The label over the single bar when one copy is printed.
    const WCHAR* spool_page_label;
    Module_Error_Text module_errors[Module_Error_Text_Count];
    // The message of every other render module result.
    const WCHAR* module_error_other;
    // The paper configuration's labels of its first and second ink density.
    const WCHAR* density_black_label;
    const WCHAR* density_color_label;
};

extern const Build_Language_Texts Build_Texts;
