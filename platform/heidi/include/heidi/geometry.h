// Device coordinates as the renderer hands them to a device: integer and floating-point points
// with a depth, plane points, sizes and rectangles in pixels.
#pragma once

#include <windows.h>

// A point in integer device coordinates; z is the depth the renderer carries along.
struct HT_DCI_Point {
    LONG x = 0;
    LONG y = 0;
    LONG z = 0;
};

// A point in floating-point device coordinates.
struct HT_DC_Point {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct HT_Int_Point {
    LONG x = 0;
    LONG y = 0;
};

struct HT_Int_Size {
    LONG width = 0;
    LONG height = 0;
};

// Both corners are inside the rectangle.
struct HT_Int_Rectangle {
    LONG left = 0;
    LONG bottom = 0;
    LONG right = 0;
    LONG top = 0;
};
