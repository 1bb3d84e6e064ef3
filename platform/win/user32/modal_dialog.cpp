/*
 * Runs a modal dialog from creation to destruction, with the owner disabled meanwhile. EndDialog
 * only marks the record and stores the result; DialogBoxParamW reads both once the backend
 * returns, then destroys the window.
 */
#include <win/ui_backend.h>

#include "window_table.h"

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM init) {
    const HWND dialog = CreateDialogParamW(instance, template_name, owner, procedure, init);
    if (!dialog)
        return -1;
    // The dialog may have ended while it initialised.
    if (!window_record(dialog)->ended)
        ShowWindow(dialog, SW_SHOW);
    // Remembered so that an owner which was already disabled stays disabled afterwards.
    const bool owner_was_enabled = owner && IsWindowEnabled(owner);
    if (owner_was_enabled)
        EnableWindow(owner, FALSE);
    // The record is looked up anew after each step that runs dialog code, as the window may be
    // gone by then.
    const bool ended =
        window_record(dialog) && (window_record(dialog)->ended || Platform_UI().run_modal(dialog));
    const Window_Record* record = window_record(dialog);
    const INT_PTR result = ended && record ? record->result : -1;
    if (record)
        DestroyWindow(dialog);
    if (owner_was_enabled)
        EnableWindow(owner, TRUE);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    Window_Record* record = live_window(dialog);
    if (!record)
        return FALSE;
    record->ended = true;
    record->result = result;
    return TRUE;
}
