#include "dot_value.h"

#include <heidi/res_color_mem_entry.h>

#include <algorithm>

#include "module/error_report.h"
#include "true_color.h"

namespace {

// On a light background only black prints; on a black one everything but black does.
bool bitonal_bit(DWORD back_color, DWORD color) {
    const bool black = (color & Page_Colour_Bits) == 0;
    const bool black_background = (back_color & Page_Colour_Bits) == 0;
    return black_background ? !black : black;
}

} // namespace

std::uint32_t dot_value(const RASTER_Driver& raster, const HT_Rendition& rendition,
                        const DWORD* color, const WCHAR* location) {
    switch (raster.m_color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color:
        return color ? *color & 0xFF : rendition.get_color_index();
    case HT_Res_Color_Mem_Entry::True_Color:
        return page_pixel_of(color ? *color : rendition.get_color());
    case HT_Res_Color_Mem_Entry::Bitonal:
        return bitonal_bit(raster.m_back_color, color ? *color : rendition.get_color()) ? 1 : 0;
    default:
        raise_report_with_text<HT_Severe_Error>(Rasterdraw_Source, Msg_Device_Initialization,
                                                location, Msg_Invalid_Color_System);
    }
}

void write_dot(RASTER_Driver& raster, std::int64_t column, std::int64_t row, std::uint32_t value) {
    Raster_Buffer& page = raster.m_raster;
    switch (raster.m_color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color:
        page.write_index(column, row, static_cast<std::uint8_t>(value));
        break;
    case HT_Res_Color_Mem_Entry::True_Color:
        page.write_pixel(column, row, value);
        break;
    default:
        page.write_bit(column, row, value != 0);
        break;
    }
}
