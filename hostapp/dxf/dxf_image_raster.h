// An IMAGE's pixels laid onto the page's: the plug-in draws pictures upright, one picture pixel a
// page pixel, so a picture turned, scaled or sheared by its pixel vectors is resampled here into
// upright pieces, each page pixel showing the picture's pixel its centre falls on.
#pragma once

#include <heidi/pixel_image.h>

#include <functional>

#include "dxf/dxf_expansion.h"
#include "dxf/dxf_placement.h"
#include "script/plot_script.h"

// The pixels of one piece: rows of an upright image come as one block, within the memory of a
// piece drawn at once.
constexpr long Max_Image_Block_Pixels = 1L << 20;

// The pieces of the image on the page, top row first, each at its top-left pixel: the page
// pixels whose centres lie inside the image's frame, inside every clip of `placed` and inside
// `window` (pixel centres, both edges included). Rows that start and end in the same columns (an
// image that is not turned) come as one block; other rows a piece per run of columns. Without
// `pixels` (the file's, its colours adjusted), the pieces come without their pixels, to be
// counted.
void image_pieces(const Dxf_Placed_Image& placed, const HT_Pixel_Image* pixels,
                  const Plane_Box& window, const std::function<void(Plot_Image&&)>& take);
