// The items and the settings file together, in the order the dialog's OK uses them: the current
// mode's items from the dialog, the file saved, then the other mode's items from the file's slot
// of the selected media.
#include "settings/advanced_settings.h"
#include "settings/custom_settings.h"
#include "settings/settings_file.h"
#include "settings/tuning_slots.h"

#include "custom_definition.h"
#include "settings_folder.h"

namespace {

class Ok_Sequence : public Settings_Folder_Test {};

TEST_F(Ok_Sequence, TheOtherModeTakesTheFileValuesOfTheSelectedMedia) {
    std::string text = default_file_text();
    const std::size_t paper = text.find("<paper03>", text.find("<dpiQuality>"));
    text.replace(text.find("<gamma>1</gamma>", paper), 16, "<gamma>0</gamma>");
    text.replace(text.find("<inkdensity>0", paper), 13, "<inkdensity>-7");
    write_text(settings_path(), text);
    const auto definition =
        make_definition({.colours = 256,
                         .dpi_x = 300.0f,
                         .items = {{u"PaperKindMode_mk_color", 2},
                                   {u"GammaMode_Speed", 1},
                                   {u"GammaMode_Quality", 1},
                                   {u"InkDensity_Quality", 0}},
                         .capabilities = {u"PaperKindMode_mk_color", u"GammaMode_Speed"}});

    load_settings_file(nullptr);
    Custom_Settings settings;
    read_custom_settings(settings, *definition);
    Current_Tuning.gamma = 0; // the gamma list
    write_custom_settings(settings);
    ASSERT_TRUE(save_settings_file(settings.media_index_in_use(), 300.0f, 0, true));
    Tuning_Entry quality = Current_Tuning;
    ASSERT_TRUE(load_tuning_entry(settings.media_index_in_use(), 600.0f, 0, true, quality));
    write_other_mode_tuning(settings, *definition, quality);

    EXPECT_EQ(held(*definition, u"GammaMode_Speed")->value, 0);
    EXPECT_EQ(held(*definition, u"GammaMode_Quality")->value, 0);
    EXPECT_EQ(held(*definition, u"InkDensity_Quality")->value, -7);
    Tuning_Entry speed;
    ASSERT_TRUE(load_tuning_entry(2, 300.0f, 0, true, speed));
    EXPECT_EQ(speed.gamma, 0);
}

} // namespace
