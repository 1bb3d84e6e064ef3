// The parts of a plot configuration that the print path reads. A definition without them is
// reported as an unexpected empty part, from the named operation.
#pragma once

#include <heidi/media_configuration.h>
#include <heidi/plotter_definition.h>
#include <heidi/res_color_mem_entry.h>
#include <heidi/smart_pointer.h>

#include <optional>
#include <string_view>

HT_Smart_Pointer<HT_Media_Configuration> configured_media(const HT_Plotter_Definition* definition,
                                                          const WCHAR* location);
HT_Smart_Pointer<HT_Res_Color_Mem_Entry> configured_entry(const HT_Plotter_Definition* definition,
                                                          const WCHAR* location);

// The paper source a configured source name stands for, and its printer code: source 0 with
// code 0 when the name is none of the sources.
struct Configured_Source {
    LONG source = 0;
    LONG code = 0;
};
Configured_Source configured_source(std::u16string_view name);

// The entry that a configured size name selects in the size list of the device variant and paper
// source (the last entry it begins with); none when there is no such list or no entry matches.
std::optional<int> listed_media_size(LONG device_id, LONG paper_source,
                                     std::u16string_view size_name);
