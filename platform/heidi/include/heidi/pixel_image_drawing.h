// Hands a pixel image to a device the way the renderer does: converted to the pixel format of
// the device's colour system (true colours to the nearest palette index on indexed pages,
// dark and light pixels to bits of the device's format on bitonal pages), cut to the device's
// window, and passed to action 97, 101 or 105. A bitonal image on a bitonal page keeps its own
// format, for the device to judge.
#pragma once

#include <heidi/geometry.h>
#include <heidi/pixel_image.h>
#include <heidi/rendition.h>

class HT_Plotter_Device_Data;

// `top_left` is the device point of the image's pixel (0, 0); rows go down (y decreasing).
void HT_Draw_Pixel_Image(HT_Plotter_Device_Data& device, const HT_Rendition& rendition,
                         const HT_Pixel_Image& image, const HT_Int_Point& top_left);
