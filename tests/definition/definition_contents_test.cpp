// What the plot configuration system learns from a complete definition.
#include <gtest/gtest.h>

#include <filesystem>

#include "definition/driver_module_info.h"
#include "definition/rasterplcaps.h"
#include "definition/rasterplcfg.h"
#include "definition/rasterpldef.h"
#include "module/caps_loader.h"
#include "test_case_name.h"

namespace {

HT_Smart_Pointer<HT_Error_Handler> handler() {
    return HT_Smart_Pointer<HT_Error_Handler>(new HT_Error_Handler);
}

// Widens the path byte by byte, which gives the right UTF-16 text only for ASCII paths.
std::u16string executable_path() {
    const std::string path = std::filesystem::read_symlink("/proc/self/exe").string();
    return std::u16string(path.begin(), path.end());
}

TEST(Definition_Contents, MetaCapabilitiesOfTheBuild) {
    // Set before the definition is built, so that the operating system text below is predictable:
    // platform 2 (VER_PLATFORM_WIN32_NT), then major 6 and minor 1 give "2,6,1". The build number
    // 7601 does not appear in it.
    Platform_Set_System_Version(6, 1, 7601, VER_PLATFORM_WIN32_NT);
    HT_RASTER_Plotter_Definition definition(handler());
    HT_Smart_Pointer<HT_Meta_Capabilities> meta = definition.get_meta_capabilities();
    // An assertion rather than an expectation, because the lines below go through the handle.
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->get_driver_version().text(), u"1.00");
    EXPECT_EQ(meta->get_description().text(), u" - par ORVAN");
    EXPECT_EQ(meta->get_driver_path().text(), executable_path());
    HT_Smart_Pointer<HT_Model> model = meta->get_model();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->get_driver_locale().text(), u"4B00409");
    EXPECT_EQ(model->get_operating_system().text(), u"2,6,1");
    EXPECT_EQ(model->get_output_flags(), 1);
    const std::vector<HT_Model::Capability> pairs{{5, 3}, {5, 4}, {5, 7}, {5, 8}};
    // Vectors compare element by element, so the order of the pairs counts as well as their
    // values.
    EXPECT_EQ(model->get_capabilities(), pairs);
    EXPECT_TRUE(definition.get_shoebox());
    EXPECT_EQ(definition.get_shoebox()->get_autocad_shoebox()->get_path().text(), u"c:\\");
}

TEST(Definition_Contents, HelpFileAndCustomDialog) {
    HT_RASTER_Plotter_Definition definition(handler());
    HT_String file, topic;
    EXPECT_TRUE(definition.get_driver_hints_helpfile(file, topic));
    EXPECT_EQ(file.text(), u"drv_orvan_LW80R62K_fr.chm");
    EXPECT_EQ(topic.text(), u"html/menu01");
    EXPECT_TRUE(definition.Custom_Config_UI_Available());
}

// Neither object is given a loader or a definition, so each container has to come from the default
// constructor alone.
TEST(Definition_Contents, ContainersAreCompleteFromConstruction) {
    HT_RASTER_Plotter_Capabilities caps;
    EXPECT_TRUE(caps.get_media_capabilities() && caps.get_io_capabilities() &&
                caps.get_phys_pen_capabilities() && caps.get_raster_capabilities() &&
                caps.get_linetype_capabilities() && caps.get_res_color_mem_capabilities() &&
                caps.get_init_term_capabilities() && caps.get_custom_capabilities());
    HT_RASTER_Plotter_Configuration cfg;
    EXPECT_TRUE(cfg.get_media_configuration() && cfg.get_io_configuration() &&
                cfg.get_res_color_mem_configuration() && cfg.get_init_term_configuration() &&
                cfg.get_phys_pen_configuration() && cfg.get_custom_configuration());
}

// The palette answer for the first entry of each colour system in the driver's capability file.
class True_Device_Colors : public testing::TestWithParam<LONG> {};

// Selects the first entry of the wanted colour system, then asks for the device colours with a
// marker in palette entry 0. For system 2 the call must return true and turn 0xFF112233 into
// 0xFF000000; for 0 and 1 it must return false and leave the marker as it was.
TEST_P(True_Device_Colors, OnlyBitonalHasABlackEntry) {
    const LONG system = GetParam();
    HT_Smart_Pointer<HT_Plotter_Definition> definition(new HT_RASTER_Plotter_Definition(handler()));
    RASTER_DRC_Caps_Loader loader(handler());
    ASSERT_TRUE(loader.Load(definition, HT_Caps_Loader::Replace));
    auto entries = definition->get_plotter_capabilities()->get_res_color_mem_capabilities();
    int index = -1;
    // The index < 0 condition ends the search at the first match, so later entries of the same
    // system are not considered.
    for (int i = 0; i < entries->get_entry_count() && index < 0; ++i)
        if (entries->get_entry(i)->get_color_system() == system)
            index = i;
    // Without a match index is still -1, which must not be passed on as the selected entry.
    ASSERT_GE(index, 0) << "no entry of colour system " << system;
    definition->get_plotter_configuration()->get_res_color_mem_configuration()->set_selected_entry(
        index);

    HT_Smart_Pointer<HT_Palette> palette(new HT_Palette);
    // The marker is not black, so an untouched entry can be told from one set to black.
    palette->set_entry(0, 0xFF112233u);
    const bool answered = definition->get_true_device_colors(palette);
    EXPECT_EQ(answered, system == 2);
    EXPECT_EQ(palette->get_entry(0), system == 2 ? 0xFF000000u : 0xFF112233u);
}

INSTANTIATE_TEST_SUITE_P(Systems, True_Device_Colors, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<LONG>& info) {
                             return "colour_system_" + std::to_string(info.param);
                         });

// A null handle must give false. This plain test can share the suite name because the
// parameterised ones run as Systems/True_Device_Colors; GoogleTest wants a single fixture class
// per suite.
TEST(True_Device_Colors, EmptyPaletteHandle) {
    HT_RASTER_Plotter_Definition definition(handler());
    EXPECT_FALSE(definition.get_true_device_colors(HT_Smart_Pointer<HT_Palette>()));
}

struct Locale_Case {
    const char* module;
    // Null means that driver_locale must return false for the module.
    const char16_t* locale;
};

class Driver_Locale : public testing::TestWithParam<Locale_Case> {};

// A module with two translations must give both, joined by a comma without a space. One without
// version data and one that does not exist must both give false, and the text is then not looked
// at.
TEST_P(Driver_Locale, ListsEveryTranslation) {
    const auto path = std::filesystem::path(TEST_MODULE_DIR) / GetParam().module;
    const std::string text = path.string();
    HT_String locale;
    const bool found = driver_locale(std::u16string(text.begin(), text.end()).c_str(), locale);
    if (!GetParam().locale) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(locale.text(), GetParam().locale);
}

INSTANTIATE_TEST_SUITE_P(Modules, Driver_Locale,
                         testing::Values(Locale_Case{"two_translations.dll", u"4B00409,4E4040C"},
                                         Locale_Case{"no_version.dll", nullptr},
                                         Locale_Case{"missing.dll", nullptr}),
                         [](const testing::TestParamInfo<Locale_Case>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and the module names hold a dot, so they pass through
                             // test_case_name first.
                             return test_case_name(info.param.module);
                         });

} // namespace
