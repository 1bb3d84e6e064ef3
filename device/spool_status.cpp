/*
 * Runs a modeless progress dialog for a page being output, and supplies the detail text for render
 * module errors. Opening clears the previous window and stores the bar ranges in the shared
 * Spool_Status. The dialog procedure then builds the bars from those ranges while the dialog is
 * being created, and the texts are set last. The step and restart calls only send messages to the
 * bar handles kept there, so they belong between opening and closing.
 */
#include "spool_status.h"

#include <afxwin.h>
#include <commctrl.h>

#include <algorithm>
#include <string_view>

#include "module/language_texts.h"

Spool_Status_Data Spool_Status;

namespace {

constexpr int Bar_Left = 15;
constexpr int Upper_Bar_Top = 25;
constexpr int Lower_Bar_Top = 75;
constexpr int Bar_Width = 300;
constexpr int Bar_Height = 20;
constexpr int Caption_Size = 256;

HWND create_bar(HWND window, int top) {
    return CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, Bar_Left,
                           top, Bar_Width, Bar_Height, window, nullptr, Spool_Status.instance,
                           nullptr);
}

void create_bars(HWND window) {
    int page_top = Upper_Bar_Top;
    // With two or more copies the copies bar takes the top at 25 and the page bar moves down to
    // 75; with one copy the page bar itself sits at 25.
    if (Spool_Status.copies_range != 0) {
        Spool_Status.copies_bar = create_bar(window, Upper_Bar_Top);
        SendMessageW(Spool_Status.copies_bar, PBM_SETRANGE, 0,
                     MAKELPARAM(0, Spool_Status.copies_range));
        SendMessageW(Spool_Status.copies_bar, PBM_SETSTEP, 1, 0);
        page_top = Lower_Bar_Top;
    }
    Spool_Status.page_bar = create_bar(window, page_top);
    SendMessageW(Spool_Status.page_bar, PBM_SETRANGE, 0, MAKELPARAM(0, Spool_Status.page_range));
    SendMessageW(Spool_Status.page_bar, PBM_SETSTEP, 1, 0);
}

INT_PTR spool_status_procedure(HWND window, UINT message, WPARAM, LPARAM) {
    // Stored on each message, so the handle is already known before CreateDialogParamW returns.
    Spool_Status.window = window;
    if (message != WM_INITDIALOG)
        return FALSE;
    create_bars(window);
    return TRUE;
}

void set_texts(LONG copies) {
    if (copies >= 2) {
        WCHAR caption[Caption_Size];
        // A negative result means the caption did not fit and may lack a terminator, so the last
        // unit is overwritten with one.
        if (_snwprintf(caption, Caption_Size, Build_Texts.spool_copies_caption, copies) < 0)
            caption[Caption_Size - 1] = u'\0';
        SetWindowTextW(Spool_Status.window, caption);
        return;
    }
    SetDlgItemTextW(Spool_Status.window, Spool_Status_Copies_Label, Build_Texts.spool_page_label);
    SetDlgItemTextW(Spool_Status.window, Spool_Status_Page_Label, u"");
}

} // namespace

UINT spool_status_template(bool plot_file_has_file_part, bool output_sent) {
    if (!output_sent)
        return Spool_Status_Not_Sent;
    return plot_file_has_file_part ? Spool_Status_To_File : Spool_Status_To_Printer;
}

void spool_status_open(UINT template_id, LONG copies, LONG page_rows) {
    spool_status_destroy();
    {
        // The templates are the driver module's own resources, not the language module's.
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        Spool_Status.instance = AfxGetInstanceHandle();
    }
    // Both ranges must be in place before the dialog is created, because WM_INITDIALOG reaches
    // create_bars inside CreateDialogParamW.
    Spool_Status.copies_range = copies >= 2 ? 100 : 0;
    Spool_Status.page_range = page_rows;
    Spool_Status.window = CreateDialogParamW(Spool_Status.instance, MAKEINTRESOURCEW(template_id),
                                             nullptr, spool_status_procedure, 0);
    set_texts(copies);
}

void spool_status_step_page() {
    SendMessageW(Spool_Status.page_bar, PBM_STEPIT, 0, 0);
}

void spool_status_step_copies() {
    if (Spool_Status.copies_bar)
        SendMessageW(Spool_Status.copies_bar, PBM_STEPIT, 0, 0);
}

void spool_status_restart_page(LONG range) {
    SendMessageW(Spool_Status.page_bar, PBM_SETRANGE32, 0, range);
    SendMessageW(Spool_Status.page_bar, PBM_SETSTEP, 1, 0);
    SendMessageW(Spool_Status.page_bar, PBM_SETPOS, 0, 0);
}

void spool_status_close() {
    if (IsWindow(Spool_Status.window))
        DestroyWindow(Spool_Status.window);
}

void spool_status_destroy() {
    spool_status_close();
    // Reset only after the window is gone: messages sent during DestroyWindow pass through the
    // dialog procedure, which stores the handle again.
    Spool_Status = {};
}

void module_error_message(LONG code, WCHAR* text, int size) {
    if (!text || size <= 0)
        return;
    std::u16string_view message = Build_Texts.module_error_other;
    for (const Module_Error_Text& known : Build_Texts.module_errors) {
        if (known.code == code)
            message = known.text;
    }
    // One unit is kept for the terminator: with size 10 and a message of 25 units, 9 are copied
    // and text[9] ends them. Size 1 gives an empty text.
    const std::size_t length = std::min(message.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(message.data(), length, text);
    text[length] = u'\0';
}
