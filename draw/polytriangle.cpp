#include <heidi/standard_fallbacks.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "drawing_action.h"
#include "rasterdraw.h"

namespace {

// A tenth of the resolution, scaled by the rendition's weight factor, at least one pixel.
int pen_thickness(LONG resolution, float weight_factor) {
    const double factor = weight_factor > 0 ? weight_factor : 1.0;
    const double thickness = std::trunc(resolution * 0.1 * factor);
    if (!(thickness >= 1))
        return 1;
    return static_cast<int>(std::min<double>(thickness, std::numeric_limits<int>::max()));
}

bool wider_than_tall(const HT_DCI_Point* triangle) {
    const auto [min_x, max_x] = std::minmax({triangle[0].x, triangle[1].x, triangle[2].x});
    const auto [min_y, max_y] = std::minmax({triangle[0].y, triangle[1].y, triangle[2].y});
    return std::int64_t{max_x} - min_x > std::int64_t{max_y} - min_y;
}

} // namespace

void raster_plotter_draw_dci_polytriangle(HT_Plotter_Device_Data* device,
                                          const HT_Rendition& rendition, int count,
                                          const HT_DCI_Point* points) {
    RASTER_Driver* raster = start_drawing(device);
    if (!raster || !points)
        return;
    // The host decomposes what it clips itself, and the faces it keeps to itself, into the
    // driver's other actions.
    if (rendition.get_clip_region() ||
        rendition.get_face_attributes() == HT_Rendition::Face_Host_Drawn) {
        HD_Standard_Draw_DCI_Polytriangle(device, rendition, count, points);
        return;
    }
    const int thickness = pen_thickness(raster->m_resolution, rendition.get_weight_factor());
    for (int k = 0; k + 2 < count; ++k)
        HD_Fill_2DI_Polygon(device, rendition, 3, points + k, HT_Fill_Nonzero, thickness,
                            wider_than_tall(points + k), false);
}
