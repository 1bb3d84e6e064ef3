/*
 * Flattens a dialog template into bytes: head, font, caption, control count, then the controls in
 * template order. No offsets are stored, so a reader must walk the fields in this exact sequence.
 */
#include "dialog_template_writer.h"

namespace {

void put_text(Bytes& out, const std::u16string& text) {
    // The length counts UTF-16 units, not bytes, and an empty text still writes its zero.
    put_u32(out, static_cast<std::uint32_t>(text.size()));
    put_utf16(out, text);
    pad_to(out, 4);
}

void put_rect(Bytes& out, const win_dialog::Rect& r) {
    for (std::int32_t value : {r.x, r.y, r.width, r.height})
        put_u32(out, static_cast<std::uint32_t>(value));
}

} // namespace

Bytes dialog_template_data(const win_dialog::Template& dialog) {
    Bytes out;
    put_u32(out, win_dialog::Template_Magic);
    put_u32(out, dialog.style);
    put_rect(out, dialog.rect);
    put_u32(out, dialog.font_size);
    put_text(out, dialog.font_face);
    put_text(out, dialog.caption);
    put_u32(out, static_cast<std::uint32_t>(dialog.controls.size()));
    for (const win_dialog::Control& control : dialog.controls) {
        put_text(out, control.class_name);
        put_u32(out, control.id);
        put_u32(out, control.style);
        put_rect(out, control.rect);
        put_text(out, control.text);
        put_u32(out, control.bitmap_id);
    }
    return out;
}
