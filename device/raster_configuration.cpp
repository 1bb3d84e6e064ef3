/*
 * Turns the media and resolution chosen in the plotter definition into the numbers a picture is
 * drawn with: printable area, page image size, renderer options and active tuning values. A
 * missing part of the definition raises an error through require, so later steps can work on plain
 * references. The resolution is settled first because the pixel sizes, the dot action, the pattern
 * scale and the tuning choice derive from it. The colour system is only read here;
 * spd_initialize_palette sets it.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "draw/rasterdraw.h"
#include "module/error_report.h"
#include "raster.h"
#include "selected_entry.h"

namespace {

constexpr double Millimetres_Per_Inch = 25.4;
constexpr LONG Unscaled_Resolution = 100;
constexpr LONG Speed_Resolution = 300;
constexpr LONG Single_Pixel_Dot_Limit = 400;
constexpr int Bitonal_Format_Black_Background = 1;
constexpr int Bitonal_Format_Coloured_Background = 3;

[[noreturn]] void raise_missing() {
    raise_report<HT_Error>(Raster_Source, Msg_Unexpected_Null,
                           Raster_Locations::Establish_Configuration, Raster_Source.name);
}

// The reference does not hold the handle it came from, so the part must be kept alive by another
// owner.
template <class Part> const Part& require(const HT_Smart_Pointer<Part>& part) {
    if (!part)
        raise_missing();
    return *part;
}

// Truncated towards zero and kept within the 32-bit range whatever the area holds.
std::int64_t truncated(double v) {
    // A NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(v))
        return 0;
    constexpr double Low = std::numeric_limits<LONG>::min();
    constexpr double High = std::numeric_limits<LONG>::max();
    // The result is 64-bit so that callers can subtract two extreme values without overflow.
    return static_cast<std::int64_t>(std::clamp(v, Low, High));
}

// Half away from zero.
std::int64_t nearest(double v) {
    // 2.5 becomes 3.0 and gives 3; -2.5 becomes -2.999999 and gives -2.
    return truncated(v >= 0 ? v + 0.5 : v - 0.499999);
}

LONG to_long(std::int64_t v) {
    return static_cast<LONG>(std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

float to_pixels(float millimetres, float dots_per_inch) {
    // 210 mm at 300 dots per inch give about 2480.3 pixels; rounding is left to the caller.
    return static_cast<float>(double{millimetres} * dots_per_inch / Millimetres_Per_Inch);
}

struct Tuning_Choice {
    Tuning_Pair RASTER_Driver::*pair;
    LONG Selected_Tuning::*selected;
};

// A pair without a row here is never selected, and its Selected_Tuning field keeps its old value.
constexpr Tuning_Choice Tuning_Choices[] = {
    {&RASTER_Driver::m_gamma_mode, &Selected_Tuning::gamma_mode},
    {&RASTER_Driver::m_both_side_process, &Selected_Tuning::both_side_process},
    {&RASTER_Driver::m_vacuum_index, &Selected_Tuning::vacuum_index},
    {&RASTER_Driver::m_feed_offset, &Selected_Tuning::feed_offset},
    {&RASTER_Driver::m_paper_thick, &Selected_Tuning::paper_thick},
    {&RASTER_Driver::m_ink_density, &Selected_Tuning::ink_density},
    {&RASTER_Driver::m_ink_density2, &Selected_Tuning::ink_density2},
    {&RASTER_Driver::m_platen_gap_mode, &Selected_Tuning::platen_gap_mode},
    {&RASTER_Driver::m_roll_tension_mode, &Selected_Tuning::roll_tension_mode},
    {&RASTER_Driver::m_page_drying_time, &Selected_Tuning::page_drying_time},
};

} // namespace

int RASTER_Driver::establish_configuration() {
    if (!m_plotter_definition)
        raise_missing();
    const auto& capabilities = require(m_plotter_definition->get_plotter_capabilities());
    const auto& configuration = require(m_plotter_definition->get_plotter_configuration());
    const auto& media_capabilities = require(capabilities.get_media_capabilities());
    const auto& media = require(configuration.get_media_configuration());

    const auto& size = require(media_capabilities.find_size(media.get_size_name()));
    HT_Smart_Pointer<HT_Media_Name> name = media_capabilities.find_name(size.get_name());
    if (!name)
        name = media_capabilities.get_default_name();
    // This flag decides the unit of the area: set, it is converted from millimetres; clear, its
    // values are taken as pixels unchanged.
    m_scaled_media = require(name).get_property() ? 1 : 0;

    const auto& rcm_capabilities = require(capabilities.get_res_color_mem_capabilities());
    const auto& rcm_configuration = require(configuration.get_res_color_mem_configuration());

    const HT_Printable_Area& area = media.get_printable_area();
    m_printable_area[0] = area.min_x;
    m_printable_area[1] = area.max_x;
    m_printable_area[2] = area.min_y;
    m_printable_area[3] = area.max_y;
    if (m_scaled_media) {
        const Selected_Entry selected = selected_entry(rcm_capabilities, rcm_configuration);
        const HT_Resolution& resolution = require(selected.resolution);
        // Only the horizontal resolution is kept, with its fraction dropped; the vertical one
        // still scales the y limits below.
        m_resolution = to_long(truncated(resolution.get_x()));
        m_printable_area[0] = to_pixels(area.min_x, resolution.get_x());
        m_printable_area[1] = to_pixels(area.max_x, resolution.get_x());
        m_printable_area[2] = to_pixels(area.min_y, resolution.get_y());
        m_printable_area[3] = to_pixels(area.max_y, resolution.get_y());
    } else {
        m_resolution = Unscaled_Resolution;
    }

    // The scaled sizes run from the first to the last pixel inside the area.
    const std::int64_t adjustment = m_scaled_media ? 1 : 0;
    // A scaled area from 0 to 2480.3 gives w = 2480 - 0 - 1 = 2479, so a row of 2480 pixels.
    // Unscaled, the same limits give w = 2480 and a row of 2481.
    const std::int64_t w = nearest(m_printable_area[1]) - nearest(m_printable_area[0]) - adjustment;
    const std::int64_t h = nearest(m_printable_area[3]) - nearest(m_printable_area[2]) - adjustment;
    m_output_row_width = to_long(w + 1);
    m_output_row_count = to_long(h + 1);
    m_origin_x = 0;
    m_origin_y = 0;
    // The window is nine pixels wider than the output row, while its height equals the row count.
    m_window_width = to_long(w + 10);
    m_window_height = to_long(h + 1);

    // Above 400 dots per inch a single pixel would make strokes too thin.
    set_action<HT_Action_Draw_DCI_Dot>(this, m_resolution > Single_Pixel_Dot_Limit
                                                 ? raster_plotter_draw_over400dpi_dci_dot
                                                 : raster_plotter_draw_dci_dot);
    m_current_renderer_options.set_pattern_scale(m_resolution * 0.5);
    m_plotter_options.set_fat_dots_as_squares(false);
    m_current_renderer_options.set_color_system(m_color_system);
    m_current_renderer_options.set_window_size(m_window_width, m_window_height);
    // The top byte of the background colour is always 0xFF, so it is masked off before the test
    // for black.
    if (m_color_system == HT_Res_Color_Mem_Entry::Bitonal)
        m_current_renderer_options.set_bitonal_format((m_back_color & 0xFFFFFF) != 0
                                                          ? Bitonal_Format_Coloured_Background
                                                          : Bitonal_Format_Black_Background);

    // Only exactly 300 selects speed; 600 and the unscaled 100 both take the quality values.
    const bool speed = m_resolution == Speed_Resolution;
    for (const Tuning_Choice& choice : Tuning_Choices) {
        const Tuning_Pair& pair = this->*choice.pair;
        m_selected_tuning.*choice.selected = speed ? pair.speed : pair.quality;
    }
    return 0;
}
