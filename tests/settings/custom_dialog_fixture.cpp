/*
 * Runs the custom properties dialog on a definition built for the test and reads back what it
 * left. configure must come first, because run and held use the definition it makes. run queues
 * the user's events and then opens the dialog; afterwards dialog, control and entries look up the
 * closed dialog in the headless back end's record, while held reads the plot configuration itself.
 */
#include "custom_dialog_fixture.h"

#include "definition/rasterpldef.h"
#include "settings/dialog_state.h"

#include <heidi/class_factory.h>
#include <heidi/hcreg.h>
#include <win/ui_script.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr const char16_t* Tuning_Names[] = {
    u"GammaMode",   u"BothSideProcess", u"RollTensionMode", u"FeedOffset",  u"InkDensity",
    u"InkDensity2", u"PageDryingTime",  u"PaperThick",      u"VacuumIndex", u"PlatenGapMode",
};

constexpr const char16_t* Flag_Keys[] = {
    u"RASTER_ChangeColor",   u"RASTER_Draw2Black",    u"RASTER_ConvertColor1",
    u"RASTER_ConvertColor2", u"RASTER_ConvertColor3",
};

constexpr const char16_t* Long_Keys[] = {
    u"RASTER_RGB_Compare1_IndexColor",
    u"RASTER_RGB_Compare2_IndexColor",
    u"RASTER_RGB_Compare3_IndexColor",
    u"RASTER_RGB_Swap1_IndexColor",
    u"RASTER_RGB_Swap2_IndexColor",
    u"RASTER_RGB_Swap3_IndexColor",
    u"Device_ID",
    u"CartrigeOpt",
    u"Color4Mode",
    u"ColorCorrectMode",
    u"PaperKindMode_mk_color",
    u"PaperKindMode_mk_mono",
    u"PaperKindMode_pk_color",
    u"PaperKindMode_pk_mono",
};

// Gives 39 items, all zero: 5 booleans, 14 longs, and 10 tuning names in two modes each.
// "GammaMode", for example, becomes GammaMode_Speed and GammaMode_Quality.
std::vector<Item> standard_items() {
    std::vector<Item> items;
    for (const char16_t* key : Flag_Keys)
        items.push_back({key, 0, true});
    for (const char16_t* key : Long_Keys)
        items.push_back({key, 0});
    for (const char16_t* name : Tuning_Names) {
        for (const char16_t* mode : {u"_Speed", u"_Quality"})
            items.push_back({std::u16string(name) + mode, 0});
    }
    return items;
}

} // namespace

void Custom_Dialog_Test::SetUp() {
    Settings_Folder_Test::SetUp();
    // The saved flag and the help requests are global, so a value left by an earlier test would
    // otherwise show up in this one.
    Settings_Saved = false;
    Host_Clear_Help_Requests();
}

void Custom_Dialog_Test::TearDown() {
    // The definition is released while the settings folder of the base class is still set up; the
    // base is torn down last.
    definition.reset();
    Host_Clear_Help_Requests();
    Settings_Folder_Test::TearDown();
}

void Custom_Dialog_Test::configure(const Dialog_Setup& setup) {
    // The driver's own definition class is used here, since its CustomConfigure is what run calls.
    // A second configure replaces the whole definition.
    definition = HT_Smart_Pointer<HT_Plotter_Definition>(
        new HT_RASTER_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler>()));
    HT_Std_Plotter_Class_Factory factory;
    auto* capabilities = factory.HD_Create_Plotter_Capabilities(u"", u"", u"");
    auto* configuration = factory.HD_Create_Plotter_Configuration(u"", u"", u"");
    const auto rcm = capabilities->get_res_color_mem_capabilities();
    // The same value serves both directions: 300 is used by the tests for the speed mode, 600 for
    // the quality mode.
    rcm->add_resolution(HT_Resolution(setup.dpi_x, setup.dpi_x));
    HT_Res_Color_Mem_Entry entry;
    entry.set_color_count(setup.colours);
    rcm->add_entry(entry);
    configuration->get_res_color_mem_configuration()->set_selected_entry(0);

    std::vector<Item> items = standard_items();
    for (const Item& given : setup.items) {
        auto same = std::find_if(items.begin(), items.end(),
                                 [&](const Item& item) { return item.key == given.key; });
        if (same == items.end())
            items.push_back(given);
        else
            *same = given;
    }
    auto listed = [](const std::vector<std::u16string>& keys, const std::u16string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // The two lists are checked independently: an item named only in `missing` is still offered as
    // a capability, and one named only in `without_capability` still has its value in the
    // configuration.
    for (const Item& item : items) {
        if (!listed(setup.without_capability, item.key))
            capabilities->get_custom_capabilities()->add_item(item.key.c_str(), data_of(item));
        if (!listed(setup.missing, item.key))
            configuration->get_custom_configuration()->add_item(item.key.c_str(), data_of(item));
    }
    definition->set_plotter_capabilities(capabilities);
    definition->set_plotter_configuration(configuration);
}

bool Custom_Dialog_Test::run(const std::string& script) {
    // The events are queued before the call, because CustomConfigure returns only once the dialog
    // has closed.
    Platform_Script().push(Platform_Parse_UI_Script(script));
    return definition->CustomConfigure(nullptr);
}

std::optional<LONG> Custom_Dialog_Test::held(const std::u16string& key) const {
    const auto item =
        definition->get_plotter_configuration()->get_custom_configuration()->find_item(key.c_str());
    if (!item)
        return std::nullopt;
    const auto data = item->get_data();
    if (const auto* flag = dynamic_cast<const HT_Std_Boolean_Custom_Data*>(data.get()))
        return flag->get_value() ? 1 : 0;
    return dynamic_cast<const HT_Std_Long_Custom_Data&>(*data).get_value();
}

const Platform_Window& Custom_Dialog_Test::dialog() const {
    const auto& windows = Platform_Headless().windows();
    // Searched from the end, so that with several dialogs on record the latest one is found. The
    // class check keeps out other windows with the same template number.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (it->template_id == 101 && it->class_name == WC_DIALOG)
            return *it;
    }
    throw std::runtime_error("no custom properties dialog was shown");
}

const Platform_Window& Custom_Dialog_Test::control(int id) const {
    const HWND parent = dialog().handle;
    // Only children of the latest dialog are searched, as control ids repeat from one dialog to
    // the next.
    for (const Platform_Window* child : Platform_Headless().children(parent)) {
        if (child->id == id)
            return *child;
    }
    throw std::runtime_error("the dialog has no control " + std::to_string(id));
}

std::vector<std::u16string> Custom_Dialog_Test::entries(int id) const {
    std::vector<std::u16string> texts;
    for (const Platform_List_Item& item : control(id).items)
        texts.push_back(item.text);
    return texts;
}
