/*
 * Fills the lists of a Recording_Device from the actions the renderer calls. The constructor sets
 * up the page and installs one free function for each action; each function finds its device
 * through the pointer passed to it and appends what it received. Points and pixel rows are copied
 * so that tests can read them after the call, but shared images are kept as bare pointers. With
 * decompose_strips set, a strip is also passed to the standard polytriangle drawing, whose dots
 * come back through record_dot.
 */
#include "recording_device.h"

#include <heidi/standard_fallbacks.h>

#include <cstdint>

namespace {

// Valid only because these functions are installed by a Recording_Device on itself; the cast does
// not check the type.
Recording_Device& self(HT_Plotter_Device_Data* device) {
    return *static_cast<Recording_Device*>(device);
}

// A null colour means that the rendition decides. The colour is then taken from there, and
// color_given keeps the two cases apart for the tests.
void record_dot(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                const HT_DCI_Point& point, const DWORD* color) {
    self(device).dots.push_back(Recording_Device::Dot{point, color ? *color : rendition.get_color(),
                                                      rendition.get_color_index(),
                                                      color != nullptr});
}

void record_strip(HT_Plotter_Device_Data* device, const HT_Rendition& rendition, int count,
                  const HT_DCI_Point* points) {
    // Recorded before it is decomposed, so strips holds the points as the renderer sent them.
    self(device).strips.emplace_back(points, points + count);
    if (self(device).decompose_strips)
        HD_Standard_Draw_DCI_Polytriangle(device, rendition, count, points);
}

std::vector<BYTE> copy_rows(const HT_Int_Point& p1, const HT_Int_Point& p2, LONG stride,
                            const BYTE* pixels) {
    // The corners may come in either order and both rows count: y = 9 and y = 8 give 2 rows. The
    // caller must have rows × stride bytes behind the pointer. Widening to 64 bits keeps the
    // difference from overflowing.
    const std::int64_t rows = std::llabs(std::int64_t{p1.y} - p2.y) + 1;
    return std::vector<BYTE>(pixels, pixels + rows * stride);
}

// Two image actions share this body. The action number is a template argument because the call
// itself does not say which action it is; each instance is its own function with the number built
// in.
template <int Action>
void record_image(HT_Plotter_Device_Data* device, const HT_Rendition&, const HT_Int_Point& p1,
                  const HT_Int_Point& p2, LONG stride, const BYTE* pixels) {
    self(device).images.push_back(
        Recording_Device::Image_Call{Action, p1, p2, stride, copy_rows(p1, p2, stride, pixels)});
}

void record_bitonal(HT_Plotter_Device_Data* device, const HT_Rendition&, const HT_Int_Point& p1,
                    const HT_Int_Point& p2, LONG stride, const BYTE* bits, int format) {
    self(device).images.push_back(Recording_Device::Image_Call{
        HT_Action_Draw_DCI_Bitonal_Image, p1, p2, stride, copy_rows(p1, p2, stride, bits), format});
}

void record_dci_image(HT_Plotter_Device_Data* device, const HT_Rendition&,
                      const HT_DCI_Point& point, HT_Shared_Image& image) {
    // Stored in the same form as a floating-point call, with z set to 0; the action number tells
    // the two apart. The image is not owned and must live as long as a test looks at it.
    self(device).shared.push_back(Recording_Device::Shared_Call{
        HT_Action_Draw_DCI_Image,
        HT_DC_Point{static_cast<float>(point.x), static_cast<float>(point.y), 0.0f}, &image});
}

void record_dc_image(HT_Plotter_Device_Data* device, const HT_Rendition&, const HT_DC_Point& point,
                     HT_Shared_Image& image) {
    self(device).shared.push_back(
        Recording_Device::Shared_Call{HT_Action_Draw_DC_Image, point, &image});
}

void record_clear(HT_Plotter_Device_Data* device) {
    ++self(device).clears;
}

} // namespace

// The recording actions go in last, after the standard ones are switched off and the options set.
// Tests rely on the five palette entries when they expect an index for a colour.
Recording_Device::Recording_Device(int color_system, LONG width, LONG height, int bitonal_format) {
    set_standard_actions(false);
    HT_Renderer_Options& options = get_current_renderer_options();
    options.set_color_system(color_system);
    options.set_window_size(width, height);
    options.set_bitonal_format(bitonal_format);
    HT_Palette palette;
    const DWORD colors[] = {0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int index = 0; index < 5; ++index)
        palette.set_entry(index, colors[index]);
    options.set_palette(palette);
    set_action<HT_Action_Draw_DCI_Dot>(this, record_dot);
    set_action<HT_Action_Draw_DCI_Polytriangle>(this, record_strip);
    set_action<HT_Action_Draw_DCI_RGB32_Image>(this, record_image<HT_Action_Draw_DCI_RGB32_Image>);
    set_action<HT_Action_Draw_DCI_Index8_Image>(this,
                                                record_image<HT_Action_Draw_DCI_Index8_Image>);
    set_action<HT_Action_Draw_DCI_Bitonal_Image>(this, record_bitonal);
    set_action<HT_Action_Draw_DCI_Image>(this, record_dci_image);
    set_action<HT_Action_Draw_DC_Image>(this, record_dc_image);
    set_action<HT_Action_Clear_Drawing_Buffer>(this, record_clear);
}

// Drops z and folds repeated pixels together, so comparing its size with dots.size() tells whether
// a pixel was drawn twice.
std::set<std::pair<LONG, LONG>> Recording_Device::dot_pixels() const {
    std::set<std::pair<LONG, LONG>> pixels;
    for (const Dot& dot : dots)
        pixels.emplace(dot.point.x, dot.point.y);
    return pixels;
}
