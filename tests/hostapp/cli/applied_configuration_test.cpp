/*
 * Runs plot configuration text through reading and applying onto a plotter definition, then checks
 * what the definition holds afterwards. The helper apply() makes a new definition for each call,
 * so no case sees what another one set, and Applied keeps that definition and offers the lookups
 * the tests share. Accepted text is judged by the values read back from the definition, refused
 * text by the complete message of the Plot_Configuration_Error thrown on the way. The last test
 * takes the example files of a folder through the same steps and picks the language of the
 * definition and the notes from the file name.
 */
#include "cli/applied_configuration.h"

#include <heidi/plotcfg.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/drc_definition.h"
#include "test_case_name.h"

namespace {

// The build has to define this macro as a path. Only the last test walks the folder, and a path
// that does not exist makes its directory iterator throw.
const std::filesystem::path Examples = ORVAN_EXAMPLES_DIR;

// Owns the definition through the smart pointer. The lookups walk down from it on every call and
// keep nothing, so they show the state of the definition at that moment.
struct Applied {
    HT_Smart_Pointer<HT_Plotter_Definition> definition;

    HT_Smart_Pointer<HT_Media_Configuration> media() const {
        return definition->get_plotter_configuration()->get_media_configuration();
    }
    // The configuration stores only the number of the selected entry; the entry itself is in the
    // capabilities and is fetched by that number. Tests assert the pointer before they read
    // through it.
    HT_Smart_Pointer<HT_Res_Color_Mem_Entry> entry() const {
        const LONG selected = definition->get_plotter_configuration()
                                  ->get_res_color_mem_configuration()
                                  ->get_selected_entry();
        return definition->get_plotter_capabilities()->get_res_color_mem_capabilities()->get_entry(
            selected);
    }
    // A key that is not found gives a null pointer, which long_value accepts.
    HT_Smart_Pointer<HT_Custom_Data> item(const WCHAR* key) const {
        const auto found =
            definition->get_plotter_configuration()->get_custom_configuration()->find_item(key);
        return found ? found->get_data() : HT_Smart_Pointer<HT_Custom_Data>();
    }
};

// The definition and the notes must be of the same language, so both take it from the one
// argument. "test.cfg" opens no file here: it is the name that the refused cases expect at the
// start of their messages. Errors from reading as well as from applying pass through to the
// caller.
Applied apply(const std::string& text, const std::string& language = "fr") {
    Applied applied{make_drc_definition(language)};
    apply_plot_configuration(read_plot_configuration(text, "test.cfg"), drc_notes(language),
                             *applied.definition);
    return applied;
}

// A dynamic_cast of a null pointer is null again, so a missing item and an item of another type
// both end as -12345. No test expects that number, so either one shows up as a failed comparison
// and not as a crash.
LONG long_value(const HT_Smart_Pointer<HT_Custom_Data>& data) {
    const auto* value = dynamic_cast<const HT_Std_Long_Custom_Data*>(data.get());
    return value ? value->get_value() : -12345;
}

// Empty text sets no key, so these values are the baseline for the tests below, which rely on 300
// dpi and on 1 for the PaperThick items.
TEST(Applied_Configuration, ANewConfigurationStartsWithTheHostDefaults) {
    const Applied applied = apply("");
    EXPECT_EQ(applied.media()->get_size_name().text(),
              u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)");
    EXPECT_EQ(applied.media()->get_source_name().text(), u"P0");
    // Low and high come in pairs, first along the 210 mm side (2.96 to 207.01), then along the 297
    // mm side (2.96 to 294.05). The printable_area key takes its four numbers in the same order.
    EXPECT_EQ(applied.media()->get_printable_area(),
              (HT_Printable_Area{2.96f, 207.01f, 2.96f, 294.05f}));
    EXPECT_EQ(long_value(applied.item(u"PaperThick_Speed")), 1);
    EXPECT_EQ(long_value(applied.item(u"RASTER_RGB_Back_Color")), 0xFFFFFF);
    EXPECT_EQ(selected_resolution(*applied.definition), 300.0);
}

TEST(Applied_Configuration, TheFileChoosesMediaEntryPortAndItems) {
    const Applied applied = apply("source = P3\n"
                                  "size = a3_alim_manuelle_(297.00_x_420.00_mm)\n"
                                  "printable_area = 10 200 20 300\n"
                                  "copies = 4\n"
                                  "resolution = 600\n"
                                  "color_system = true_color\n"
                                  "grey = true\n"
                                  "port = IP_10.0.0.9\n"
                                  "custom.Device_ID = long 2\n"
                                  "custom.PaperThick_Speed = long 7\n"
                                  "custom.InkDensity_Quality = long -50\n");
    const auto media = applied.media();
    // The host looks sizes up without regard to case and keeps the capabilities' spelling.
    EXPECT_EQ(media->get_size_name().text(), u"A3_Alim_manuelle_(297.00_x_420.00_mm)");
    EXPECT_EQ(media->get_source_name().text(), u"P3");
    EXPECT_EQ(media->get_printable_area(), (HT_Printable_Area{10.0f, 200.0f, 20.0f, 300.0f}));
    EXPECT_EQ(media->get_copies(), 4);
    ASSERT_TRUE(applied.entry());
    EXPECT_EQ(applied.entry()->get_color_system(), 1);
    // Grey is carried by the sign of the depth: true colour is 24 without grey and -24 with it, as
    // indexed colour is 8 or -8 in the entry cases below.
    EXPECT_EQ(applied.entry()->get_depth(), -24);
    EXPECT_EQ(selected_resolution(*applied.definition), 600.0);
    const auto rcm =
        applied.definition->get_plotter_configuration()->get_res_color_mem_configuration();
    // The configuration keeps a resolution index of its own beside the entry number. Both have to
    // move together; checking only the entry would miss an index left at the old resolution.
    EXPECT_EQ(rcm->get_selected_resolution(), applied.entry()->get_resolution_index());
    EXPECT_EQ(applied.definition->get_plotter_configuration()
                  ->get_io_configuration()
                  ->get_port_name()
                  .text(),
              u"IP_10.0.0.9");
    // 2 is the highest value this item takes; the refused cases try 3.
    EXPECT_EQ(long_value(applied.item(u"Device_ID")), 2);
    EXPECT_EQ(long_value(applied.item(u"PaperThick_Speed")), 7);
    // The file sets only the Speed item to 7. Its Quality neighbour still has the default 1, so
    // setting one item does not spill into the other.
    EXPECT_EQ(long_value(applied.item(u"PaperThick_Quality")), 1);
    EXPECT_EQ(long_value(applied.item(u"InkDensity_Quality")), -50);
}

struct Entry_Case {
    std::string text;
    LONG color_system;
    LONG depth;
    double dpi;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Entry_Case. Without it a failing case is shown as raw bytes.
void PrintTo(const Entry_Case& c, std::ostream* out) {
    *out << c.text;
}

class Entry_Choice_Test : public ::testing::TestWithParam<Entry_Case> {};

// What the file leaves out of the entry is kept from the entry selected before: the default
// entry is the first, indexed at 300 dpi.
TEST_P(Entry_Choice_Test, MissingAttributesAreTheEntrys) {
    const Applied applied = apply(GetParam().text);
    ASSERT_TRUE(applied.entry());
    EXPECT_EQ(applied.entry()->get_color_system(), GetParam().color_system);
    EXPECT_EQ(applied.entry()->get_depth(), GetParam().depth);
    EXPECT_EQ(selected_resolution(*applied.definition), GetParam().dpi);
}

// Read each row against the default of colour system 0, depth 8, 300 dpi. "grey = true" alone
// turns 8 into -8 and keeps the rest; bitonal alone brings its own depth of 1 but keeps 300 dpi;
// the last row replaces everything and asks for no grey, so its depth is a positive 24.
INSTANTIATE_TEST_SUITE_P(Entries, Entry_Choice_Test,
                         ::testing::Values(Entry_Case{"resolution = 600", 0, 8, 600},
                                           Entry_Case{"color_system = bitonal", 2, 1, 300},
                                           Entry_Case{"grey = true", 0, -8, 300},
                                           Entry_Case{"color_system = true_color\nresolution = "
                                                      "600\ngrey = false",
                                                      1, 24, 600}),
                         Printed_Case_Name());

// The message is compared whole, including the file name, the line number and the suggestion, so
// rewording an error means changing its row here.
struct Refused_Case {
    std::string text;
    std::string message;
};

// Shows the message because it is a single line, while the text of a case may run over two.
void PrintTo(const Refused_Case& c, std::ostream* out) {
    *out << c.message;
}

class Refused_Configuration_Test : public ::testing::TestWithParam<Refused_Case> {};

// Only Plot_Configuration_Error is caught. An exception of another type leaves the body, and
// GoogleTest reports the test as failed.
TEST_P(Refused_Configuration_Test, TheLineOfTheValueIsNamed) {
    try {
        apply(GetParam().text);
        // Reached only when nothing was thrown. FAIL records the failure and returns, so by
        // default the handler below does not see it.
        FAIL() << "applied: " << GetParam().text;
    } catch (const Plot_Configuration_Error& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, Refused_Configuration_Test,
    ::testing::Values(
        Refused_Case{"source = p0", "test.cfg: line 1: key \"source\": the plug-in offers no "
                                    "paper source \"p0\"; it offers P0 P1 P2 P3"},
        Refused_Case{"# A5\nsize = A5_Portrait_Papier_roul._(148.00_x_210.00_mm)",
                     "test.cfg: line 2: key \"size\": the plug-in offers no media size "
                     "\"A5_Portrait_Papier_roul._(148.00_x_210.00_mm)\"; did you mean "
                     "A4_Portrait_Papier_roul._(210.00_x_297.00_mm)?"},
        // A slip of the keyboard in a size's name is answered with the name.
        Refused_Case{"size = A4_Portrait_Papier_roul._(210.00_x_297.0_mm)",
                     "test.cfg: line 1: key \"size\": the plug-in offers no media size "
                     "\"A4_Portrait_Papier_roul._(210.00_x_297.0_mm)\"; did you mean "
                     "A4_Portrait_Papier_roul._(210.00_x_297.00_mm)?"},
        Refused_Case{"color_system = bitonal\nresolution = 450",
                     "test.cfg: line 2: key \"resolution\": the plug-in offers no resolution / "
                     "colour / memory entry of 450 dpi, bitonal"},
        Refused_Case{"color_system = bitonal\ngrey = true",
                     "test.cfg: line 1: key \"color_system\": the plug-in offers no resolution / "
                     "colour / memory entry of 300 dpi, bitonal, grey"},
        Refused_Case{"copies = 2\ncustom.Device_ID = bool true",
                     "test.cfg: line 2: key \"custom.Device_ID\": the plug-in keeps this item as "
                     "long, not as bool; write custom.Device_ID = long VALUE"},
        Refused_Case{"custom.RASTER_Draw2Black = text yes",
                     "test.cfg: line 1: key \"custom.RASTER_Draw2Black\": the plug-in keeps this "
                     "item as bool, not as text; write custom.RASTER_Draw2Black = bool VALUE"},
        // The plug-in reads keys exactly: a change of case is a typing mistake too.
        Refused_Case{"custom.Device_Id = long 2",
                     "test.cfg: line 1: key \"custom.Device_Id\": the plug-in has no custom item "
                     "\"Device_Id\"; did you mean custom.Device_ID?"},
        Refused_Case{"custom.RASTER_RGB_Back_Colour = long 0",
                     "test.cfg: line 1: key \"custom.RASTER_RGB_Back_Colour\": the plug-in has no "
                     "custom item \"RASTER_RGB_Back_Colour\"; did you mean "
                     "custom.RASTER_RGB_Back_Color?"},
        Refused_Case{"custom.InkDensity3_Speed = long 0",
                     "test.cfg: line 1: key \"custom.InkDensity3_Speed\": the plug-in has no "
                     "custom item \"InkDensity3_Speed\"; did you mean custom.InkDensity_Speed or "
                     "custom.InkDensity2_Speed?"},
        Refused_Case{"custom.Unknown_To_The_Plugin = text abc",
                     "test.cfg: line 1: key \"custom.Unknown_To_The_Plugin\": the plug-in has no "
                     "custom item \"Unknown_To_The_Plugin\"; hdiplot info lists the items it "
                     "has"},
        Refused_Case{"custom.Device_ID = long 3",
                     "test.cfg: line 1: key \"custom.Device_ID\": the plug-in takes 0 to 2 for "
                     "this item (device variant: 0 and 1 the 24-inch printer, 2 the 44-inch "
                     "printer (device_variants)), not 3"},
        Refused_Case{"custom.InkDensity2_Speed = long -51",
                     "test.cfg: line 1: key \"custom.InkDensity2_Speed\": the plug-in takes -50 "
                     "to 50 for this item (second ink density correction at 300 dpi, percent), "
                     "not -51"}),
    [](const ::testing::TestParamInfo<Refused_Case>& info) {
        // The name comes from the text, not the message. GoogleTest wants names that are unique
        // within the suite and made of letters, digits and underscores, so two rows must not share
        // a text.
        return test_case_name(info.param.text);
    });

// The examples name sources and sizes as the driver's own capability files do: the Korean ones
// (ko_*) the Korean file's, the others the French file's.
TEST(Applied_Configuration, EveryExampleFitsTheCapabilitiesOfItsLanguage) {
    int examples = 0;
    // Looks at this folder only, not at folders inside it.
    for (const auto& entry : std::filesystem::directory_iterator(Examples)) {
        if (entry.path().extension() != ".cfg")
            continue;
        ++examples;
        const std::string name = entry.path().filename().string();
        // Calling rfind with position 0 tests the start of the name alone, so "ko_" further along
        // does not select Korean. The notes below must be chosen by the same test.
        Applied applied{make_drc_definition(name.rfind("ko_", 0) == 0 ? "ko" : "fr")};
        // Kept in a variable because the checks below compare the definition with what the file
        // says. An exception from reading is not caught here and ends the whole test, while one
        // from applying is recorded and the loop goes on.
        const Plot_Configuration_File file = read_plot_configuration_file(entry.path());
        EXPECT_NO_THROW(apply_plot_configuration(
            file, drc_notes(name.rfind("ko_", 0) == 0 ? "ko" : "fr"), *applied.definition))
            << name;
        // Has to be fatal, since the next line reads through file.size. It also leaves the
        // examples after this one unchecked.
        ASSERT_TRUE(file.size) << name << " names no size";
        // Sizes are found without regard to case but kept in the capabilities' spelling, so this
        // also demands that an example spell its size exactly.
        EXPECT_EQ(applied.media()->get_size_name().text(), file.size->value) << name;
        EXPECT_TRUE(file.plot_file || file.port) << name << " names no destination";
    }
    // A folder without any .cfg file would otherwise pass without checking anything.
    EXPECT_GT(examples, 0);
}

} // namespace
