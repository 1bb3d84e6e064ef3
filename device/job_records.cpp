/*
 * Turns the configured media, the tuning values and the print mode tables into the job, colour and
 * page records for the render module. fill_job_settings works out the mode row and keeps it in
 * m_mode_row, which fill_page_settings reads again, so the job record has to be filled first. The
 * module path travels as the address of a module-wide buffer, not as a copy.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "configured_media.h"
#include "module/error_report.h"
#include "module_paths.h"
#include "print_mode_tables.h"
#include "raster.h"
#include "render_module.h"
#include "render_records.h"

namespace {

// Added to the print options when both sides of the paper are processed.
constexpr LONG Both_Sides_Option = 4;
constexpr DWORD Density_Unit = 0x100000;
constexpr LONG Tone_Levels = 16;

// An ink density in percent as the module's factor: 1024 leaves the ink as it is.
LONG density_factor(LONG percent) {
    // Clamped before the cast, since converting an out-of-range double to LONG is undefined. 50
    // percent gives 1536, 10 gives 1126 and -100 gives 0.
    const double factor = std::trunc((percent / 100.0 + 1.0) * 1024.0);
    return static_cast<LONG>(std::clamp<double>(factor, std::numeric_limits<LONG>::min(),
                                                std::numeric_limits<LONG>::max()));
}

float extent(float minimum, float maximum) {
    // Both ends count: 0 to 99 is an extent of 100.
    return static_cast<float>(double{maximum} - minimum + 1.0);
}

} // namespace

void RASTER_Driver::fill_job_settings(Job_Settings* record) {
    const auto media = configured_media(m_plotter_definition, Raster_Locations::End_Picture);
    const HT_Printable_Area& area = media->get_printable_area();
    const LONG flag = resolution_flag(*this);
    driver_folder_path(Render_Module_Path, Render_Module_File);

    // Paper kind 3 at 600 dots per inch gives row 1 + 2 * 3 = 7.
    m_mode_row = flag + 2 * print_paper_kind(*this);
    const Print_Mode_Row& mode = print_mode_row(print_mode_kind(*this), m_mode_row);

    // The caller's two values are carried across the reset, which clears every other field.
    const DWORD color_adjust_settings = record->color_adjust_settings;
    const DWORD job_identity = record->job_identity;
    *record = Job_Settings{};
    record->color_adjust_settings = color_adjust_settings;
    record->job_identity = job_identity;

    record->header = 9;
    record->mode_column1 = mode[Mode_Column1];
    record->color_mode = mode[Color_Mode_Column];
    record->horizontal_resolution = mode[Horizontal_Resolution_Column];
    record->vertical_resolution = mode[Vertical_Resolution_Column];
    record->mode_column6 = mode[Mode_Column6];
    record->mode_column7 = mode[Mode_Column7];
    // Must follow the reset: without a matching size entry this call writes nothing, and the paper
    // fields stay zero.
    fill_paper_geometry(flag, extent(area.min_x, area.max_x), extent(area.min_y, area.max_y),
                        media->get_size_flag() ? 1 : 0, record);
    record->media_code = mode[Media_Code_Column];
    record->print_options = mode[Print_Options_Column] |
                            (m_selected_tuning.both_side_process != 0 ? Both_Sides_Option : 0);
    record->ink_mask = 0xFFFF;
    record->mode_column3 = mode[Mode_Column3];
    record->render_module_path = record_address(Render_Module_Path);
}

void RASTER_Driver::fill_color_adjust(Color_Adjust_Settings* record) {
    *record = Color_Adjust_Settings{};
    record->header = 8;
    record->density_unit = Density_Unit;
    const LONG density = density_factor(m_selected_tuning.ink_density);
    // Monochrome uses slot 0 alone; in colour the same density moves to slot 3 and slots 0 to 2
    // take the colour inks' value.
    if (m_color_output == 0) {
        record->ink_density[0] = density;
        return;
    }
    const LONG colour_density =
        density_split(*this) ? density : density_factor(m_selected_tuning.ink_density2);
    std::fill_n(record->ink_density, 3, colour_density);
    record->ink_density[3] = density;
}

void RASTER_Driver::fill_page_settings(Page_Settings* record) {
    const bool color = m_color_output != 0;
    LONG correction = color_correct_code(color, m_color_correct_mode);
    // A fixed code replaces the selected mode's only where the row holds 1: colour row 2 forces
    // 14, while row 0 holds 2 and leaves the choice alone. Colour jobs with m_cartrige_opt set
    // skip this.
    if (!color || m_cartrige_opt == 0) {
        const Print_Mode_Row& mode = print_mode_row(color ? Mk_Color : Mk_Monochrome, m_mode_row);
        if (mode[Fixed_Correction_Column] == 1)
            correction = mode[Correction_Code_Column];
    }
    *record = Page_Settings{};
    record->header = 3;
    record->color_correction = correction;
    record->tone_levels = Tone_Levels;
    record->gamma = gamma_code(m_selected_tuning.gamma_mode);
    if (m_printer_info_valid == 1)
        record->printer_info = record_address(m_printer_info);
}
