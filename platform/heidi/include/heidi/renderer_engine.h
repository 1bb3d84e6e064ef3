// The renderer: turns plot primitives into calls of the actions a device has installed, as the
// host's renderer does. Hairlines become single-pixel dots (action 87), wide lines and filled
// areas triangle strips (action 13), pixel images the image action of the device's colour
// system (97, 101, 105), shared images action 91 (integer point) or 89 (floating-point point),
// and a page clear action 114. On indexed pages the rendition's palette index is the device
// palette's entry nearest to its true colour. Window, colour system and palette are the
// device's current renderer options at the time of each call. An action without an enabled
// entry draws nothing: this host keeps no drawing buffer of its own.
#pragma once

#include <heidi/geometry.h>
#include <heidi/pixel_image.h>
#include <heidi/rendition.h>
#include <heidi/shared_image.h>

#include <vector>

class HT_Plotter_Device_Data;

class HT_Renderer_Engine {
public:
    explicit HT_Renderer_Engine(HT_Plotter_Device_Data& device) : m_device(device) {}

    void clear();
    void draw_dot(const HT_Rendition& rendition, const HT_DCI_Point& point);
    // A weight of at most one pixel draws a hairline; a wider line is drawn segment by segment
    // as rectangles reaching half the weight past each end, so that joints leave no gap.
    void draw_polyline(const HT_Rendition& rendition, const std::vector<HT_DCI_Point>& points,
                       double weight_pixels);
    // A simple polygon, closed by itself, cut into triangles.
    void draw_polygon(const HT_Rendition& rendition, const std::vector<HT_DCI_Point>& points);
    // The image's pixel (0, 0) at `top_left`; one image pixel per device pixel.
    void draw_image(const HT_Rendition& rendition, const HT_Pixel_Image& image,
                    const HT_Int_Point& top_left);
    // `top_left` is the device point of the image's top row's first pixel.
    void draw_shared_image(const HT_Rendition& rendition, HT_Shared_Image& image,
                           const HT_DCI_Point& top_left);
    void draw_shared_image(const HT_Rendition& rendition, HT_Shared_Image& image,
                           const HT_DC_Point& top_left);

    // The rendition as the device receives it: the palette index filled in on indexed pages.
    HT_Rendition prepare(const HT_Rendition& rendition) const;

private:
    void draw_wide_segment(const HT_Rendition& rendition, const HT_DCI_Point& from,
                           const HT_DCI_Point& to, double weight_pixels);
    void draw_strip(const HT_Rendition& rendition, const std::vector<HT_DCI_Point>& strip);

    HT_Plotter_Device_Data& m_device;
};
