// The paper configuration and the settings file's import and export as the custom properties
// dialog runs them (buttons 1032, 1033, 1034): the selected media's densities into the items and
// the settings file, the export that only a run after OK allows, and an import that brings back
// what was exported.
#include "settings/advanced_settings.h"
#include "settings/dialog_state.h"

#include <commctrl.h>

#include <stdexcept>

#include "custom_dialog_fixture.h"

namespace {

// Compared whole with the text of the message box, so the blank line and the later line break
// count as much as the words.
constexpr char16_t Export_Refused[] =
    u"Vous ne pouvez pas exporter tant que les paramètres des Propriétés personnalisées ne sont "
    u"pas définis.\n\nAppuyez sur le bouton OK pour fermer Propriétés personnalisées,\npuis "
    u"ouvrez à nouveau pour exporter.";

// The third media gets -20 and 15 in the paper configuration; both dialogs are left with OK.
constexpr char Set_Densities[] = "select 1002 2\n"
                                 "click 1032\n"
                                 "type 1036 -20\n"
                                 "slide 1045 15\n"
                                 "click 1\n"
                                 "click 1\n";

class Paper_Configuration : public Custom_Dialog_Test {
protected:
    // The base runs first because elsewhere is built from folder. The subdirectory keeps exported
    // copies apart from the settings file, which has the same name.
    void SetUp() override {
        Custom_Dialog_Test::SetUp();
        elsewhere = folder / "elsewhere";
        std::filesystem::create_directory(elsewhere);
    }

    // The last state of a control of the last paper configuration.
    static const Platform_Window& detail_control(int id) {
        // Walks the record from its end, so a configuration opened later hides the earlier ones.
        // The tests call this once the script has run, so it reads what the record kept of the
        // window.
        const auto& windows = Platform_Headless().windows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            // Both must match: a window with this template number but another class is passed
            // over.
            if (it->template_id != 133 || it->class_name != WC_DIALOG)
                continue;
            for (const Platform_Window* child : Platform_Headless().children(it->handle)) {
                if (child->id == id)
                    return *child;
            }
        }
        // A missing control ends the test with an exception naming the number, since the returned
        // reference must refer to a real window.
        throw std::runtime_error("no paper configuration control " + std::to_string(id));
    }

    // The script line that supplies the path for a file dialog. It goes before the click that
    // opens the dialog.
    std::string file_event(const char* name) const {
        return "file " + (elsewhere / name).string() + "\n";
    }

    std::filesystem::path elsewhere;
};

TEST_F(Paper_Configuration, TheSelectedMediasDensitiesReachTheItemsAndTheSettingsFile) {
    configure({});
    ASSERT_TRUE(run(Set_Densities));
    EXPECT_EQ(detail_control(1036).text, u"-20");
    EXPECT_TRUE(detail_control(1045).shown);
    EXPECT_EQ(held(u"InkDensity_Speed"), -20);
    EXPECT_EQ(held(u"InkDensity2_Speed"), 15);
    EXPECT_EQ(held(u"PaperKindMode_mk_color"), 2);
    const std::string text = read_text(settings_path());
    const std::size_t paper03 = text.find("<paper03>");
    // Equal positions mean that the pair stands at the first density after the tag of paper03.
    // Looking for the pair alone would also accept one stored under a later paper.
    EXPECT_EQ(text.find("<inkdensity>-20</inkdensity><inkdensity2>15</inkdensity2>", paper03),
              text.find("<inkdensity>", paper03));
    EXPECT_TRUE(Settings_Saved);
    EXPECT_TRUE(Platform_Script().refused().empty());
}

TEST_F(Paper_Configuration, APhotoPaperShowsOneDensityInEitherMode) {
    // 300 dpi works on the speed values and 600 dpi on the quality values.
    for (float dpi : {300.0f, 600.0f}) {
        SCOPED_TRACE(dpi);
        // Drops the windows of the previous pass, so that detail_control cannot answer with a
        // control from the other resolution.
        Platform_Headless().clear();
        configure({.dpi_x = dpi});
        // Index 11 is the twelfth media. Both dialogs are cancelled; only the visibility of the
        // controls matters here.
        run("select 1002 11\nclick 1032\nclick 2\nclick 2\n");
        EXPECT_FALSE(detail_control(1045).shown);
        EXPECT_FALSE(detail_control(1047).shown);
        EXPECT_TRUE(detail_control(1034).shown);
    }
}

