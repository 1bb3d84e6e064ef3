#include <win/gdi_surface.h>
#include <win/text_conversion.h>

#include <cmath>
#include <string>

#include "gdi_objects.h"

namespace {

bool is_hangul(char16_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xAC00 && c <= 0xD7AF);
}

// Text measures need a cairo context even where nothing is drawn.
cairo_t* measuring_context() {
    static cairo_t* const cairo = [] {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* context = cairo_create(surface);
        cairo_surface_destroy(surface);
        return context;
    }();
    return cairo;
}

cairo_t* text_context(const Device_Context& dc, const std::u16string& text) {
    cairo_t* cairo = dc.cairo ? dc.cairo : measuring_context();
    cairo_select_font_face(cairo, Platform_Font_For(text), CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, dc.font_pixels);
    return cairo;
}

std::u16string text_of(LPCWSTR text, int count) {
    if (!text)
        return {};
    return count < 0 ? std::u16string(text) : std::u16string(text, static_cast<std::size_t>(count));
}

} // namespace

const char* Platform_Font_For(const std::u16string& text) {
    for (char16_t c : text) {
        if (is_hangul(c))
            return "NanumGothic";
    }
    return "Liberation Sans";
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
    const Device_Context* context = device_context(dc);
    if (!context || !size || count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::u16string wide = text_of(text, count);
    cairo_t* cairo = text_context(*context, wide);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, win_text::utf16_to_utf8(wide).c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cairo, &font);
    size->cx = static_cast<LONG>(std::lround(extents.x_advance));
    size->cy = static_cast<LONG>(std::ceil(font.ascent + font.descent));
    return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    const Device_Context* context = device_context(dc);
    if (!context || !metrics)
        return FALSE;
    cairo_t* cairo = text_context(*context, u"x");
    cairo_font_extents_t font;
    cairo_font_extents(cairo, &font);
    cairo_text_extents_t letters;
    cairo_text_extents(cairo, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", &letters);
    metrics->tmAscent = static_cast<LONG>(std::ceil(font.ascent));
    metrics->tmDescent = static_cast<LONG>(std::ceil(font.descent));
    metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
    metrics->tmAveCharWidth = static_cast<LONG>(std::lround(letters.x_advance / 52));
    return TRUE;
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const INT* /*dx*/) {
    const Device_Context* context = device_context(dc);
    if (!context || ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !rect))
        return FALSE;
    cairo_t* cairo = context->cairo;
    if (!cairo)
        return TRUE;
    cairo_save(cairo);
    if (options & ETO_OPAQUE) {
        set_source_colour(cairo, context->background_colour);
        cairo_rectangle(cairo, rect->left, rect->top, rect->right - rect->left,
                        rect->bottom - rect->top);
        cairo_fill(cairo);
    }
    if (options & ETO_CLIPPED) {
        cairo_rectangle(cairo, rect->left, rect->top, rect->right - rect->left,
                        rect->bottom - rect->top);
        cairo_clip(cairo);
    }
    const std::u16string wide = text_of(text, static_cast<int>(count));
    text_context(*context, wide);
    cairo_font_extents_t font;
    cairo_font_extents(cairo, &font);
    set_source_colour(cairo, context->text_colour);
    cairo_move_to(cairo, x, y + std::ceil(font.ascent));
    cairo_show_text(cairo, win_text::utf16_to_utf8(wide).c_str());
    cairo_restore(cairo);
    return TRUE;
}
