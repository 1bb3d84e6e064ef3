// The renderer's drawing actions: the index of each entry of a device's action table and the
// signature of the routine that entry holds. The table keeps every routine as an
// HT_Action_Routine; the renderer turns it back into the signature of its index before calling.
#pragma once

#include <heidi/geometry.h>
#include <windows.h>

class HT_Plotter_Device_Data;
class HT_Rendition;
class HT_Shared_Image;

// Matches every function type, so any routine converts to it and back without loss.
using HT_Action_Routine = void (*)();

constexpr int HT_Action_Count = 128;

constexpr int HT_Action_Draw_DCI_Polytriangle = 13;
constexpr int HT_Action_Draw_DCI_Dot = 87;
// A shared image placed at a floating-point, and at an integer, device point.
constexpr int HT_Action_Draw_DC_Image = 89;
constexpr int HT_Action_Draw_DCI_Image = 91;
// Ready pixel rectangles: 32-bit colours, 8-bit palette indices, packed bits.
constexpr int HT_Action_Draw_DCI_RGB32_Image = 97;
constexpr int HT_Action_Draw_DCI_Index8_Image = 101;
constexpr int HT_Action_Draw_DCI_Bitonal_Image = 105;
constexpr int HT_Action_Clear_Drawing_Buffer = 114;

// `points` holds `count` points; every three consecutive points form a triangle of the strip.
using HT_Polytriangle_Routine = void (*)(HT_Plotter_Device_Data* device,
                                         const HT_Rendition& rendition, int count,
                                         const HT_DCI_Point* points);
// A given colour (0xAARRGGBB) replaces the rendition's.
using HT_Dot_Routine = void (*)(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                const HT_DCI_Point& point, const DWORD* color);
using HT_DC_Image_Routine = void (*)(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                     const HT_DC_Point& point, HT_Shared_Image& image);
using HT_DCI_Image_Routine = void (*)(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                      const HT_DCI_Point& point, HT_Shared_Image& image);
// Rows of `stride` bytes from `pixels` fill the rectangle between the corners p1 and p2.
using HT_Pixel_Image_Routine = void (*)(HT_Plotter_Device_Data* device,
                                        const HT_Rendition& rendition, const HT_Int_Point& p1,
                                        const HT_Int_Point& p2, LONG stride, const BYTE* pixels);
using HT_Bitonal_Image_Routine = void (*)(HT_Plotter_Device_Data* device,
                                          const HT_Rendition& rendition, const HT_Int_Point& p1,
                                          const HT_Int_Point& p2, LONG stride, const BYTE* bits,
                                          int bitonal_format);
using HT_Clear_Routine = void (*)(HT_Plotter_Device_Data* device);

// The signature of the routine of each action index.
template <int Index> struct HT_Action_Signature;

template <> struct HT_Action_Signature<HT_Action_Draw_DCI_Polytriangle> {
    using Routine = HT_Polytriangle_Routine;
};
template <> struct HT_Action_Signature<HT_Action_Draw_DCI_Dot> { using Routine = HT_Dot_Routine; };
template <> struct HT_Action_Signature<HT_Action_Draw_DC_Image> {
    using Routine = HT_DC_Image_Routine;
};
template <> struct HT_Action_Signature<HT_Action_Draw_DCI_Image> {
    using Routine = HT_DCI_Image_Routine;
};
template <> struct HT_Action_Signature<HT_Action_Draw_DCI_RGB32_Image> {
    using Routine = HT_Pixel_Image_Routine;
};
template <> struct HT_Action_Signature<HT_Action_Draw_DCI_Index8_Image> {
    using Routine = HT_Pixel_Image_Routine;
};
template <> struct HT_Action_Signature<HT_Action_Draw_DCI_Bitonal_Image> {
    using Routine = HT_Bitonal_Image_Routine;
};
template <> struct HT_Action_Signature<HT_Action_Clear_Drawing_Buffer> {
    using Routine = HT_Clear_Routine;
};
