// The size of an RT_BITMAP resource: a Windows bitmap without its file header, so it starts with
// the BITMAPINFOHEADER.
#pragma once

#include <windows.h>

struct Bitmap_Size {
    int width = 0;
    int height = 0;
};

// 0 x 0 when the module has no such bitmap or its header is not whole.
Bitmap_Size bitmap_resource_size(HINSTANCE instance, UINT id);
