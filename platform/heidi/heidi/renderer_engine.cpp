/*
 * Draws dots, polylines, polygons and images by fetching the device's routine for an action and
 * calling it, and skips the drawing when there is none. The public drawing methods pass the
 * rendition through prepare, which settles the palette index, and the private helpers expect it in
 * that state. Thin polylines are sent pixel by pixel to the dot routine. Wide segments and
 * triangulated polygons both end in draw_strip, which hands them to the polytriangle routine.
 */
#include <heidi/renderer_engine.h>

#include <heidi/device_data.h>
#include <heidi/line_pixels.h>
#include <heidi/palette_matcher.h>
#include <heidi/pixel_image_drawing.h>
#include <heidi/triangulation.h>

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any window, and far enough inside the 32-bit range that the device's own
// arithmetic on a point cannot overflow.
constexpr double Coordinate_Limit = 1 << 30;

// The clamp comes first because lround's result must fit a LONG; halves round away from zero, so
// 2.5 becomes 3.
LONG to_device(double value) {
    return static_cast<LONG>(std::lround(std::clamp(value, -Coordinate_Limit, Coordinate_Limit)));
}

HT_Int_Rectangle window_of(const HT_Plotter_Device_Data& device) {
    const HT_Int_Size size = device.get_current_renderer_options().get_window_size();
    return HT_Int_Rectangle{0, 0, size.width, size.height};
}

bool same_pixel(const HT_Int_Point& a, const HT_Int_Point& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

HT_Rendition HT_Renderer_Engine::prepare(const HT_Rendition& rendition) const {
    HT_Rendition prepared = rendition;
    const HT_Renderer_Options& options = m_device.get_current_renderer_options();
    // Only color system 0 needs an index, taken from the palette entry nearest to the rendition's
    // color; otherwise the copy goes out unchanged.
    if (options.get_color_system() == 0)
        prepared.set_color_index(
            HT_Palette_Matcher(options.get_palette()).nearest(rendition.get_color()));
    return prepared;
}

void HT_Renderer_Engine::clear() {
    if (auto clear = m_device.get_routine<HT_Action_Clear_Drawing_Buffer>())
        clear(&m_device);
}

void HT_Renderer_Engine::draw_dot(const HT_Rendition& rendition, const HT_DCI_Point& point) {
    if (auto dot = m_device.get_routine<HT_Action_Draw_DCI_Dot>())
        dot(&m_device, prepare(rendition), point, nullptr);
}

void HT_Renderer_Engine::draw_polyline(const HT_Rendition& rendition,
                                       const std::vector<HT_DCI_Point>& points,
                                       double weight_pixels) {
    if (points.empty())
        return;
    const HT_Rendition prepared = prepare(rendition);
    if (weight_pixels > 1.0) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            draw_wide_segment(prepared, points[i], points[i + 1], weight_pixels);
        // The loop above has no segment for a lone point, so it is drawn as a segment of length
        // zero, which comes out as a square.
        if (points.size() == 1)
            draw_wide_segment(prepared, points[0], points[0], weight_pixels);
        return;
    }
    const HT_Dot_Routine dot = m_device.get_routine<HT_Action_Draw_DCI_Dot>();
    if (!dot)
        return;
    const HT_Int_Rectangle window = window_of(m_device);
    bool drawn_any = false;
    HT_Int_Point last{};
    // The i == 0 test lets a lone point through once, with the min below making it its own end.
    // Three points give the segments 0-1 and 1-2.
    for (std::size_t i = 0; i == 0 || i + 1 < points.size(); ++i) {
        const HT_DCI_Point& from = points[i];
        const HT_DCI_Point& to = points[std::min(i + 1, points.size() - 1)];
        for (const HT_Int_Point& p :
             HT_Line_Pixels(HT_Int_Point{from.x, from.y}, HT_Int_Point{to.x, to.y}, window)) {
            // A joint belongs to both segments; it is drawn once.
            if (drawn_any && same_pixel(p, last))
                continue;
            // The z is not interpolated: every pixel of a segment takes the z of the segment's
            // start.
            dot(&m_device, prepared, HT_DCI_Point{p.x, p.y, from.z}, nullptr);
            drawn_any = true;
            last = p;
        }
    }
}

void HT_Renderer_Engine::draw_polygon(const HT_Rendition& rendition,
                                      const std::vector<HT_DCI_Point>& points) {
    const HT_Rendition prepared = prepare(rendition);
    // Each triangle goes out as a strip of its own with three points, so the triangles need no
    // common order.
    for (const HT_Triangle& triangle : HT_Triangulate(points))
        draw_strip(prepared, std::vector<HT_DCI_Point>(triangle.begin(), triangle.end()));
}

void HT_Renderer_Engine::draw_image(const HT_Rendition& rendition, const HT_Pixel_Image& image,
                                    const HT_Int_Point& top_left) {
    HT_Draw_Pixel_Image(m_device, prepare(rendition), image, top_left);
}

void HT_Renderer_Engine::draw_shared_image(const HT_Rendition& rendition, HT_Shared_Image& image,
                                           const HT_DCI_Point& top_left) {
    if (auto draw = m_device.get_routine<HT_Action_Draw_DCI_Image>())
        draw(&m_device, prepare(rendition), top_left, image);
}

void HT_Renderer_Engine::draw_shared_image(const HT_Rendition& rendition, HT_Shared_Image& image,
                                           const HT_DC_Point& top_left) {
    if (auto draw = m_device.get_routine<HT_Action_Draw_DC_Image>())
        draw(&m_device, prepare(rendition), top_left, image);
}

void HT_Renderer_Engine::draw_wide_segment(const HT_Rendition& rendition, const HT_DCI_Point& from,
                                           const HT_DCI_Point& to, double weight_pixels) {
    // Widened before subtracting, since the difference of two LONGs may not fit a LONG.
    const double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y;
    const double length = std::hypot(dx, dy);
    const double half = weight_pixels / 2;
    // A segment of length zero has no direction; taking the x axis avoids dividing by zero and
    // still gives a square of the full weight.
    const double ux = length > 0 ? dx / length : 1.0, uy = length > 0 ? dy / length : 0.0;
    const double nx = -uy * half, ny = ux * half;
    // Both ends are pushed out by half the weight, so that wide segments overlap at a joint. From
    // (0, 0) to (10, 0) with weight 4, the corners are (-2, 2), (-2, -2), (12, 2) and (12, -2).
    const double ex = ux * half, ey = uy * half;
    auto corner = [&](const HT_DCI_Point& end, double along, double across) {
        return HT_DCI_Point{to_device(end.x + along * ex + across * nx),
                            to_device(end.y + along * ey + across * ny), end.z};
    };
    // The corners zigzag from side to side, as a strip needs: the first three and the last three
    // form the two halves of the rectangle. Going round the outline instead would leave part of it
    // unfilled.
    draw_strip(rendition,
               {corner(from, -1, 1), corner(from, -1, -1), corner(to, 1, 1), corner(to, 1, -1)});
}

void HT_Renderer_Engine::draw_strip(const HT_Rendition& rendition,
                                    const std::vector<HT_DCI_Point>& strip) {
    if (auto fill = m_device.get_routine<HT_Action_Draw_DCI_Polytriangle>())
        fill(&m_device, rendition, static_cast<int>(strip.size()), strip.data());
}
