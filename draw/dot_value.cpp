/*
 * Stores a dot's value in the page format of the device's colour system, and raises the shared
 * error for an unsupported one.
 */
#include "dot_value.h"

#include "module/error_report.h"

void raise_invalid_color_system(const WCHAR* location) {
    raise_report_with_text<HT_Severe_Error>(Rasterdraw_Source, Msg_Device_Initialization, location,
                                            Msg_Invalid_Color_System);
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
    // Bitonal lands here, and nothing is raised for other systems; dot_value rejects those when it
    // makes the value.
    default:
        page.write_bit(column, row, value != 0);
        break;
    }
}
