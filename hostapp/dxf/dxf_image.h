// An IMAGE of a DXF drawing: a picture file laid onto the drawing as a parallelogram of pixels,
// as the CAD program stores it (the IMAGE entity, and the IMAGEDEF object it names for its file).
#pragma once

#include <string>

#include "geometry/plane_point.h"

struct Dxf_Image {
    // The file as the IMAGEDEF stores it (a Windows path as a rule); empty when the image names no
    // definition the drawing holds.
    std::string file;
    // The image's size in pixels as the drawing knows it: the IMAGE's own (groups 13, 23), else
    // its definition's (10, 20). The file's pixels are stretched onto it.
    double columns = 0;
    double rows = 0;
    // The lower-left corner of the image, and the vectors of one pixel's width along its bottom
    // edge (11) and of its height up its left edge (12): an image turns, scales and shears by
    // them.
    Plane_Point insert;
    Plane_Point u{1, 0};
    Plane_Point v{0, 1};
    // The clip boundary in the drawing's coordinates when clipping is on; empty when the whole
    // image shows.
    Plane_Path clip;
    // 281, 282, 283: 0 to 100, the CAD program's defaults 50, 50 and 0 leave the pixels as the
    // file has them.
    int brightness = 50;
    int contrast = 50;
    int fade = 0;
};
