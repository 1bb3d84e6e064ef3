// Drawing services: device contexts, brushes, logical palettes and text, as the owner-drawn
// controls and the colour picker use them. A device context draws into a picture of a window
// (win/gdi_surface.h) or nowhere; colours are 0x00BBGGRR.
#pragma once

typedef DWORD COLORREF;
#define RGB(r, g, b)                                                                               \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | static_cast<WORD>(static_cast<BYTE>(g)) << 8 |   \
                           static_cast<DWORD>(static_cast<BYTE>(b)) << 16))
// A colour taken from the realised logical palette; on a display without a palette, the colour.
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
#define GetRValue(c) (static_cast<BYTE>(c))
#define GetGValue(c) (static_cast<BYTE>((c) >> 8))
#define GetBValue(c) (static_cast<BYTE>((c) >> 16))

struct HGDIOBJ__;
typedef HGDIOBJ__* HGDIOBJ;
typedef HGDIOBJ HBRUSH;
typedef HGDIOBJ HPALETTE;
typedef HGDIOBJ HFONT;

#define PC_NOCOLLAPSE 0x04

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmAveCharWidth;
};

// GetDeviceCaps
#define BITSPIXEL 12
#define RASTERCAPS 38
#define SIZEPALETTE 104
#define RC_PALETTE 0x0100

// GetStockObject
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4

// ExtTextOutW
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// Null makes one compatible with the screen. A memory device context has nothing to draw into:
// what is drawn into it goes nowhere.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
int GetDeviceCaps(HDC dc, int index);
// The display's palette, a simulated setting (win/gdi_surface.h): a true-colour display (the
// default) has none, so this copies nothing and returns 0.
UINT GetSystemPaletteEntries(HDC dc, UINT first, UINT count, PALETTEENTRY* entries);

HPALETTE CreatePalette(const LOGPALETTE* palette);
UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* entries);
// Returns the palette selected before (the default palette the first time).
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL force_background);
// The number of entries mapped into the system palette: 0 on a display without one.
UINT RealizePalette(HDC dc);

HBRUSH CreateSolidBrush(COLORREF colour);
HGDIOBJ GetStockObject(int object);
// Stock objects survive deletion, as on Windows; so does an object still selected somewhere.
BOOL DeleteObject(HGDIOBJ object);
// Selects a brush or a font; returns what was selected before.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// The previous colour.
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF GetBkColor(HDC dc);

int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A one-pixel frame inside the rectangle.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// The dotted rectangle that shows the focus.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
// Text whose top left corner is at (x, y), in the text colour; ETO_OPAQUE fills the rectangle
// with the background colour first, ETO_CLIPPED keeps the text inside it.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const INT* dx);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
