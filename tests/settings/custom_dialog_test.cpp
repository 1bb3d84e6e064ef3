// The custom properties dialog: what it shows for a configuration, what each control does, and
// what OK and Cancel leave in the plot configuration and the settings file.
#include "custom_dialog_fixture.h"

#include "settings/advanced_settings.h"
#include "settings/dialog_state.h"

#include <heidi/hcreg.h>
#include <win/ui_script.h>

namespace {

using Texts = std::vector<std::u16string>;

// The entries of list 1002 in order. An entry's index is the value stored in the PaperKindMode
// items, and a monochrome configuration shows only the first eight, so reordering these changes
// what the indices in the tests mean.
const Texts Colour_Media = {
    u"Papier standard",           u"Papier standard (traits)", u"Papier mat léger",
    u"Papier mat léger (traits)", u"Papier couché photo",      u"Papier mat épais",
    u"Calque standard",           u"Calque économique",        u"Papier photo brillant fin",
    u"Papier photo satiné fin",   u"Papier photo brillant",    u"Papier photo satiné"};

class Custom_Dialog : public Custom_Dialog_Test {};

TEST_F(Custom_Dialog, ColourAt300ShowsTheSpeedModeAndOkWritesItsItems) {
    // Both gammas start at 0, unlike the slots' default of 1, so a 1 after OK shows that the value
    // was written.
    configure({.items = {{u"GammaMode_Speed", 0}, {u"GammaMode_Quality", 0}}});
    // Picks gamma 2.2, toggles the both-way box, then presses OK (control 1).
    EXPECT_TRUE(run("select 1012 1\nclick 1028\nclick 1\n"));

    EXPECT_EQ(dialog().text, u"Propriétés personnalisées ORVAN");
    EXPECT_EQ(control(1031).text, u"Sélection qualité ;Rapide ");
    EXPECT_EQ(entries(1002), Colour_Media);
    EXPECT_EQ(control(1002).selection, 0);
    EXPECT_EQ(entries(1011), (Texts{u"ORVAN Standard (sRVB)", u"Présentations et graphiques"}));
    EXPECT_TRUE(control(1011).enabled());
    EXPECT_EQ(entries(1012), (Texts{u"1.8", u"2.2"}));
    EXPECT_EQ(control(1012).selection, 1);

    EXPECT_EQ(held(u"GammaMode_Speed"), 1);
    // The box was unticked (0), the click ticked it.
    EXPECT_EQ(held(u"BothSideProcess_Speed"), 1);
    // The quality items come from the settings file's quality slot of the media: the defaults.
    EXPECT_EQ(held(u"GammaMode_Quality"), 1);
    EXPECT_EQ(held(u"BothSideProcess_Quality"), 1);
    EXPECT_EQ(held(u"PaperThick_Quality"), 1);
    EXPECT_TRUE(Settings_Saved);
    // The file holds what the dialog showed for the media.
    const std::string file = read_text(settings_path());
    // The match includes the line break and the indentation, so the layout of the file counts as
    // well.
    EXPECT_NE(file.find("<paper01>\n      <gamma>1</gamma><bothway>1</bothway>"),
              std::string::npos);
}

TEST_F(Custom_Dialog, QualityModeAt600UsesTheQualityItems) {
    // The mirror of the 300 dpi case: quality is now the mode on screen, and the speed items are
    // the ones filled from the settings file.
    configure({.dpi_x = 600.0f, .items = {{u"GammaMode_Speed", 0}, {u"GammaMode_Quality", 0}}});
    EXPECT_TRUE(run("click 1\n"));
    EXPECT_EQ(control(1031).text, u"Sélection qualité ;Qualité ");
    EXPECT_EQ(control(1012).selection, 0);
    EXPECT_EQ(held(u"GammaMode_Quality"), 0);
    EXPECT_EQ(held(u"GammaMode_Speed"), 1); // the speed slot's default
}

TEST_F(Custom_Dialog, MonochromeMediaWithoutCorrectionKeepsTheMode) {
    configure({.colours = 2, .items = {{u"ColorCorrectMode", 1}}});
    EXPECT_TRUE(run("select 1002 1\nclick 1\n"));
    EXPECT_EQ(entries(1002), Texts(Colour_Media.begin(), Colour_Media.begin() + 8));
    // Media 1 offers no correction, so the list is empty and disabled. OK must then keep the
    // configured mode 1 and not store the missing selection.
    EXPECT_TRUE(entries(1011).empty());
    EXPECT_FALSE(control(1011).enabled());
    EXPECT_EQ(held(u"ColorCorrectMode"), 1);
    EXPECT_EQ(held(u"PaperKindMode_mk_mono"), 1);
    // The choice goes to the monochrome item only; the colour item keeps its own media.
    EXPECT_EQ(held(u"PaperKindMode_mk_color"), 0);
}

TEST_F(Custom_Dialog, MonochromeCorrectionListForSelectableMedia) {
    configure({.colours = 2, .items = {{u"PaperKindMode_mk_mono", 2}}});
    EXPECT_FALSE(run("")); // the script runs out: the dialog is closed, as Cancel
    EXPECT_EQ(entries(1011), (Texts{u"GIS", u"Standard"}));
    EXPECT_EQ(control(1002).selection, 2);
    EXPECT_TRUE(control(1011).enabled());
}

TEST_F(Custom_Dialog, PkCartridgeHasNoMedia) {
    configure({.items = {{u"CartrigeOpt", 1}, {u"Device_ID", 4}, {u"Color4Mode", 1}}});
    EXPECT_TRUE(run("click 1\n"));
    // CartrigeOpt 1 alone empties the media list, whatever media the configuration names.
    EXPECT_TRUE(entries(1002).empty());
    EXPECT_EQ(control(1002).selection, -1);
    // Shown nowhere, written back as read.
    EXPECT_EQ(held(u"CartrigeOpt"), 1);
    EXPECT_EQ(held(u"Device_ID"), 4);
    EXPECT_EQ(held(u"Color4Mode"), 1);
}

// A media without a settings slot has no values for the other print mode: its items stay as the
// configuration holds them instead of taking the current mode's.
struct Slotless_Media_Case {
    const char* name;
    std::vector<Item> items;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const Slotless_Media_Case& media, std::ostream* out) {
    *out << media.name;
}

class Slotless_Media : public Custom_Dialog_Test,
                       public testing::WithParamInterface<Slotless_Media_Case> {};

TEST_P(Slotless_Media, LeavesTheOtherModesItemsAsTheyWere) {
    std::vector<Item> items = GetParam().items;
    // At the default 300 dpi the quality items belong to the other mode. Their values differ from
    // the speed ones and from the defaults, so either kind of overwriting would show: a quality
    // gamma of 0, for example, would become 1.
    items.insert(items.end(), {{u"InkDensity_Speed", 12},
                               {u"InkDensity_Quality", -30},
                               {u"GammaMode_Speed", 1},
                               {u"GammaMode_Quality", 0},
                               {u"PaperThick_Quality", 3}});
    configure({.items = items});
    EXPECT_TRUE(run("click 1\n"));
    EXPECT_EQ(held(u"InkDensity_Speed"), 12);
    EXPECT_EQ(held(u"InkDensity_Quality"), -30);
    EXPECT_EQ(held(u"GammaMode_Quality"), 0);
    EXPECT_EQ(held(u"PaperThick_Quality"), 3);
}

// Two ways to have no slot: a cartridge without media, and index 12, one past the last entry of
// Colour_Media (11). The names become part of the test names, so they must be valid there.
INSTANTIATE_TEST_SUITE_P(Cases, Slotless_Media,
                         testing::Values(Slotless_Media_Case{"PkCartridge", {{u"CartrigeOpt", 1}}},
                                         Slotless_Media_Case{"MediaOutOfRange",
                                                             {{u"PaperKindMode_mk_color", 12}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Custom_Dialog, ChangingMediaKeepsWhatTheFirstShowedInTheFile) {
    // Entry 1 shows gamma 2.2; the user sets 1.8, then moves to entry 3 (its slot: 2.2).
    configure({.items = {{u"GammaMode_Speed", 1}}});
    // The order matters: 1.8 is set while entry 1 is in use, and the change of media then has to
    // keep it for paper01 before loading the values of paper03.
    EXPECT_TRUE(run("select 1012 0\nselect 1002 2\nclick 1\n"));
    EXPECT_EQ(held(u"PaperKindMode_mk_color"), 2);
    // This 1 is the gamma of paper03; the 0 the user chose belongs to paper01 and is found only in
    // the file.
    EXPECT_EQ(held(u"GammaMode_Speed"), 1);
    const std::string file = read_text(settings_path());
    EXPECT_NE(file.find("<paper01>\n      <gamma>0</gamma>"), std::string::npos);
    EXPECT_NE(file.find("<paper03>\n      <gamma>1</gamma>"), std::string::npos);
    EXPECT_TRUE(Settings_Saved);
}

TEST_F(Custom_Dialog, ReselectingTheMediaInUseReloadsItsSlot) {
    // The items say gamma 1.8; the settings file's slot of the media says 2.2.
    configure({.items = {{u"GammaMode_Speed", 0}}});
    // Entry 0 is already selected, yet choosing it again counts as a change of media and replaces
    // the 0 from the items with the slot's 1.
    EXPECT_TRUE(run("select 1002 0\nclick 1\n"));
    EXPECT_EQ(held(u"GammaMode_Speed"), 1);
}

TEST_F(Custom_Dialog, BothwayOutsideZeroAndOneStaysUntilClicked) {
    configure({.items = {{u"BothSideProcess_Speed", 5}}});
    EXPECT_TRUE(run("click 1\n"));
    // A value of 5 shows as unticked, but OK writes back the 5 and not the 0 the box would stand
    // for.
    EXPECT_EQ(control(1028).check, BST_UNCHECKED);
    EXPECT_EQ(held(u"BothSideProcess_Speed"), 5);
}

TEST_F(Custom_Dialog, CancelWritesNothing) {
    configure({.items = {{u"GammaMode_Speed", 0}}});
    // Set beforehand so that the false expected below must come from the run and not from an
    // earlier state.
    Settings_Saved = true;
    // Changes both the gamma and the media first, since a change of media is what makes the dialog
    // keep values for the file; Cancel (control 2) must still drop them.
    EXPECT_FALSE(run("select 1012 1\nselect 1002 3\nclick 2\n"));
    EXPECT_EQ(held(u"GammaMode_Speed"), 0);
    EXPECT_EQ(held(u"PaperKindMode_mk_color"), 0);
    EXPECT_FALSE(Settings_Saved);
    // Opening wrote the default file; Cancel left it so.
    EXPECT_EQ(read_text(settings_path()), default_file_text());
}

TEST_F(Custom_Dialog, AideShowsItsTopicAndF1ShowsNothing) {
    configure({});
    // F1 comes before the help button, so exactly one request, with the button's topic, shows that
    // the key asked for nothing.
    run("key F1\nclick 1003\nclick 2\n");
    ASSERT_EQ(Host_Help_Requests().size(), 1u);
    EXPECT_EQ(Host_Help_Requests()[0].file, u"drv_orvan_LW80R62K_fr.chm");
    EXPECT_EQ(Host_Help_Requests()[0].topic, u"html/menu02");
    EXPECT_EQ(Host_Help_Requests()[0].command, 0);
    EXPECT_TRUE(message_boxes().empty());
}

TEST_F(Custom_Dialog, InvalidSettingsFileIsReportedAndReplaced) {
    // Well-formed, but without the expected content. It has to be in place before the dialog
    // opens, because the file is checked then.
    write_text(settings_path(), "<orvan></orvan>");
    configure({});
    run("click 2\n");
    ASSERT_EQ(message_boxes().size(), 1u);
    EXPECT_EQ(message_boxes()[0].caption, u"Erreur Propriétés personnalisées");
    EXPECT_EQ(message_boxes()[0].text, u"Le contenu du fichier de définition est incorrect ;\n"
                                       u"les valeurs par défaut seront utilisées.");
    // The defaults replace the bad file even though the dialog was left with Cancel.
    EXPECT_EQ(read_text(settings_path()), default_file_text());
}

TEST_F(Custom_Dialog, ItemWithoutItsCapabilityIsWrittenWithTheDefault) {
    // Two different lacks: PaperThick_Speed and Device_ID are in the configuration but not offered
    // as capabilities, so their 3 and 6 give way to 1 and 0; Color4Mode is offered but absent from
    // the configuration, and OK does not add it.
    configure({.items = {{u"PaperThick_Speed", 3}, {u"Device_ID", 6}},
               .missing = {u"Color4Mode"},
               .without_capability = {u"PaperThick_Speed", u"Device_ID"}});
    EXPECT_TRUE(run("click 1\n"));
    EXPECT_EQ(held(u"PaperThick_Speed"), 1);
    EXPECT_EQ(held(u"Device_ID"), 0);
    EXPECT_EQ(held(u"Color4Mode"), std::nullopt); // never created
}

} // namespace
