/*
 * Turns a loaded plug-in into a filled plotter definition. The capability file is checked first,
 * then the plug-in's factory makes the definition and a caps loader, and the loader reads the file
 * into the definition. Last, the host reads its own notes from the same path, so both views come
 * from one file.
 */
#include "cli/plugin_definition.h"

#include <heidi/caps_loader.h>
#include <heidi/drc_caps_loader.h>

#include <stdexcept>

#include <win/kernel32.h>
#include <win/text_conversion.h>

#include "cli/plugin_loader.h"
#include "input/regular_file.h"

namespace {

std::string load_failure(const HT_Caps_Loader& loader) {
    std::string reason = "the caps loader could not load the capability file";
    const auto* standard = dynamic_cast<const PM_DRC_Caps_Loader*>(&loader);
    // Only a PM_DRC_Caps_Loader is asked for its last error. With another loader, or with no error
    // or no detail kept, the general sentence stands alone.
    if (const HT_Error* report = standard ? standard->get_last_error() : nullptr)
        if (report->detail())
            reason += ": " + win_text::utf16_to_utf8(report->detail());
    return reason;
}

} // namespace

std::string capability_file_of(const Loaded_Plugin& plugin) {
    return Platform_Posix_Path(
        PM_Capability_File_Of(win_text::utf8_to_utf16(plugin.path())).c_str());
}

Plugin_Definition load_plugin_definition(const Loaded_Plugin& plugin) {
    require_regular_file(capability_file_of(plugin), "the plug-in's capability file");
    Plugin_Definition loaded;
    // The handler comes first because both factory calls below take it.
    loaded.handler = HT_Smart_Pointer<HT_Error_Handler>(new HT_Error_Handler);
    loaded.factory = plugin.create_class_factory();
    loaded.definition = HT_Smart_Pointer<HT_Plotter_Definition>(
        loaded.factory->HD_Create_Plotter_Definition(loaded.handler));
    std::unique_ptr<HT_Caps_Loader> loader(loaded.factory->HD_Create_Caps_Loader(loaded.handler));
    if (!loaded.definition || !loader)
        throw std::runtime_error("the plug-in created no definition or no caps loader");
    if (!loader->Load(loaded.definition, HT_Caps_Loader::Replace))
        throw std::runtime_error(load_failure(*loader));
    loaded.notes = read_capability_notes(capability_file_of(plugin));
    return loaded;
}
