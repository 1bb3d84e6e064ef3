// The parts of a plot configuration that the print path reads. A definition without them is
// reported as an unexpected empty part, from the named operation.
#pragma once

#include <heidi/media_configuration.h>
#include <heidi/plotter_definition.h>
#include <heidi/res_color_mem_entry.h>
#include <heidi/smart_pointer.h>

HT_Smart_Pointer<HT_Media_Configuration> configured_media(const HT_Plotter_Definition* definition,
                                                          const WCHAR* location);
HT_Smart_Pointer<HT_Res_Color_Mem_Entry> configured_entry(const HT_Plotter_Definition* definition,
                                                          const WCHAR* location);
