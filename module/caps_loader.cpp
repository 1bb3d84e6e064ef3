#include "caps_loader.h"

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader() = default;

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader(HT_Smart_Pointer<HT_Error_Handler> handler)
    : PM_DRC_Caps_Loader(handler) {}

RASTER_DRC_Caps_Loader::~RASTER_DRC_Caps_Loader() = default;

bool RASTER_DRC_Caps_Loader::Load(HT_Smart_Pointer<HT_Plotter_Definition> definition,
                                  HT_Caps_Loader::Load_Policy policy) {
    if (!PM_DRC_Caps_Loader::Load(definition, policy))
        return false;
    // A loaded definition always carries both parts; one that does not is left as it is rather
    // than dereferenced.
    HT_Smart_Pointer<HT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
    HT_Smart_Pointer<HT_Plotter_IO_Capabilities> io;
    if (capabilities)
        io = capabilities->get_io_capabilities();
    if (io)
        io->set_io_option(5, 4);
    return true;
}
