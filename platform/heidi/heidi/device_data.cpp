/*
 * Supplies a plotter device's neutral behaviour, mostly 0, false or an empty body, around a few
 * pieces of stored state. The `_all` methods wrap the plain steps: establish_all settles the
 * options before it establishes the configuration, and update_all turns the window of the current
 * renderer options into one update rectangle. Requested and current renderer options are separate
 * objects, and optimize_current_renderer_options carries the first over to the second.
 */
#include <heidi/device_data.h>

#include <heidi/plotter_definition.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The last pixel of a run of `length` pixels from `first`, kept within the coordinate range.
LONG last_pixel(LONG first, LONG length) {
    // The sum is made in 64 bits because first + length can pass the range of LONG. With a 32-bit
    // LONG, first 2147483647 and length 10 give 2147483656, which is clamped to 2147483647. Length
    // 0 gives first - 1, one pixel before the start.
    const std::int64_t last = std::int64_t{first} + length - 1;
    return static_cast<LONG>(std::clamp<std::int64_t>(last, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

} // namespace

HT_Plotter_Device_Data::HT_Plotter_Device_Data() = default;

HT_Plotter_Device_Data::~HT_Plotter_Device_Data() = default;

int HT_Plotter_Device_Data::get_device_features() const {
    return 0;
}

HT_Renderer_Options& HT_Plotter_Device_Data::get_renderer_options() {
    return m_renderer_options;
}

// This is the same object that get_renderer_options returns, so a change made through either is
// seen through both.
HT_Renderer_Options& HT_Plotter_Device_Data::get_desired_renderer_options() {
    return m_renderer_options;
}

void HT_Plotter_Device_Data::optimize_current_options() {}

// update_all reads the current options, so a window changed through get_renderer_options has to
// pass through here before it counts.
void HT_Plotter_Device_Data::optimize_current_renderer_options() {
    m_current_renderer_options.fill_from(get_renderer_options());
}

HT_Option_Table& HT_Plotter_Device_Data::get_device_options() {
    return m_device_options;
}

int HT_Plotter_Device_Data::establish_configuration() {
    return 0;
}

// Both option steps run before establish_configuration, whose result becomes the return value.
int HT_Plotter_Device_Data::establish_all() {
    optimize_current_options();
    optimize_current_renderer_options();
    return establish_configuration();
}

void HT_Plotter_Device_Data::begin_picture(HT_Document_Info*) {}

void HT_Plotter_Device_Data::begin_picture_all(HT_Document_Info* document) {
    begin_picture(document);
}

void HT_Plotter_Device_Data::end_picture() {}

void HT_Plotter_Device_Data::end_picture_all() {
    end_picture();
}

void HT_Plotter_Device_Data::update(const HT_Int_Rectangle&) {}

void HT_Plotter_Device_Data::update_all() {
    const HT_Int_Point origin = m_current_renderer_options.get_window_origin();
    const HT_Int_Size size = m_current_renderer_options.get_window_size();
    // The rectangle includes its last pixels: origin 10 with width 100 covers 10 to 109.
    update(HT_Int_Rectangle{origin.x, origin.y, last_pixel(origin.x, size.width),
                            last_pixel(origin.y, size.height)});
}

void HT_Plotter_Device_Data::flush() {}

void HT_Plotter_Device_Data::set_error_handler(HT_Smart_Pointer<HT_Error_Handler> handler) {
    m_error_handler = std::move(handler);
}

// Hands out a clone, so the held definition is not exposed to the caller; null means that none is
// set.
HT_Plotter_Definition* HT_Plotter_Device_Data::get_plotter_definition() {
    return m_plotter_definition ? m_plotter_definition->clone() : nullptr;
}

bool HT_Plotter_Device_Data::get_banding_requirements(LONG&) const {
    return false;
}

bool HT_Plotter_Device_Data::get_banding_rectangle(int, HT_Int_Rectangle&) const {
    return false;
}

bool HT_Plotter_Device_Data::is_preplot_pass() const {
    return false;
}

bool HT_Plotter_Device_Data::can_alpha_blend() const {
    return false;
}

int HT_Plotter_Device_Data::truetype_text_info() const {
    return 0;
}

void HT_Plotter_Device_Data::set_true_bounds(const HT_Int_Rectangle& bounds) {
    m_true_bounds = bounds;
}

void HT_Plotter_Device_Data::set_current_viewport_bounds(const HT_Int_Rectangle& bounds) {
    m_viewport_bounds = bounds;
}

bool HT_Plotter_Device_Data::get_tessellate_text_to_triangles() const {
    return false;
}

void HT_Plotter_Device_Data::set_plot_transparency(bool transparency) {
    m_plot_transparency = transparency;
}

bool HT_Plotter_Device_Data::get_plot_transparency() const {
    return m_plot_transparency;
}
