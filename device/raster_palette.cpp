/*
 * Prepares the colour side of a picture: it looks up the colour system of the selected entry,
 * rebuilds the palette for it and installs the matching image drawing action. Indexed colour uses
 * the background, a colour cube and a grey ramp; bitonal leaves out the cube; true colour needs no
 * palette. The colour system stored here is the one establish_configuration reads.
 */
#include <heidi/color_cube.h>

#include <algorithm>

#include "band_color_table.h"
#include "draw/rasterdraw.h"
#include "module/error_report.h"
#include "module_state.h"
#include "raster.h"
#include "selected_entry.h"

namespace {

constexpr int First_Cube_Entry = 1;
constexpr int Cube_Levels = 6;
constexpr int First_Grey_Entry = 217;
constexpr int Grey_Step = 7;
constexpr int Grey_Limit = 273;

DWORD opaque(int red, int green, int blue) {
    return 0xFF000000u | static_cast<DWORD>(red) << 16 | static_cast<DWORD>(green) << 8 |
           static_cast<DWORD>(blue);
}

// The device keeps its background colour red first (0x00BBGGRR); the palette blue first.
DWORD background_entry(DWORD back_color) {
    // Pure red is 0xFF0000FF in the device's order and becomes 0xFFFF0000 in the palette's.
    return opaque(back_color & 0xFF, (back_color >> 8) & 0xFF, (back_color >> 16) & 0xFF);
}

// Entries 217 to 255: grey levels in steps of 7, the last ones held at white.
void write_grey_ramp(HT_Palette& palette) {
    // The loop runs for i = 0 to 38. Step 36 gives 252, while 37 and 38 would give 259 and 266 and
    // are held at 255.
    for (int i = 0; Grey_Step * i < Grey_Limit; ++i) {
        const int level = std::min(Grey_Step * i, 255);
        palette.set_entry(First_Grey_Entry + i, opaque(level, level, level));
    }
}

void install_color_cube(HT_Palette& palette) {
    // Six levels per channel make 216 colours, which fit entries 1 to 216, between the background
    // and the first grey.
    const HT_Color_Cube cube(HT_Int_RGB(Cube_Levels, Cube_Levels, Cube_Levels), 1.0f,
                             First_Cube_Entry);
    if (!cube.validate() || !palette.install(cube))
        raise_report_with_text<HT_Severe_Error>(Raster_Source, Msg_Device_Initialization,
                                                Raster_Locations::Spd_Initialize_Palette,
                                                Msg_Palette_Install);
}

} // namespace

void RASTER_Driver::spd_initialize_palette() {
    const Selected_Entry selected = selected_entry(m_plotter_definition);
    // A configuration that selects no entry has no colour system the page image could take.
    m_color_system = selected.entry ? selected.entry->get_color_system() : -1;
    m_current_renderer_options.set_color_system(m_color_system);
    // Starting from a new palette keeps entries of an earlier colour system from surviving.
    m_palette = HT_Palette();
    switch (m_color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color:
        m_palette.set_entry(0, background_entry(m_back_color));
        install_color_cube(m_palette);
        write_grey_ramp(m_palette);
        fill_band_color_table(m_palette, false);
        // The renderer gets the palette only after its entries are written.
        m_current_renderer_options.set_palette(m_palette);
        set_action<HT_Action_Draw_DCI_Index8_Image>(this, raster_plotter_draw_index8_image);
        break;
    case HT_Res_Color_Mem_Entry::True_Color:
        set_action<HT_Action_Draw_DCI_RGB32_Image>(this, raster_plotter_draw_rgb32_image);
        break;
    case HT_Res_Color_Mem_Entry::Bitonal:
        m_palette.set_entry(0, background_entry(m_back_color));
        write_grey_ramp(m_palette);
        m_current_renderer_options.set_palette(m_palette);
        set_action<HT_Action_Draw_DCI_Bitonal_Image>(this, raster_plotter_draw_bitonal_image);
        break;
    default:
        raise_report_with_text<HT_Severe_Error>(Raster_Source, Msg_Device_Initialization,
                                                Raster_Locations::Draw_Dci_Dot,
                                                Msg_Invalid_Color_System);
    }
}
