/*
 * Creates and deletes device contexts and reads or changes what is selected in them. Each call
 * first looks its handle up in the shared table and reports failure by a null or zero result, or
 * by 0xFFFFFFFF for a colour. Nothing is drawn here: the stored colours and font take effect when
 * text is drawn. The selecting and colour-setting calls return the previous value, so a caller can
 * put it back later.
 */
#include <win/gdi_surface.h>

#include <utility>

#include "gdi_objects.h"

HDC CreateCompatibleDC(HDC dc) {
    if (dc && !device_context(dc))
        return nullptr;
    // An empty context has no cairo, so drawing on it succeeds without effect; add_device_context
    // gives it the default brush and palette.
    return add_device_context({});
}

HDC Platform_Create_Surface_DC(cairo_t* cairo, const std::u16string& font_face, int font_pixels) {
    Device_Context dc;
    dc.cairo = cairo;
    dc.font_face = font_face;
    dc.font_pixels = font_pixels;
    return add_device_context(std::move(dc));
}

cairo_t* Platform_Surface_Of(HDC dc) {
    const Device_Context* context = device_context(dc);
    return context ? context->cairo : nullptr;
}

BOOL DeleteDC(HDC dc) {
    if (!device_context(dc))
        return FALSE;
    // Only the table entry goes. The cairo context is a plain pointer here and is not destroyed;
    // the brush and palette stay alive but no longer count as selected through this context.
    remove_device_context(dc);
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    if (!device_context(dc))
        return 0;
    switch (index) {
    case BITSPIXEL:
        return display_has_palette() ? 8 : 32;
    case RASTERCAPS:
        return display_has_palette() ? RC_PALETTE : 0;
    case SIZEPALETTE:
        return display_has_palette() ? 256 : 0;
    default:
        return 0;
    }
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL /*force_background*/) {
    Device_Context* context = device_context(dc);
    const Gdi_Object* object = gdi_object(palette);
    // Brushes and palettes share one handle table, so finding the object is not enough: its kind
    // must match too.
    if (!context || !object || object->kind != Gdi_Object::Kind::palette)
        return nullptr;
    return std::exchange(context->palette, palette);
}

UINT RealizePalette(HDC dc) {
    const Device_Context* context = device_context(dc);
    if (!context || !display_has_palette())
        return 0;
    // The lookup needs no null check: a new context has a palette selected, SelectPalette takes
    // only live ones, and DeleteObject refuses one that is selected.
    return static_cast<UINT>(gdi_object(context->palette)->entries.size());
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    Device_Context* context = device_context(dc);
    const Gdi_Object* found = gdi_object(object);
    if (!context || !found || found->kind != Gdi_Object::Kind::brush)
        return nullptr;
    return std::exchange(context->brush, object);
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    Device_Context* context = device_context(dc);
    return context ? std::exchange(context->text_colour, colour) : 0xFFFFFFFF;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    Device_Context* context = device_context(dc);
    return context ? std::exchange(context->background_colour, colour) : 0xFFFFFFFF;
}

COLORREF GetTextColor(HDC dc) {
    const Device_Context* context = device_context(dc);
    return context ? context->text_colour : 0xFFFFFFFF;
}

COLORREF GetBkColor(HDC dc) {
    const Device_Context* context = device_context(dc);
    return context ? context->background_colour : 0xFFFFFFFF;
}
