/*
 * Draws a dialog and its visible children into an image in memory and saves it as a PNG.
 * Platform_Draw_Window_Picture paints the frame first, then moves the origin to each child in list
 * order and clips to it, so the drawing functions work from 0,0 in the control's own coordinates.
 * draw_control picks the function by class and button type. Shapes go through cairo, and text
 * through a device context made over the same cairo context. An owner-drawn combo box sends a
 * message back to the dialog, so drawing works from copies of the window states.
 */
#include <win/gdi_surface.h>
#include <win/ui_script.h>

#include <algorithm>

#include "window_table.h"

namespace {

// The frame around a dialog's client area, in pixels.
constexpr int Border = 3;
constexpr int Caption_Height = 18;
constexpr int Check_Size = 13;
constexpr int Drop_Button_Width = 16;
// A slider's thumb and channel.
constexpr int Thumb_Width = 11;
constexpr int Thumb_Height = 21;
constexpr int Channel_Height = 4;
constexpr int Tick_Length = 3;

// A device context over the picture, in the coordinates of one window (a control's own, or the
// frame's).
class Canvas {
public:
    // The canvas owns the device context but borrows the cairo context, which must outlive it.
    // Copying is disabled because two copies would delete the same device context.
    Canvas(cairo_t* cairo, const Platform_Window& dialog)
        : m_cairo(cairo),
          m_dc(Platform_Create_Surface_DC(cairo, dialog.font_face, font_pixels(dialog))) {}
    ~Canvas() { DeleteDC(m_dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cairo() const { return m_cairo; }
    HDC dc() const { return m_dc; }

    // An empty or negative size draws nothing, so callers may pass sizes they have shrunk without
    // testing them.
    void fill(int x, int y, int width, int height, DWORD colour) const {
        if (width <= 0 || height <= 0)
            return;
        cairo_set_source_rgb(m_cairo, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0,
                             GetBValue(colour) / 255.0);
        cairo_rectangle(m_cairo, x, y, width, height);
        cairo_fill(m_cairo);
    }

    // A 3-D edge one pixel wide: `top_left` along the top and left, `bottom_right` opposite.
    void edge(int x, int y, int width, int height, DWORD top_left, DWORD bottom_right) const {
        fill(x, y, width, 1, top_left);
        fill(x, y, 1, height, top_left);
        // Drawn last, so the bottom-right colour owns the two corners that both colours share.
        fill(x, y + height - 1, width, 1, bottom_right);
        fill(x + width - 1, y, 1, height, bottom_right);
    }

    // Two nested edges make a border two pixels wide, so contents start at 2,2 or further in.
    void sunken(int x, int y, int width, int height) const {
        edge(x, y, width, height, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        edge(x + 1, y + 1, width - 2, height - 2, GetSysColor(COLOR_3DDKSHADOW),
             GetSysColor(COLOR_BTNFACE));
    }

    void raised(int x, int y, int width, int height) const {
        edge(x, y, width, height, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        edge(x + 1, y + 1, width - 2, height - 2, GetSysColor(COLOR_BTNFACE),
             GetSysColor(COLOR_BTNSHADOW));
    }

    SIZE measure(const std::u16string& text) const {
        SIZE size{};
        GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }

    void text(const std::u16string& text, int x, int y, DWORD colour) const {
        SetTextColor(m_dc, colour);
        ExtTextOutW(m_dc, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }

    // The text vertically centred in a band of the given height.
    void centred_text(const std::u16string& text, int x, int y, int height, DWORD colour) const {
        // Text 13 pixels high in a band of 20 starts 3 pixels down.
        this->text(text, x, y + (height - measure(text).cy) / 2, colour);
    }

private:
    // The font's em, two pixels less than the height of its character cell, the base unit
    // height the dialog is laid out with.
    static int font_pixels(const Platform_Window& dialog) {
        // Takes 4/3 pixels a point, rounded up, plus one: 8 points give 34 / 3 = 11, a cell of 12
        // and an em of 10. With no point size, the cell is 16 and the em 14.
        const int cell = dialog.font_points > 0 ? (4 * dialog.font_points + 2) / 3 + 1 : 16;
        return cell - 2;
    }

    cairo_t* m_cairo;
    HDC m_dc;
};

DWORD text_colour(const Platform_Window& control) {
    return GetSysColor(control.enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
}

void draw_label(const Canvas& canvas, const Platform_Window& label) {
    const int width = label.rect.width;
    const int height = label.rect.height;
    // The low five bits hold the label's type as one value rather than separate flags, so they are
    // compared as a whole. A bitmap label gets just its edge.
    if ((label.style & 0x1F) == SS_BITMAP) {
        canvas.edge(0, 0, width, height, GetSysColor(COLOR_BTNSHADOW),
                    GetSysColor(COLOR_BTNHIGHLIGHT));
        return;
    }
    const bool sunken = label.style & SS_SUNKEN;
    if (sunken)
        canvas.edge(0, 0, width, height, GetSysColor(COLOR_BTNSHADOW),
                    GetSysColor(COLOR_BTNHIGHLIGHT));
    const int x = sunken ? 2 : 0;
    if (label.style & SS_CENTERIMAGE)
        canvas.centred_text(label.text, x, 0, height, text_colour(label));
    else
        canvas.text(label.text, x, sunken ? 1 : 0, text_colour(label));
}

void draw_group_box(const Canvas& canvas, const Platform_Window& group) {
    const SIZE text = canvas.measure(group.text);
    // The frame's top line runs through the middle of the caption. With a caption 13 high in a box
    // of 50, line is 6 and height 44; the dark edge covers rows 6 to 48 and the light one rows 7
    // to 49, the last row of the box.
    const int line = text.cy / 2;
    const int width = group.rect.width;
    const int height = group.rect.height - line;
    canvas.edge(0, line, width - 1, height - 1, GetSysColor(COLOR_BTNSHADOW),
                GetSysColor(COLOR_BTNSHADOW));
    canvas.edge(1, line + 1, width - 1, height - 1, GetSysColor(COLOR_BTNHIGHLIGHT),
                GetSysColor(COLOR_BTNHIGHLIGHT));
    if (group.text.empty())
        return;
    // Blanks the frame line behind the caption, with two pixels to spare on either side of the
    // text.
    canvas.fill(6, 0, text.cx + 4, text.cy, GetSysColor(COLOR_BTNFACE));
    canvas.text(group.text, 8, 0, text_colour(group));
}

void draw_tick(const Canvas& canvas, int x, int y, DWORD colour) {
    cairo_t* cairo = canvas.cairo();
    cairo_set_source_rgb(cairo, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0,
                         GetBValue(colour) / 255.0);
    cairo_set_line_width(cairo, 2);
    cairo_move_to(cairo, x + 3, y + 6);
    cairo_line_to(cairo, x + 5.5, y + 8.5);
    cairo_line_to(cairo, x + 10, y + 3.5);
    cairo_stroke(cairo);
}

void draw_check_box(const Canvas& canvas, const Platform_Window& box) {
    const int y = (box.rect.height - Check_Size) / 2;
    canvas.fill(0, y, Check_Size, Check_Size,
                GetSysColor(box.enabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    canvas.sunken(0, y, Check_Size, Check_Size);
    if (box.check == BST_CHECKED)
        draw_tick(canvas, 0, y, text_colour(box));
    canvas.centred_text(box.text, Check_Size + 4, 0, box.rect.height, text_colour(box));
    if (box.focused) {
        const SIZE text = canvas.measure(box.text);
        const RECT focus{Check_Size + 3, (box.rect.height - text.cy) / 2 - 1,
                         Check_Size + 5 + text.cx, (box.rect.height + text.cy) / 2 + 1};
        DrawFocusRect(canvas.dc(), &focus);
    }
}

void draw_push_button(const Canvas& canvas, const Platform_Window& button) {
    int x = 0;
    int y = 0;
    int width = button.rect.width;
    int height = button.rect.height;
    if ((button.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        canvas.edge(0, 0, width, height, 0, 0);
        // The black edge of the default button takes one pixel on each side, so the rest of the
        // button is drawn inside it.
        ++x, ++y, width -= 2, height -= 2;
    }
    canvas.fill(x, y, width, height, GetSysColor(COLOR_BTNFACE));
    canvas.raised(x, y, width, height);
    const SIZE text = canvas.measure(button.text);
    canvas.centred_text(button.text, x + (width - text.cx) / 2, y, height, text_colour(button));
    if (button.focused) {
        const RECT focus{x + 3, y + 3, x + width - 3, y + height - 3};
        DrawFocusRect(canvas.dc(), &focus);
    }
}

void draw_drop_button(const Canvas& canvas, int x, int y, int height, bool enabled) {
    canvas.fill(x, y, Drop_Button_Width, height, GetSysColor(COLOR_BTNFACE));
    canvas.raised(x, y, Drop_Button_Width, height);
    cairo_t* cairo = canvas.cairo();
    const DWORD colour = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    cairo_set_source_rgb(cairo, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0,
                         GetBValue(colour) / 255.0);
    const double middle = x + Drop_Button_Width / 2.0;
    const double top = y + height / 2.0 - 1.5;
    cairo_move_to(cairo, middle - 3.5, top);
    cairo_line_to(cairo, middle + 3.5, top);
    cairo_line_to(cairo, middle, top + 3.5);
    cairo_close_path(cairo);
    cairo_fill(cairo);
}

// The selection field of a drop-down list; its entries show only when it is dropped down, which
// a picture never shows.
void draw_combo_box(const Canvas& canvas, HWND dialog, const Platform_Window& combo) {
    const int width = combo.rect.width;
    // The field is the entry height plus three pixels above and below, 19 for entries of 13,
    // however tall the window's rectangle is; a smaller rectangle caps it.
    const int height = std::min(combo.item_height + 6, combo.rect.height);
    canvas.fill(0, 0, width, height, GetSysColor(combo.enabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    canvas.sunken(0, 0, width, height);
    draw_drop_button(canvas, width - 2 - Drop_Button_Width, 2, height - 4, combo.enabled());
    const RECT field{3, 3, width - 3 - Drop_Button_Width, 3 + combo.item_height};
    // An owner-drawn box leaves its entry to the dialog, which is handed the field's rectangle and
    // the canvas's device context. SendMessageW returns after the dialog has finished, so the
    // structure can live on the stack.
    if (combo.style & CBS_OWNERDRAWFIXED) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = static_cast<UINT>(combo.id);
        draw.itemID = static_cast<UINT>(combo.selection);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = ODS_COMBOBOXEDIT | (combo.enabled() ? 0 : ODS_DISABLED) |
                         (combo.focused ? ODS_SELECTED | ODS_FOCUS : 0);
        draw.hwndItem = combo.handle;
        draw.hDC = canvas.dc();
        draw.rcItem = field;
        // With nothing selected, selection is negative and must not index items; itemID then
        // carries that value cast to UINT.
        draw.itemData = combo.selection >= 0 ? combo.items[combo.selection].data : 0;
        SendMessageW(dialog, WM_DRAWITEM, static_cast<WPARAM>(combo.id),
                     reinterpret_cast<LPARAM>(&draw));
        return;
    }
    const bool highlighted = combo.focused && combo.enabled();
    if (highlighted)
        canvas.fill(field.left, field.top, field.right - field.left, field.bottom - field.top,
                    GetSysColor(COLOR_HIGHLIGHT));
    canvas.centred_text(combo.selected_text(), field.left + 2, field.top, combo.item_height,
                        highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_colour(combo));
}

void draw_progress_bar(const Canvas& canvas, const Platform_Window& bar) {
    canvas.edge(0, 0, bar.rect.width, bar.rect.height, GetSysColor(COLOR_BTNSHADOW),
                GetSysColor(COLOR_BTNHIGHLIGHT));
    const Platform_Progress& p = bar.progress;
    // Widened because maximum minus minimum can exceed an int, as can the product below.
    const long long span = static_cast<long long>(p.maximum) - p.minimum;
    const long long done = span > 0 ? (static_cast<long long>(p.position) - p.minimum) : 0;
    // A truncated share of the inner width, which is 4 less than the bar's. In a bar 104 wide with
    // a range of 0 to 200, position 50 fills 50 * 100 / 200 = 25 pixels. An empty or reversed
    // range fills nothing.
    const int filled = span > 0 ? static_cast<int>(done * (bar.rect.width - 4) / span) : 0;
    canvas.fill(2, 2, filled, bar.rect.height - 4, GetSysColor(COLOR_HIGHLIGHT));
}

void draw_edit(const Canvas& canvas, const Platform_Window& edit) {
    const bool writable = edit.enabled() && !(edit.style & ES_READONLY);
    canvas.fill(0, 0, edit.rect.width, edit.rect.height,
                GetSysColor(writable ? COLOR_WINDOW : COLOR_BTNFACE));
    canvas.sunken(0, 0, edit.rect.width, edit.rect.height);
    canvas.centred_text(edit.text, 3, 0, edit.rect.height, text_colour(edit));
}

void draw_slider(const Canvas& canvas, const Platform_Window& bar) {
    const Platform_Slider& slider = bar.slider;
    // The x of the thumb's centre at the minimum: half a thumb plus a margin of 2, so 7. The same
    // is left free on the right.
    const int left = Thumb_Width / 2 + 2;
    const int span = std::max(1, bar.rect.width - 2 * left);
    // At least 1, so that equal bounds do not divide by zero.
    const int range = std::max(1, slider.maximum - slider.minimum);
    // Maps a position to pixels. In a bar 114 wide, span is 100; with a range of 0 to 10, position
    // 5 gives 7 + 500 / 10 = 57.
    auto x_of = [&](int position) {
        return left +
               static_cast<int>(static_cast<long long>(position - slider.minimum) * span / range);
    };
    // Centres the thumb together with the gap and ticks below it: a height of 30 leaves (30 - 21 -
    // 3 - 2) / 2 = 2 above. A bar too low for them starts at 0 and is cut off by the clip.
    const int thumb_top = std::max(0, (bar.rect.height - Thumb_Height - Tick_Length - 2) / 2);
    canvas.sunken(left - 2, thumb_top + (Thumb_Height - Channel_Height) / 2, span + 4,
                  Channel_Height);
    if (bar.style & TBS_AUTOTICKS) {
        for (int position = slider.minimum; position <= slider.maximum;
             position += slider.tick_frequency)
            canvas.fill(x_of(position), thumb_top + Thumb_Height + 1, 1, Tick_Length,
                        GetSysColor(COLOR_BTNTEXT));
        // The steps can miss the maximum, so it gets a tick of its own: 0 to 10 by 4 marks 0, 4
        // and 8, then 10.
        canvas.fill(x_of(slider.maximum), thumb_top + Thumb_Height + 1, 1, Tick_Length,
                    GetSysColor(COLOR_BTNTEXT));
    }
    const int thumb = x_of(slider.position) - Thumb_Width / 2;
    canvas.fill(thumb, thumb_top, Thumb_Width, Thumb_Height, GetSysColor(COLOR_BTNFACE));
    canvas.raised(thumb, thumb_top, Thumb_Width, Thumb_Height);
    if (bar.focused) {
        const RECT focus{0, 0, bar.rect.width, bar.rect.height};
        DrawFocusRect(canvas.dc(), &focus);
    }
}

void draw_control(const Canvas& canvas, HWND dialog, const Platform_Window& control) {
    if (control.class_name == WC_STATICW)
        return draw_label(canvas, control);
    if (control.class_name == WC_EDITW)
        return draw_edit(canvas, control);
    if (control.class_name == TRACKBAR_CLASSW)
        return draw_slider(canvas, control);
    if (control.class_name == WC_COMBOBOXW)
        return draw_combo_box(canvas, dialog, control);
    // Whatever has not matched so far and is not a button is drawn as a progress bar, so a new
    // class needs its test above this line.
    if (control.class_name != WC_BUTTONW)
        return draw_progress_bar(canvas, control);
    switch (control.style & BS_TYPEMASK) {
    case BS_GROUPBOX:
        return draw_group_box(canvas, control);
    case BS_AUTOCHECKBOX:
        return draw_check_box(canvas, control);
    default:
        return draw_push_button(canvas, control);
    }
}

void draw_frame(const Canvas& canvas, const Platform_Window& dialog, int width, int height) {
    canvas.fill(0, 0, width, height, GetSysColor(COLOR_BTNFACE));
    canvas.raised(0, 0, width, height);
    canvas.fill(Border, Border, width - 2 * Border, Caption_Height - 1,
                GetSysColor(COLOR_ACTIVECAPTION));
    // The clip keeps a long title inside the caption. The restore is needed because a clip can
    // only shrink, and this one would otherwise cut off the controls drawn later.
    cairo_save(canvas.cairo());
    cairo_rectangle(canvas.cairo(), Border, Border, width - 2 * Border, Caption_Height - 1);
    cairo_clip(canvas.cairo());
    canvas.centred_text(dialog.text, Border + 4, Border, Caption_Height - 1,
                        GetSysColor(COLOR_CAPTIONTEXT));
    cairo_restore(canvas.cairo());
}

} // namespace

bool Platform_Draw_Window_Picture(HWND window, const std::string& png_path) {
    const Window_Record* record = window_record(window);
    if (!record)
        return false;
    // A copy, as the record may change or go while owner-drawn controls send messages to the
    // dialog.
    const Platform_Window dialog = record->state;
    // The picture adds the frame to the client area: 200 by 100 becomes 206 by 124.
    const int width = dialog.rect.width + 2 * Border;
    const int height = dialog.rect.height + 2 * Border + Caption_Height;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cairo = cairo_create(surface);
    {
        const Canvas canvas(cairo, dialog);
        draw_frame(canvas, dialog, width, height);
        // Copied for the same reason; children that have gone by their turn are found missing
        // below and skipped.
        const std::vector<HWND> children = record->children;
        for (HWND child : children) {
            const Window_Record* control = window_record(child);
            if (!control || !control->state.shown)
                continue;
            // The dialog's owner draw may change what the record holds: draw from a copy.
            const Platform_Window state = control->state;
            cairo_save(cairo);
            cairo_translate(cairo, Border + state.rect.x, Border + Caption_Height + state.rect.y);
            cairo_rectangle(cairo, 0, 0, state.rect.width, state.rect.height);
            cairo_clip(cairo);
            draw_control(canvas, window, state);
            cairo_restore(cairo);
        }
    }
    // The canvas's block has closed by now, so its device context goes before the cairo context it
    // draws on.
    cairo_destroy(cairo);
    const bool written =
        cairo_surface_write_to_png(surface, png_path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}
