/*
 * Fetches the configured media and the selected resolution entry from a plotter definition, and
 * raises a report when either is absent, so callers can use the result without a null check of
 * their own.
 */
#include "configured_media.h"

#include "module/error_report.h"
#include "selected_entry.h"

namespace {

template <class Part>
HT_Smart_Pointer<Part> required(HT_Smart_Pointer<Part> part, const WCHAR* location) {
    // The caller's location goes into the report, which therefore names the step that needed the
    // part.
    if (!part)
        raise_report<HT_Error>(Raster_Source, Msg_Unexpected_Null, location, Raster_Source.name);
    return part;
}

} // namespace

HT_Smart_Pointer<HT_Media_Configuration> configured_media(const HT_Plotter_Definition* definition,
                                                          const WCHAR* location) {
    // A null definition or configuration becomes an empty pointer here, so every gap in the chain
    // ends in the same report.
    const auto configuration = definition ? definition->get_plotter_configuration()
                                          : HT_Smart_Pointer<HT_Plotter_Configuration>();
    return required(configuration ? configuration->get_media_configuration()
                                  : HT_Smart_Pointer<HT_Media_Configuration>(),
                    location);
}

HT_Smart_Pointer<HT_Res_Color_Mem_Entry> configured_entry(const HT_Plotter_Definition* definition,
                                                          const WCHAR* location) {
    return required(selected_entry(definition).entry, location);
}
