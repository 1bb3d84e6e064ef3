/*
 * Completes one set of renderer options from another: values already present win and only empty
 * ones are taken over, so with several sources the first to supply a value decides.
 */
#include <heidi/renderer_options.h>

namespace {

template <class T> void fill(std::optional<T>& mine, const std::optional<T>& theirs) {
    if (!mine)
        mine = theirs;
}

} // namespace

void HT_Renderer_Options::fill_from(const HT_Renderer_Options& other) {
    fill(m_buffer_depth, other.m_buffer_depth);
    fill(m_pixel_aspect, other.m_pixel_aspect);
    fill(m_window_origin, other.m_window_origin);
    fill(m_window_size, other.m_window_size);
    fill(m_color_system, other.m_color_system);
    fill(m_bitonal_format, other.m_bitonal_format);
    fill(m_palette, other.m_palette);
    fill(m_pattern_scale, other.m_pattern_scale);
}
