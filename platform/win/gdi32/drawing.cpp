/*
 * Draws filled rectangles, one-pixel frames and focus rectangles through cairo. Each call checks
 * its handles and rectangle first, then draws only if the context has a cairo; one without still
 * reports success. The right and bottom edges of a rectangle lie just outside it.
 */
#include <windows.h>

#include "gdi_objects.h"

namespace {

// The brush's colour, or nothing when either handle is stale or the brush is no brush.
bool brush_colour(HBRUSH brush, COLORREF& colour) {
    const Gdi_Object* object = gdi_object(brush);
    if (!object || object->kind != Gdi_Object::Kind::brush)
        return false;
    colour = object->colour;
    return true;
}

void fill(cairo_t* cairo, double x, double y, double width, double height) {
    // An empty or inverted rectangle must be dropped here, because cairo accepts a negative width
    // or height and would fill the mirrored area.
    if (width > 0 && height > 0) {
        cairo_rectangle(cairo, x, y, width, height);
        cairo_fill(cairo);
    }
}

} // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const Device_Context* context = device_context(dc);
    COLORREF colour = 0;
    if (!context || !rect || !brush_colour(brush, colour))
        return 0;
    if (context->cairo) {
        set_source_colour(context->cairo, colour);
        fill(context->cairo, rect->left, rect->top, rect->right - rect->left,
             rect->bottom - rect->top);
    }
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const Device_Context* context = device_context(dc);
    COLORREF colour = 0;
    if (!context || !rect || !brush_colour(brush, colour))
        return 0;
    if (cairo_t* cairo = context->cairo) {
        const double width = rect->right - rect->left;
        const double height = rect->bottom - rect->top;
        set_source_colour(cairo, colour);
        fill(cairo, rect->left, rect->top, width, 1);
        // The last row inside the rectangle is bottom - 1: with top 0 and bottom 10 the lower edge
        // fills row 9.
        fill(cairo, rect->left, rect->bottom - 1, width, 1);
        fill(cairo, rect->left, rect->top, 1, height);
        fill(cairo, rect->right - 1, rect->top, 1, height);
    }
    return 1;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    const Device_Context* context = device_context(dc);
    if (!context || !rect)
        return FALSE;
    if (cairo_t* cairo = context->cairo) {
        // The dash, line width and colour set below must not leak into later drawing on the same
        // cairo.
        cairo_save(cairo);
        const double dash = 1;
        cairo_set_dash(cairo, &dash, 1, 0);
        cairo_set_line_width(cairo, 1);
        cairo_set_source_rgb(cairo, 0, 0, 0);
        // Cairo centres a stroke on its path, so the half-pixel shift makes the line cover whole
        // pixels. With left 0 and right 10 the path runs from 0.5 to 9.5 and covers pixels 0 to 9.
        cairo_rectangle(cairo, rect->left + 0.5, rect->top + 0.5, rect->right - rect->left - 1,
                        rect->bottom - rect->top - 1);
        cairo_stroke(cairo);
        cairo_restore(cairo);
    }
    return TRUE;
}
