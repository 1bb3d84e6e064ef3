/*
 * Takes the renderer's shared images at integer or floating-point points and decides who draws
 * them. Both entries end in one helper, which makes the device current and then passes supplied
 * images to the chunked drawing action and the rest to the host.
 */
#include <heidi/standard_fallbacks.h>

#include <cstdint>

#include "drawing_action.h"
#include "rasterdraw.h"

namespace {

// The renderer places a shared image by its top-left pixel; its rows are drawn from the bottom
// one.
void draw_shared_image(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                       const HT_DCI_Point& top_left, HT_Shared_Image& image) {
    // Page y grows upwards here: a top row at 99 and a height of 100 give a bottom row at 0. The
    // sum is formed in 64 bits and only then narrowed.
    const HT_DCI_Point lower_left{
        top_left.x, saturated(std::int64_t{top_left.y} - image.get_height() + 1), top_left.z};
    RASTER_Driver& raster = raster_of(device);
    raster.set_current_device(&raster);
    HT_Image_Supplier* supplier = image.get_supplier();
    // The two branches take different anchors, the bottom-left pixel here and the unchanged
    // top-left one for the host. A supplied image without a supplier also goes to the host.
    if (image.get_kind() == HT_Shared_Image::Kind_Supplied && supplier)
        raster_plotter_draw_dci_ism_image(device, rendition, lower_left, *supplier);
    else
        HD_Standard_Draw_DCI_Image(device, rendition, top_left, image);
}

} // namespace

void raster_plotter_draw_dci_image(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                   const HT_DCI_Point& point, HT_Shared_Image& image) {
    draw_shared_image(device, rendition, point, image);
}

void raster_plotter_draw_dc_image(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                  const HT_DC_Point& point, HT_Shared_Image& image) {
    // Truncation goes towards zero, so 2.9 becomes 2 and -2.9 becomes -2.
    draw_shared_image(device, rendition,
                      HT_DCI_Point{saturated(std::trunc(double{point.x})),
                                   saturated(std::trunc(double{point.y})),
                                   saturated(std::trunc(double{point.z}))},
                      image);
}
