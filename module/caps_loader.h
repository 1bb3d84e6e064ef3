// The driver's caps loader: the host's loader of capability files, followed by the driver's own
// setting of the plotter I/O capabilities.
#pragma once

#include <heidi/drc_caps_loader.h>

#include "export.h"

class RASTER_DRC_Caps_Loader : public PM_DRC_Caps_Loader {
public:
    HDI_EXPORT RASTER_DRC_Caps_Loader();
    HDI_EXPORT explicit RASTER_DRC_Caps_Loader(HT_Smart_Pointer<HT_Error_Handler> handler);
    ~RASTER_DRC_Caps_Loader() override;

    HDI_EXPORT bool Load(HT_Smart_Pointer<HT_Plotter_Definition> definition,
                         HT_Caps_Loader::Load_Policy policy) override;
};
