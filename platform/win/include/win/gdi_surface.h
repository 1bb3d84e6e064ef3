// The platform's own side of the drawing services: device contexts over a cairo context (the
// picture back end draws windows into them) and the simulated display.
#pragma once

#include <windows.h>

#include <cairo.h>

#include <string>

// Draws into `cairo` (not owned; it must outlive the device context) with the font of the
// given face and pixel height. Delete it with DeleteDC.
HDC Platform_Create_Surface_DC(cairo_t* cairo, const std::u16string& font_face, int font_pixels);
// The cairo context a device context draws into; null for one that draws nowhere.
cairo_t* Platform_Surface_Of(HDC dc);

// Whether the simulated display has a 256-entry palette (default: a true-colour display, none).
// Its entries are Windows' twenty static colours at 0 to 9 and 246 to 255, black between.
void Platform_Set_Display_Palette(bool has_palette);

// The free font that stands for a dialog font: NanumGothic for a text with Hangul in it,
// Liberation Sans (metrically Arial's twin, close to MS Sans Serif) for any other.
const char* Platform_Font_For(const std::u16string& text);
