// The spool status window: while a page goes to the render module, a small window without a close
// button shows which kind of output runs, the progress through the page and, for several copies,
// through the copies. Every operation is harmless when the window could not be made: the print
// goes on without it.
#pragma once

#include <windows.h>

struct Spool_Status_Data {
    HINSTANCE instance = nullptr; // where the templates come from
    HWND window = nullptr;
    HWND copies_bar = nullptr; // null for one copy
    HWND page_bar = nullptr;
    LONG copies_range = 0; // 100 for two or more copies, else 0
    LONG page_range = 0;   // the output row count
};

extern Spool_Status_Data Spool_Status;

// Templates of the resource module, and the labels in them.
enum Spool_Status_Template : UINT {
    Spool_Status_To_Printer = 112,
    Spool_Status_To_File = 116,
    Spool_Status_Not_Sent = 117,
};
enum Spool_Status_Label : int {
    Spool_Status_Copies_Label = 1041,
    Spool_Status_Page_Label = 1042,
};

// The template for the page: the warning whenever the output is not being sent.
UINT spool_status_template(bool plot_file_has_file_part, bool output_sent);
// Creates the window from the template of the resource module, with its bars, and sets its texts
// for `copies`: the caption with the count for two or more; for one copy label 1041 reads as the
// page label and label 1042 is empty, so the single bar sits under it. The page bar's range is
// the low 16 bits of `page_rows`.
void spool_status_open(UINT template_id, LONG copies, LONG page_rows);
void spool_status_step_page();
// Nothing when there is no copies bar.
void spool_status_step_copies();
// Range 0 .. range, step 1, position 0: the page bar counts the chunks of a further copy.
void spool_status_restart_page(LONG range);
// The end of the output: the window goes.
void spool_status_close();
// Clean-up: forgets the window; harmless when it is closed or was never opened.
void spool_status_destroy();

// The detail text of a render module result, into `text` (a buffer of `size` units, cut to fit).
void module_error_message(LONG code, WCHAR* text, int size);
