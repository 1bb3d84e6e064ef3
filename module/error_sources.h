// The driver's sources as its error reports name them: each source's revision stamp, and the
// location names its reports use. A location is either a qualified operation name or the source
// name itself (the detail then names what was found empty).
#pragma once

#include <windows.h>

struct Error_Source {
    const WCHAR* name;
    const WCHAR* stamp;
};

inline constexpr Error_Source Raster_Source{u"raster", u"$Workfile: raster $ $Revision: 37 $"};
inline constexpr Error_Source Rasterdraw_Source{u"rasterdraw",
                                                u"$Workfile: rasterdraw $ $Revision: 33 $"};
inline constexpr Error_Source Rasterplcaps_Source{u"rasterplcaps",
                                                  u"$Workfile: rasterplcaps $ $Revision: 5 $"};
inline constexpr Error_Source Rasterplcfg_Source{u"rasterplcfg",
                                                 u"$Workfile: rasterplcfg $ $Revision: 5 $"};
inline constexpr Error_Source Rasterpldef_Source{u"rasterpldef",
                                                 u"$Workfile: rasterpldef $ $Revision: 24 $"};

namespace Raster_Locations {
inline constexpr WCHAR Spd_Initialize_Palette[] = u"RASTER_Driver::spd_initialize_palette";
inline constexpr WCHAR Get_Plotter_Definition[] = u"RASTER_Driver::get_plotter_definition";
inline constexpr WCHAR Set_Error_Handler[] = u"RASTER_Driver::set_error_handler";
inline constexpr WCHAR Establish_Configuration[] = u"RASTER_Driver::establish_configuration";
inline constexpr WCHAR Begin_Picture[] = u"RASTER_Driver::begin_picture";
inline constexpr WCHAR End_Picture[] = u"RASTER_Driver::end_picture";
inline constexpr WCHAR Draw_Dci_Dot[] = u"raster_plotter_draw_dci_dot";
} // namespace Raster_Locations

namespace Rasterdraw_Locations {
inline constexpr WCHAR Draw_Dci_Dot[] = u"raster_plotter_draw_dci_dot";
inline constexpr WCHAR Draw_Over400dpi_Dci_Dot[] = u"raster_plotter_draw_over400dpi_dci_dot";
inline constexpr WCHAR Draw_Rgb32_Image[] = u"raster_plotter_draw_rgb32_image";
inline constexpr WCHAR Draw_Index8_Image[] = u"raster_plotter_draw_index8_image";
inline constexpr WCHAR Draw_Dci_Ism_Image[] = u"raster_plotter_draw_dci_ism_image";
inline constexpr WCHAR Clear_Drawing_Buffer[] = u"raster_plotter_clear_drawing_buffer";
} // namespace Rasterdraw_Locations

namespace Rasterplcaps_Locations {
inline constexpr WCHAR Constructor[] =
    u"HT_RASTER_Plotter_Capabilities::HT_RASTER_Plotter_Capabilities";
} // namespace Rasterplcaps_Locations

namespace Rasterplcfg_Locations {
inline constexpr WCHAR Constructor[] =
    u"HT_RASTER_Plotter_Configuration::HT_RASTER_Plotter_Configuration";
} // namespace Rasterplcfg_Locations

namespace Rasterpldef_Locations {
inline constexpr WCHAR Init_Meta_Caps[] = u"HT_RASTER_Plotter_Definition::initMetaCaps";
} // namespace Rasterpldef_Locations
