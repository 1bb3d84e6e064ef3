// An IMAGE's pixels as the plot prints them: laid over the white paper where the picture is
// transparent, then its brightness, contrast and fade applied, as the CAD program adjusts them.
#pragma once

#include <heidi/pixel_image.h>

#include "dxf/dxf_image.h"

// The same image, every pixel opaque. Contrast (0 to 100, 50 the file's) stretches each channel
// about the middle grey by contrast / 50, so 0 greys the picture and 100 drives it towards black
// and white; brightness (50 the file's) then adds (brightness - 50) / 50 of the full scale, 0
// black and 100 white; fade (0 the file's) blends fade / 100 of the way to the paper's white,
// which is the background a plot fades to. `image` holds 32-bit colours.
void adjust_image_colors(HT_Pixel_Image& image, const Dxf_Image& adjustment);
