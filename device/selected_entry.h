// The resolution / colour / memory entry a plot configuration selects, with its resolution
// record. Handles are empty where the definition has no such part or the index leads nowhere.
#pragma once

#include <heidi/plotter_definition.h>
#include <heidi/res_color_mem_capabilities.h>
#include <heidi/res_color_mem_configuration.h>

struct Selected_Entry {
    HT_Smart_Pointer<HT_Res_Color_Mem_Entry> entry;
    HT_Smart_Pointer<HT_Resolution> resolution;
};

Selected_Entry selected_entry(const HT_Res_Color_Mem_Capabilities& capabilities,
                              const HT_Res_Color_Mem_Configuration& configuration);
Selected_Entry selected_entry(const HT_Plotter_Definition* definition);
