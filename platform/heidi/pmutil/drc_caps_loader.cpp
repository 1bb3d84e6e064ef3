/*
 * Loads plotter capabilities from a file whose path is derived from the driver path in the
 * definition's meta capabilities. Load parses the file and fills separate parts inside a try
 * block, then applies them after it. An HT_Error on the way becomes a false result, with a copy of
 * the error kept in m_last_error.
 */
#include <heidi/drc_caps_loader.h>

#include "capability_parts.h"

#include <heidi/hcreg.h>
#include <heidi/pm.h>
#include <heidi/pm_error.h>

namespace {

// The definition's driver path; raises when there is none.
std::u16string driver_path_of(const HT_Plotter_Definition* definition) {
    HT_Smart_Pointer<HT_Meta_Capabilities> meta;
    if (definition)
        meta = definition->get_meta_capabilities();
    if (!meta || meta->get_driver_path().is_empty())
        PM_Raise(PM_Msg_Bad_Request, PM_Caps_Load_Location, u"the definition names no driver");
    return meta->get_driver_path().text();
}

} // namespace

PM_DRC_Caps_Loader::PM_DRC_Caps_Loader() = default;

PM_DRC_Caps_Loader::PM_DRC_Caps_Loader(HT_Smart_Pointer<HT_Error_Handler> handler)
    : m_error_handler(std::move(handler)) {}

PM_DRC_Caps_Loader::~PM_DRC_Caps_Loader() = default;

bool PM_DRC_Caps_Loader::Load(HT_Smart_Pointer<HT_Plotter_Definition> definition,
                              Load_Policy policy) {
    // Cleared first, so that a successful load leaves no error from an earlier one.
    m_last_error.reset();
    HT_Smart_Pointer<HT_Plotter_Capabilities> capabilities;
    // Declared outside the try block because the parts are applied after it.
    Capability_Parts parts;
    try {
        // This has to come first: driver_path_of raises on a null definition, which the next
        // statement dereferences.
        std::u16string file = PM_Capability_File_Of(driver_path_of(definition.get()));
        capabilities = definition->get_plotter_capabilities();
        if (!capabilities)
            PM_Raise(PM_Msg_Bad_Request, PM_Caps_Load_Location,
                     u"the definition has no plotter capabilities");
        PM_Object pm(m_error_handler);
        pm.load(file.c_str(), PM_File_Type_DRC, u"\\");
        parts = read_capability_parts(*pm.find(u"\\"), file, *capabilities, policy);
    } catch (const HT_Error& error) {
        m_last_error = std::make_unique<HT_Error>(error);
        return false;
    }
    apply_capability_parts(parts, *capabilities);
    return true;
}

// Puts a language folder between the directory and the file name and changes the extension: if
// GetLanguage() gives "en", "C:\drv\plot.hdi" becomes "C:\drv\en\plot.DRC" and a bare "plot.hdi"
// becomes "en\plot.DRC".
std::u16string PM_Capability_File_Of(std::u16string_view driver_path) {
    std::size_t cut = driver_path.find_last_of(u"\\/");
    std::size_t name_start = cut == driver_path.npos ? 0 : cut + 1;
    std::u16string_view name = driver_path.substr(name_start);
    // The dot is sought in the name alone, so one in a directory does not count. Without a dot
    // rfind gives npos, and substr keeps the whole name.
    name = name.substr(0, name.rfind(u'.'));
    std::u16string file(driver_path.substr(0, name_start));
    file += GetLanguage();
    file += u"\\";
    file += name;
    file += u".DRC";
    return file;
}
