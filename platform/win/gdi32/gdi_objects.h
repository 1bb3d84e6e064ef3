// The GDI's objects and device contexts behind their handles.
#pragma once

#include <windows.h>

#include <cairo.h>

#include <string>
#include <vector>

struct Gdi_Object {
    enum class Kind { brush, palette };
    Kind kind = Kind::brush;
    COLORREF colour = 0;               // a brush's
    std::vector<PALETTEENTRY> entries; // a palette's
    bool stock = false;
};

struct Device_Context {
    cairo_t* cairo = nullptr; // null: draws nowhere
    COLORREF text_colour = 0x000000;
    COLORREF background_colour = 0xFFFFFF;
    HBRUSH brush = nullptr;
    HPALETTE palette = nullptr;
    std::u16string font_face = u"MS Sans Serif";
    int font_pixels = 12;
};

// Null (with ERROR_INVALID_HANDLE) for a handle that names no live object or device context.
Gdi_Object* gdi_object(HGDIOBJ handle);
Device_Context* device_context(HDC handle);
HGDIOBJ add_gdi_object(Gdi_Object object);
HDC add_device_context(Device_Context dc);
void remove_device_context(HDC handle);
// Whether a device context has the object selected.
bool gdi_object_selected(HGDIOBJ handle);
void remove_gdi_object(HGDIOBJ handle);
// The palette every device context starts with: the twenty static colours.
HPALETTE default_palette();
// A colour as it reaches the picture: a palette-relative colour is its RGB part, as a
// true-colour display shows it.
void set_source_colour(cairo_t* cairo, COLORREF colour);
bool display_has_palette();
