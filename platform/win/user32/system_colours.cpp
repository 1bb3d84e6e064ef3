/*
 * Answers system colour queries from fixed values and hands out memory device contexts in place of
 * window ones.
 */
#include <windows.h>

DWORD GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
    case COLOR_CAPTIONTEXT:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
        return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION:
        return RGB(10, 36, 106);
    case COLOR_BTNFACE:
        return RGB(212, 208, 200);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
        return RGB(128, 128, 128);
    case COLOR_3DDKSHADOW:
        return RGB(64, 64, 64);
    default:
        return 0;
    }
}

HDC GetDC(HWND window) {
    // A null window is allowed and skips the check.
    if (window && !IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return CreateCompatibleDC(nullptr);
}

int ReleaseDC(HWND /*window*/, HDC dc) {
    // GetDC creates a new context on each call, so releasing it has to delete it or it would leak.
    return DeleteDC(dc);
}
