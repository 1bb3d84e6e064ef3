/*
 * Builds a dialog from a template resource: it loads the template, checks that the control classes
 * are registered, adds the dialog window, creates the controls as its children and sends
 * WM_INITDIALOG. Showing the dialog comes last. Messages sent along the way run the dialog's
 * procedure, which may destroy windows, so handles are looked up again afterwards. Template
 * rectangles are scaled to pixels by base units derived from the font size.
 */
#include <windows.h>

#include <cstdint>

#include "bitmap_resource.h"
#include "dialog_template_reader.h"
#include "window_classes.h"
#include "window_table.h"

namespace {

// The average character width and the height of the template's font, in pixels.
struct Base_Units {
    std::int64_t width;
    std::int64_t height;
};

// The width is two thirds of the point size, rounded to nearest; the height is four thirds,
// rounded up, plus one. So 9 points give 19 / 3 = 6 and 38 / 3 + 1 = 13. A template without a font
// size gets 8 x 16.
Base_Units base_units(const win_dialog::Template& dialog) {
    if (dialog.font_size == 0)
        return {8, 16};
    const std::int64_t points = dialog.font_size;
    return {(2 * points + 1) / 3, (4 * points + 2) / 3 + 1};
}

// Rounded to the nearest pixel, as MulDiv rounds.
int scale(std::int32_t units, std::int64_t base, std::int64_t divisor) {
    const std::int64_t n = units * base;
    // Half the divisor is added away from zero before the truncating division: 7 units at base 6
    // over 4 make 42, then 44 / 4 = 11, and -7 makes -11.
    return static_cast<int>((n >= 0 ? n + divisor / 2 : n - divisor / 2) / divisor);
}

// One base width spans 4 horizontal units and one base height 8 vertical units.
win_dialog::Rect to_pixels(const win_dialog::Rect& r, const Base_Units& units) {
    return {scale(r.x, units.width, 4), scale(r.y, units.height, 8), scale(r.width, units.width, 4),
            scale(r.height, units.height, 8)};
}

bool classes_registered(const win_dialog::Template& dialog) {
    for (const win_dialog::Control& control : dialog.controls) {
        if (!registered_class(control.class_name.c_str()))
            return false;
    }
    return true;
}

std::optional<win_dialog::Template> load_template(HINSTANCE instance, LPCWSTR name) {
    const HRSRC resource = FindResourceW(instance, name, RT_DIALOG);
    if (!resource)
        return std::nullopt;
    auto dialog = read_dialog_template(
        static_cast<const BYTE*>(LockResource(LoadResource(instance, resource))),
        SizeofResource(instance, resource));
    // Only a template that cannot be read sets this error; for a missing one the last error stays
    // as FindResourceW left it.
    if (!dialog)
        SetLastError(ERROR_INVALID_DATA);
    return dialog;
}

void attach_bitmap(HWND control, HINSTANCE instance, UINT bitmap_id) {
    Window_Record* record = window_record(control);
    const Bitmap_Size size = bitmap_resource_size(instance, bitmap_id);
    // The id is recorded even when the size came back as 0 x 0.
    record->state.bitmap_id = bitmap_id;
    record->state.bitmap_width = size.width;
    record->state.bitmap_height = size.height;
    publish_window(*record);
}

// An owner-drawn list asks its dialog how tall its entries are, starting from the font's height.
void measure_items(HWND dialog, HWND combo, const win_dialog::Control& control,
                   const Base_Units& units) {
    Window_Record* record = window_record(combo);
    // This height stands for lists that are not owner-drawn, and is what an owner-drawn one keeps
    // if the dialog ignores the message.
    record->state.item_height = static_cast<int>(units.height) + 2;
    publish_window(*record);
    if (!(control.style & CBS_OWNERDRAWFIXED))
        return;
    MEASUREITEMSTRUCT measure{
        ODT_COMBOBOX, control.id, 0, 0, static_cast<UINT>(record->state.item_height), 0};
    SendMessageW(dialog, WM_MEASUREITEM, control.id, reinterpret_cast<LPARAM>(&measure));
    // The dialog's procedure may have destroyed the combo box while handling the message, so the
    // record is looked up again instead of reusing the earlier pointer.
    if (Window_Record* still = window_record(combo)) {
        still->state.item_height = static_cast<int>(measure.itemHeight);
        publish_window(*still);
    }
}

bool takes_focus(const win_dialog::Control& control) {
    return (control.style & WS_TABSTOP) && (control.style & WS_VISIBLE) &&
           !(control.style & WS_DISABLED);
}

// Returns the control WM_INITDIALOG names, the first that takes the focus by the tab key (else
// the first of all).
HWND create_controls(HWND dialog, const win_dialog::Template& dialog_template, HINSTANCE instance) {
    const Base_Units units = base_units(dialog_template);
    HWND first = nullptr;
    HWND first_tab_stop = nullptr;
    for (const win_dialog::Control& control : dialog_template.controls) {
        const win_dialog::Rect r = to_pixels(control.rect, units);
        // A child window's id travels in the menu parameter of CreateWindowExW.
        const HWND item = CreateWindowExW(
            0, control.class_name.c_str(), control.text.c_str(), control.style | WS_CHILD, r.x, r.y,
            r.width, r.height, dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(control.id)),
            instance, nullptr);
        if (control.bitmap_id)
            attach_bitmap(item, instance, control.bitmap_id);
        if (control.class_name == WC_COMBOBOXW)
            measure_items(dialog, item, control, units);
        if (!first)
            first = item;
        if (!first_tab_stop && takes_focus(control))
            first_tab_stop = item;
    }
    return first_tab_stop ? first_tab_stop : first;
}

} // namespace

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM init) {
    // A null owner is allowed; a handle that is no longer live is refused.
    if (owner && !live_window(owner))
        return nullptr;
    const std::optional<win_dialog::Template> dialog_template =
        load_template(instance, template_name);
    if (!dialog_template)
        return nullptr;
    // Nothing is made when a control could not be.
    if (!classes_registered(*dialog_template)) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    Platform_Window state;
    state.parent = owner;
    state.class_name = WC_DIALOG;
    // For a name made with MAKEINTRESOURCEW, the low word is the template's id.
    state.template_id = LOWORD(reinterpret_cast<UINT_PTR>(template_name));
    // WS_VISIBLE is held back until the ShowWindow call at the end, so the dialog is not shown
    // while its controls are being made and initialised.
    state.style = dialog_template->style & ~WS_VISIBLE;
    state.text = dialog_template->caption;
    state.rect = to_pixels(dialog_template->rect, base_units(*dialog_template));
    state.font_face = dialog_template->font_face;
    state.font_points = static_cast<int>(dialog_template->font_size);
    const HWND dialog = add_window(std::move(state), procedure);
    // Without controls this is null; WM_INITDIALOG is still sent, but no focus is set.
    const HWND first = create_controls(dialog, *dialog_template, instance);
    // TRUE: the dialog leaves the focus to the system.
    if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init) && first &&
        IsWindow(first))
        SetFocus(first);
    // WM_INITDIALOG may have ended with the dialog destroyed, so it is checked before showing.
    if (IsWindow(dialog) && (dialog_template->style & WS_VISIBLE))
        ShowWindow(dialog, SW_SHOW);
    // Checked once more, so a dialog destroyed by its own procedure is reported as null rather
    // than as a dead handle.
    return IsWindow(dialog) ? dialog : nullptr;
}
