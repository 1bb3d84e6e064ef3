/*
 * Measures and draws text with cairo. Both paths go through text_context, which picks a font by
 * the text's characters and sets it at the context's size, so that measured and drawn text use the
 * same face. A context that draws nowhere is measured on a private one-pixel surface instead. That
 * surface belongs to a single Font_Use object, made on first need and destroyed at exit together
 * with the font caches.
 */
#include <win/gdi_surface.h>
#include <win/text_conversion.h>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <string>

#include "gdi_objects.h"

namespace {

bool is_hangul(char16_t c) {
    // The Unicode blocks of Hangul letters, compatibility letters and whole syllables.
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xAC00 && c <= 0xD7AF);
}

// The font caches of cairo and fontconfig would live as long as the process; they are given
// back with the library, so that a leak check sees only what its callers left. Text measures
// need a cairo context even where nothing is drawn: this one.
class Font_Use {
public:
    Font_Use() {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        m_measuring = cairo_create(surface);
        // The cairo context holds its own reference to the surface, so this gives up only ours;
        // the surface goes with m_measuring.
        cairo_surface_destroy(surface);
    }
    ~Font_Use() {
        // The order matters: the context still refers to a font, and cairo's caches refer to
        // fontconfig's data, so each goes before what it uses.
        cairo_destroy(m_measuring);
        cairo_debug_reset_static_data();
        FcFini();
    }
    // A copy would destroy the same cairo context a second time.
    Font_Use(const Font_Use&) = delete;
    Font_Use& operator=(const Font_Use&) = delete;

    cairo_t* measuring() const { return m_measuring; }

private:
    cairo_t* m_measuring;
};

// Made before the first text is set, so that it goes after the last.
const Font_Use& font_use() {
    static const Font_Use use;
    return use;
}

cairo_t* text_context(const Device_Context& dc, const std::u16string& text) {
    // Fetched even when the context has its own cairo, because fonts loaded through that one need
    // the same cleanup at exit.
    const Font_Use& use = font_use();
    cairo_t* cairo = dc.cairo ? dc.cairo : use.measuring();
    cairo_select_font_face(cairo, Platform_Font_For(text), CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, dc.font_pixels);
    return cairo;
}

std::u16string text_of(LPCWSTR text, int count) {
    if (!text)
        return {};
    // A negative count means the text runs to its terminator; otherwise exactly that many
    // characters are read, zeros included.
    return count < 0 ? std::u16string(text) : std::u16string(text, static_cast<std::size_t>(count));
}

} // namespace

const char* Platform_Font_For(const std::u16string& text) {
    // One Hangul character switches the font of the whole string, so mixed text is set in a single
    // face.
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
    // The advance is used rather than the inked width, so that trailing spaces count.
    size->cx = static_cast<LONG>(std::lround(extents.x_advance));
    size->cy = static_cast<LONG>(std::ceil(font.ascent + font.descent));
    return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    const Device_Context* context = device_context(dc);
    if (!context || !metrics)
        return FALSE;
    // There is no text to choose a font by, so a Latin letter stands for it and the metrics are
    // those of the Latin font.
    cairo_t* cairo = text_context(*context, u"x");
    cairo_font_extents_t font;
    cairo_font_extents(cairo, &font);
    cairo_text_extents_t letters;
    cairo_text_extents(cairo, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", &letters);
    // Ascent and descent are rounded up separately, so the height can exceed the one
    // GetTextExtentPoint32W gives: 11.2 and 2.4 make 12 + 3 = 15 here, but 13.6 rounds up to 14
    // there.
    metrics->tmAscent = static_cast<LONG>(std::ceil(font.ascent));
    metrics->tmDescent = static_cast<LONG>(std::ceil(font.descent));
    metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
    // The average is taken over the 52 letters measured above.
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
    // The clip, font and colours set below last only until the matching restore.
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
    // The caller's y is the top of the text, while cairo starts from the baseline, so the ascent
    // is added: y 10 with an ascent of 11.2 draws at 22.
    cairo_move_to(cairo, x, y + std::ceil(font.ascent));
    cairo_show_text(cairo, win_text::utf16_to_utf8(wide).c_str());
    cairo_restore(cairo);
    return TRUE;
}
