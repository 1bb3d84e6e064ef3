/*
 * Builds a plotter definition from the capability file of one language folder, and reads the notes
 * of that same file. Both public functions take their path from one helper, so for the same
 * language the definition and the notes describe the same file.
 */
#include "support/drc_definition.h"

#include <heidi/class_factory.h>
#include <heidi/drc_caps_loader.h>
#include <heidi/pm.h>

#include <filesystem>
#include <memory>

#include <win/text_conversion.h>

namespace {

std::filesystem::path drc_file(const std::string& language) {
    return std::filesystem::path(ORVAN_RESOURCES_DIR) / language / "ORVAN_LW80R62K.DRC";
}

} // namespace

Capability_Notes drc_notes(const std::string& language) {
    return read_capability_notes(drc_file(language).string());
}

HT_Smart_Pointer<HT_Plotter_Definition> make_drc_definition(const std::string& language) {
    const std::filesystem::path file = drc_file(language);
    const std::u16string path = win_text::utf8_to_utf16(file.string());
    HT_Smart_Pointer<HT_Error_Handler> handler(new HT_Error_Handler);
    PM_Object properties(handler);
    properties.load(path.c_str(), PM_File_Type_DRC, u"\\");

    HT_Std_Plotter_Class_Factory factory;
    auto* definition = new HT_Std_Plotter_Definition(handler);
    // The handle takes the definition before the remaining calls, so it is not left without an
    // owner if one of them throws. The raw pointer stays in use for the setters.
    HT_Smart_Pointer<HT_Plotter_Definition> handle(definition);
    auto* capabilities = factory.HD_Create_Plotter_Capabilities(u"", u"", u"");
    definition->set_plotter_capabilities(capabilities);
    definition->set_plotter_configuration(factory.HD_Create_Plotter_Configuration(u"", u"", u""));
    // The plug-in's definitions describe a model, which a configuration may name.
    auto* meta = factory.HD_Create_Meta_Capabilities();
    const std::unique_ptr<HT_Model> model(factory.HD_Create_Model());
    meta->attach_model(model.get());
    definition->set_meta_capabilities(meta);
    // The name looked up is the one the file was loaded under above, so the two must stay the
    // same.
    PM_Read_Capabilities(*properties.find(u"\\"), path, *capabilities, HT_Caps_Loader::Replace);
    return handle;
}
