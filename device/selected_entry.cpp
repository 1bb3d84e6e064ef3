/*
 * Finds the entry a configuration selects and follows its index to the resolution record. The
 * overload for a whole definition checks each part on the way, then hands over to the one that
 * does the lookup.
 */
#include "selected_entry.h"

Selected_Entry selected_entry(const HT_Res_Color_Mem_Capabilities& capabilities,
                              const HT_Res_Color_Mem_Configuration& configuration) {
    Selected_Entry selected;
    selected.entry = capabilities.get_entry(configuration.get_selected_entry());
    // Without an entry there is no resolution index to follow, so both handles stay empty.
    if (selected.entry)
        selected.resolution = capabilities.get_resolution(selected.entry->get_resolution_index());
    return selected;
}

Selected_Entry selected_entry(const HT_Plotter_Definition* definition) {
    if (!definition)
        return {};
    // These local handles hold the parts for the rest of the function, including the final lookup.
    const auto plotter_capabilities = definition->get_plotter_capabilities();
    const auto plotter_configuration = definition->get_plotter_configuration();
    const auto capabilities = plotter_capabilities
                                  ? plotter_capabilities->get_res_color_mem_capabilities()
                                  : HT_Smart_Pointer<HT_Res_Color_Mem_Capabilities>();
    const auto configuration = plotter_configuration
                                   ? plotter_configuration->get_res_color_mem_configuration()
                                   : HT_Smart_Pointer<HT_Res_Color_Mem_Configuration>();
    if (!capabilities || !configuration)
        return {};
    return selected_entry(*capabilities, *configuration);
}