TEST_F(Paper_Configuration, OnlyAPaperConfigurationLeftWithOkStopsTheExport) {
    configure({});
    // A first run closed with OK makes the export available to the next one.
    ASSERT_TRUE(run("click 1\n"));
    // Moving the slider and then cancelling leaves the export allowed. The script names mine.px_,
    // yet the copy is looked for under the settings file's own name: only the directory of the
    // chosen path is used.
    run("click 1032\nslide 1034 40\nclick 2\n" + file_event("mine.px_") + "click 1034\nclick 2\n");
    EXPECT_TRUE(message_boxes().empty());
    EXPECT_TRUE(read_text(elsewhere / "orvanLW80R62K.px_") == read_text(settings_path()));

    // Starts again from a state that allows exporting, so the refusal below comes from the OK in
    // the paper configuration.
    ASSERT_TRUE(run("click 1\n"));
    Platform_Headless().clear();
    // No path is supplied, as the refusal has to come before a file dialog opens.
    run("click 1032\nclick 1\nclick 1034\nclick 2\n");
    ASSERT_EQ(message_boxes().size(), 1u);
    EXPECT_EQ(message_boxes()[0].text, Export_Refused);
    EXPECT_TRUE(Platform_Headless().file_dialogs().empty());
}

TEST_F(Paper_Configuration, AnExportedFileImportedBackReturnsTheFirstDensities) {
    configure({});
    ASSERT_TRUE(run(Set_Densities));
    ASSERT_TRUE(run(file_event("orvanLW80R62K.px_") + "click 1034\nclick 1\n"));
    const std::string exported = read_text(elsewhere / "orvanLW80R62K.px_");
    ASSERT_TRUE(exported == read_text(settings_path()));

    // Both densities move away from -20 and 15, so the import has something to undo in the items
    // as well as in the file.
    ASSERT_TRUE(run("click 1032\ntype 1036 30\ntype 1046 -7\nclick 1\nclick 1\n"));
    ASSERT_EQ(held(u"InkDensity_Speed"), 30);
    ASSERT_EQ(held(u"InkDensity2_Speed"), -7);

    ASSERT_TRUE(run(file_event("orvanLW80R62K.px_") + "click 1033\nclick 1\n"));
    EXPECT_EQ(held(u"InkDensity_Speed"), -20);
    EXPECT_EQ(held(u"InkDensity2_Speed"), 15);
    EXPECT_TRUE(read_text(settings_path()) == exported);
    EXPECT_TRUE(message_boxes().empty());
}

TEST_F(Paper_Configuration, AnImportShowsTheSelectedMediasGammaAndBothwayAndOutlastsCancel) {
    // Paper03 at 300 dpi with gamma 1.8 and one-way printing, against the defaults 2.2 and both.
    std::string text =
        read_text(std::filesystem::path(ORVAN_SETTINGS_FIXTURES) / "default_settings.px_");
    // Other papers hold the same pair of elements, so the search for it starts at the tag of
    // paper03.
    const std::size_t paper03 = text.find("<paper03>");
    const std::string defaults = "<gamma>1</gamma><bothway>1</bothway>";
    text.replace(text.find(defaults, paper03), defaults.size(),
                 "<gamma>0</gamma><bothway>0</bothway>");
    write_text(elsewhere / "orvanLW80R62K.px_", text);
    configure({});
    // The run reports false because the dialog is cancelled, but the import has already reached
    // the controls and the file on disk.
    EXPECT_FALSE(
        run("select 1002 2\n" + file_event("orvanLW80R62K.px_") + "click 1033\nclick 2\n"));
    EXPECT_EQ(control(1012).selection, 0);
    EXPECT_EQ(control(1028).check, BST_UNCHECKED);
    EXPECT_TRUE(read_text(settings_path()) == text);
}

} // namespace
