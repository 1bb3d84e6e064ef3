// The host's own drawing of what a device's actions hand back to it. Each decomposes the
// primitive into the actions installed in the device's table: triangles into polygon fills,
// polygon fills into dots (action 87), images into the image action of the device's colour
// system, packed bits of a foreign format into dots. Points outside the device's current window
// are left out, so the work never exceeds the window.
#pragma once

#include <heidi/geometry.h>
#include <heidi/rendition.h>
#include <heidi/shared_image.h>

class HT_Plotter_Device_Data;

// Fill rules of HD_Fill_2DI_Polygon.
constexpr int HT_Fill_Even_Odd = 0;
constexpr int HT_Fill_Nonzero = 1;

// Every triangle of the strip (points k, k + 1, k + 2) as a polygon fill.
void HD_Standard_Draw_DCI_Polytriangle(HT_Plotter_Device_Data* device,
                                       const HT_Rendition& rendition, int count,
                                       const HT_DCI_Point* points);

// Fills the polygon with dots of the rendition's colour: every pixel whose centre lies inside or
// on the outline. `along_rows` scans row by row, otherwise column by column (the same pixels).
// With `outline_only` just the edges are drawn, with a square pen `pen_width` pixels wide.
void HD_Fill_2DI_Polygon(HT_Plotter_Device_Data* device, const HT_Rendition& rendition, int count,
                         const HT_DCI_Point* points, int fill_rule, int pen_width, bool along_rows,
                         bool outline_only);

// An image the host holds, its top-left pixel at `point`, through the device's image action.
// A supplied image is the device's to request; nothing is drawn for it here.
void HD_Standard_Draw_DCI_Image(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                const HT_DCI_Point& point, HT_Shared_Image& image);

// Packed bits between the corners p1 and p2 (any two opposite corners; the first row is the
// top one) as black and white dots, read in the given format. A stride of 0 or less means
// rows of (width + 7) / 8 bytes.
void HD_Standard_Draw_DCI_Bitonal_Image(HT_Plotter_Device_Data* device,
                                        const HT_Rendition& rendition, const HT_Int_Point& p1,
                                        const HT_Int_Point& p2, LONG stride, const BYTE* bits,
                                        int bitonal_format);
