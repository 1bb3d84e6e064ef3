// The driver's drawing actions, installed in the renderer's action table of every device. Each
// makes its device the current output device first; all but the shared-image entries then end
// at once, releasing the page image, when the plot has been cancelled.
#pragma once

#include <heidi/device_data.h>
#include <heidi/rendition.h>
#include <heidi/shared_image.h>

// Clears the page image of the device to white paper (the zero pixel of every colour system).
// Nothing happens when the device has no page image.
void raster_plotter_clear_drawing_buffer(HT_Plotter_Device_Data* device);

// One page pixel per dot, up to 400 dots per inch; dots outside the window are dropped. A given
// colour (0xAARRGGBB) replaces the rendition's.
void raster_plotter_draw_dci_dot(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                 const HT_DCI_Point& point, const DWORD* color);
// A 4 x 4 block per dot above 400 dots per inch, so that strokes keep their weight; a dot near
// an edge moves its block inward.
void raster_plotter_draw_over400dpi_dci_dot(HT_Plotter_Device_Data* device,
                                            const HT_Rendition& rendition,
                                            const HT_DCI_Point& point, const DWORD* color);

// Every triangle of the strip as a polygon fill of the host, with a pen as thick as a tenth of
// the resolution.
void raster_plotter_draw_dci_polytriangle(HT_Plotter_Device_Data* device,
                                          const HT_Rendition& rendition, int count,
                                          const HT_DCI_Point* points);

// Pixel rectangles between the corners p1 and p2, the first source row at the top. Only p1 is
// tested against the window.
void raster_plotter_draw_rgb32_image(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                     const HT_Int_Point& p1, const HT_Int_Point& p2, LONG stride,
                                     const BYTE* pixels);
void raster_plotter_draw_index8_image(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                      const HT_Int_Point& p1, const HT_Int_Point& p2, LONG stride,
                                      const BYTE* pixels);
// Rows of packed bits are copied when they come in the device's bitonal format; any other
// format is the host's to draw.
void raster_plotter_draw_bitonal_image(HT_Plotter_Device_Data* device,
                                       const HT_Rendition& rendition, const HT_Int_Point& p1,
                                       const HT_Int_Point& p2, LONG stride, const BYTE* bits,
                                       int bitonal_format);

// Shared images with their top-left pixel at an integer or a floating-point point. The rows of
// a supplied image are requested chunk by chunk; any other image is the host's to draw.
void raster_plotter_draw_dci_image(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                   const HT_DCI_Point& point, HT_Shared_Image& image);
void raster_plotter_draw_dc_image(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                  const HT_DC_Point& point, HT_Shared_Image& image);
// Requests the supplier's rows in chunks of at most 512 KiB of delivered pixels, from the top of
// its rectangle down, and draws them with the bottom-left pixel at `lower_left`. A supplier
// that delivers no block, or a block with a status, ends the image quietly.
void raster_plotter_draw_dci_ism_image(HT_Plotter_Device_Data* device,
                                       const HT_Rendition& rendition,
                                       const HT_DCI_Point& lower_left, HT_Image_Supplier& supplier);
