// The standard caps loader: finding a driver's capability file in the host language's folder,
// filling the definition's capabilities from it, and refusing (without throwing) files it cannot
// use, with the place of the fault.
#include "capability_file_text.h"
#include "temp_files.h"

#include <heidi/class_factory.h>
#include <heidi/drc_caps_loader.h>
#include <heidi/hcreg.h>
#include <heidi/host_faults.h>
#include <heidi/plotter_definition.h>
#include <heidi/pm_error.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The two paths belong together under the host language fr-FR: the loader keeps the driver's
// folder and base name, puts the language folder between them and changes the extension to .DRC.
const std::string Driver_File = "drv/ORVAN_LW80R62K_fr18_32_14.hdi";
const std::string Capability_File = "drv/fr-FR/ORVAN_LW80R62K_fr18_32_14.DRC";

// Turns each unit above ASCII into one '?', so searches for the ASCII parts of a message still
// work and offsets stay the same.
std::string narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Gives each test its own files, definition and loader. A test writes the capability file it wants
// under files and then calls Load, which finds it through the driver path set here.
class Caps_Loader : public testing::Test {
protected:
    void SetUp() override {
        // The language decides which folder the loader looks in, so it has to be set before any
        // Load.
        Host_Set_Language(u"fr-FR");
        definition = HT_Smart_Pointer<HT_Plotter_Definition>(
            factory.HD_Create_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler>()));
        auto* meta = new HT_Meta_Capabilities;
        // Load derives the place of the capability file from this path; the test does not pass it
        // a file name.
        meta->set_driver_path(files.path_of(Driver_File).c_str());
        definition->set_meta_capabilities(meta);
        // The loader fills capabilities that the definition already holds and refuses a definition
        // without them.
        definition->set_plotter_capabilities(factory.HD_Create_Plotter_Capabilities(u"", u"", u""));
    }
    void TearDown() override {
        // Language and injected faults are not part of the fixture, so without this a test that
        // changed them would affect those that run after it.
        Host_Set_Language(u"fr-FR");
        Host_Faults::clear();
    }

    // This and the two accessors below ask the definition anew each time, so they show its present
    // state after each Load. They must not be used once a test has taken the capabilities away.
    HT_Media_Capabilities& media() const {
        return *definition->get_plotter_capabilities()->get_media_capabilities();
    }
    HT_Res_Color_Mem_Capabilities& res_color_mem() const {
        return *definition->get_plotter_capabilities()->get_res_color_mem_capabilities();
    }
    HT_Custom_Capabilities& custom() const {
        return *definition->get_plotter_capabilities()->get_custom_capabilities();
    }

    // Members are destroyed in reverse order, so the loader and the definition go before the
    // factory that made the definition.
    HT_Std_Plotter_Class_Factory factory;
    Temp_Files files;
    HT_Smart_Pointer<HT_Plotter_Definition> definition;
    PM_DRC_Caps_Loader loader{HT_Smart_Pointer<HT_Error_Handler>()};
};

TEST_F(Caps_Loader, fills_the_definitions_capabilities_from_the_language_folder) {
    files.write(Capability_File, capability_file_text("fr"));
    ASSERT_TRUE(loader.Load(definition, HT_Caps_Loader::Replace));
    EXPECT_EQ(loader.get_last_error(), nullptr);
    EXPECT_EQ(media().get_source_count(), 4);
    EXPECT_EQ(media().get_size(0)->get_name().text(),
              u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)");
    // Two resolutions with five combinations of colour system and grey each.
    EXPECT_EQ(res_color_mem().get_entry_count(), 10);
    EXPECT_TRUE(custom().find_item(u"RASTER_RGB_Back_Color"));
}

// Both languages' files are present, so the name of the first size shows which one was read.
TEST_F(Caps_Loader, reads_the_file_of_the_running_hosts_language) {
    files.write(Capability_File, capability_file_text("fr"));
    files.write("drv/ko-KR/ORVAN_LW80R62K_fr18_32_14.DRC", capability_file_text("ko"));
    Host_Set_Language(u"ko-KR");
    ASSERT_TRUE(loader.Load(definition, HT_Caps_Loader::Replace));
    EXPECT_EQ(media().get_size(0)->get_name().text(), u"A4_롤_용지(세로)_(210.00_x_297.00_mm)");
}

// Loads a small file, merges the French one into it, then replaces everything with the French one.
// The counts show each step: 1 source and 1 entry, then 1 + 4 = 5 and 1 + 10 = 11, then 4 sources
// again.
TEST_F(Caps_Loader, replace_drops_what_the_capabilities_held_and_merge_adds_after_it) {
    // Device_ID stands in both files with different defaults, and Only_Here in this one alone, so
    // the merge shows what happens to a shared key and to one the second file lacks.
    const char Extra[] = "media { sources { P9 { } } sizes { Extra { min_x = 0  max_x = 10  "
                         "min_y = 0  max_y = 10  flag = true  metric = false } }\n"
                         "        default_size = Extra }\n"
                         "resolutions { r { x = 150  y = 150 } }\n"
                         "res_color_mem { e { resolution = r  color_system = 2  depth = 1  "
                         "colors = 2 } }\n"
                         "custom { Device_ID { type = long  default = 7 }\n"
                         "         Only_Here { type = text  default = \"été\" } }\n";
    files.write(Capability_File, Extra);
    ASSERT_TRUE(loader.Load(definition, HT_Caps_Loader::Replace));
    files.write(Capability_File, capability_file_text("fr"));

    ASSERT_TRUE(loader.Load(definition, HT_Caps_Loader::Merge));
    EXPECT_EQ(media().get_source_count(), 5);
    EXPECT_EQ(media().get_size(0)->get_name().text(), u"Extra");
    // The French file's default is its first size, index 0, which moves to 1 behind the one held
    // size.
    EXPECT_EQ(media().get_default_name_index(), 1) << "the file's default, after the held sizes";
    EXPECT_EQ(media().get_default_name()->get_name(), media().get_size(1)->get_name());
    ASSERT_EQ(res_color_mem().get_entry_count(), 11);
    // Resolution indexes have to be shifted in the same way: the file's resolution 0 becomes 1
    // behind the held "r", or the merged entry would point at 150 dpi instead of 300.
    EXPECT_EQ(res_color_mem().get_entry(1)->get_resolution_index(), 1)
        << "the file's resolutions come after the held ones";
    EXPECT_EQ(res_color_mem().get_resolution(1)->get_x(), 300.0f);
    auto device_id = custom().find_item(u"Device_ID")->get_data();
    // For a key in both files the merged file wins: 0 takes the place of 7.
    EXPECT_EQ(dynamic_cast<HT_Std_Long_Custom_Data&>(*device_id).get_value(), 0);
    auto only_here = custom().find_item(u"Only_Here")->get_data();
    EXPECT_EQ(dynamic_cast<HT_Std_String_Custom_Data&>(*only_here).get_value().text(), u"été");

    ASSERT_TRUE(loader.Load(definition, HT_Caps_Loader::Replace));
    EXPECT_EQ(media().get_source_count(), 4);
    EXPECT_EQ(res_color_mem().get_resolution_count(), 2);
    EXPECT_FALSE(custom().find_item(u"Only_Here"));
}

TEST_F(Caps_Loader, a_missing_file_gives_false_without_a_throw) {
    // Starts as true, so the false checked below can only come from Load.
    bool loaded = true;
    EXPECT_NO_THROW(loaded = loader.Load(definition, HT_Caps_Loader::Replace));
    EXPECT_FALSE(loaded);
    ASSERT_NE(loader.get_last_error(), nullptr);
    EXPECT_EQ(loader.get_last_error()->message_id(), PM_Msg_Cannot_Read);
    std::u16string file = PM_Capability_File_Of(files.path_of(Driver_File));
    // The report starts with the path that was tried; only that much is compared, as more text may
    // follow it.
    EXPECT_EQ(std::u16string(loader.get_last_error()->detail()).substr(0, file.size()), file);
    EXPECT_EQ(media().get_size_count(), 0);
}

// A first good load gives the capabilities something to lose; the failing Replace must then leave
// them as they were.
TEST_F(Caps_Loader, a_malformed_or_cut_file_gives_false_and_leaves_the_capabilities) {
    std::string text = capability_file_text("fr");
    files.write(Capability_File, text);
    ASSERT_TRUE(loader.Load(definition, HT_Caps_Loader::Replace));
    files.write(Capability_File, text.substr(0, text.size() / 2));

    EXPECT_FALSE(loader.Load(definition, HT_Caps_Loader::Replace));
    ASSERT_NE(loader.get_last_error(), nullptr);
    EXPECT_EQ(loader.get_last_error()->message_id(), PM_Msg_Malformed);
    EXPECT_NE(narrow(loader.get_last_error()->detail()).find(": line "), std::string::npos);
    // 60 sizes from the device tables and two user sizes.
    EXPECT_EQ(media().get_size_count(), 62);

    files.write(Capability_File, text);
    EXPECT_TRUE(loader.Load(definition, HT_Caps_Loader::Replace));
    EXPECT_EQ(loader.get_last_error(), nullptr) << "a success clears the last report";
}

// Takes away one requirement at a time: the definition, its driver path, its capabilities. The
// capability file is present throughout, so it cannot be the cause of a refusal.
TEST_F(Caps_Loader, needs_a_definition_with_a_driver_path_and_capabilities) {
    files.write(Capability_File, capability_file_text("fr"));
    EXPECT_FALSE(loader.Load(HT_Smart_Pointer<HT_Plotter_Definition>(), HT_Caps_Loader::Replace));
    EXPECT_EQ(loader.get_last_error()->message_id(), PM_Msg_Bad_Request);

    definition->get_meta_capabilities()->set_driver_path(u"");
    EXPECT_FALSE(loader.Load(definition, HT_Caps_Loader::Replace));

    // The path is put back so that the missing capabilities are the only reason left to refuse.
    definition->get_meta_capabilities()->set_driver_path(files.path_of(Driver_File).c_str());
    definition->set_plotter_capabilities(nullptr);
    EXPECT_FALSE(loader.Load(definition, HT_Caps_Loader::Replace));
    EXPECT_EQ(loader.get_last_error()->message_id(), PM_Msg_Bad_Request);
}

// Trouble with the file makes Load answer false, but an error raised by the host's own setter must
// come out as a throw. TearDown removes the injected fault.
TEST_F(Caps_Loader, a_failing_host_setter_passes_its_report_through) {
    files.write(Capability_File, capability_file_text("fr"));
    Host_Faults::fail("set_custom_capabilities");
    EXPECT_THROW(loader.Load(definition, HT_Caps_Loader::Replace), HT_Error);
}

TEST_F(Caps_Loader, the_standard_class_factory_hands_out_this_loader) {
    std::unique_ptr<HT_Caps_Loader> made(
        factory.HD_Create_Caps_Loader(HT_Smart_Pointer<HT_Error_Handler>()));
    auto* drc = dynamic_cast<PM_DRC_Caps_Loader*>(made.get());
    ASSERT_NE(drc, nullptr);
    files.write(Capability_File, capability_file_text("fr"));
    EXPECT_TRUE(drc->Load(definition, HT_Caps_Loader::Replace));
}

// A driver path and the capability file expected for it under ko-KR.
struct File_Of_Case {
    const char16_t* driver;
    const char16_t* capability_file;
};

// The folder ends at the last separator of either kind, but the added separator is a backslash
// even after forward slashes. Only the last extension is exchanged, so "name.with.dots.hdi" keeps
// its other dots; "plain" has none and just gains .DRC, and "bare.hdi" has no folder, so its
// result starts with the language.
TEST(Capability_File_Of, puts_the_language_folder_between_folder_and_name) {
    Host_Set_Language(u"ko-KR");
    const File_Of_Case cases[] = {
        {u"C:\\acad\\drv\\ORVAN_LW80R62K_ko19_32_15.hdi",
         u"C:\\acad\\drv\\ko-KR\\ORVAN_LW80R62K_ko19_32_15.DRC"},
        {u"/opt/app15/drv/name.with.dots.hdi", u"/opt/app15/drv/ko-KR\\name.with.dots.DRC"},
        {u"mixed/drv\\plain", u"mixed/drv\\ko-KR\\plain.DRC"},
        {u"bare.hdi", u"ko-KR\\bare.DRC"},
    };
    for (const File_Of_Case& c : cases)
        EXPECT_EQ(PM_Capability_File_Of(c.driver), c.capability_file)
            << testing::PrintToString(std::u16string(c.driver));
    // No fixture is at work here, so the test puts the language back itself.
    Host_Set_Language(u"fr-FR");
}

// The smallest file the caps loader takes; each case below breaks one thing in it.
const std::string Valid_File =
    "media {\n"
    "    sources { P0 { } }\n"
    "    sizes {\n"
    "        \"A4\" { min_x = 2.96  max_x = 207.01  min_y = 2.96  max_y = 294.05  flag = false  "
    "metric = true }\n"
    "    }\n"
    "    default_size = \"A4\"\n"
    "}\n"
    "resolutions { dpi_300 { x = 300  y = 300 } }\n"
    "res_color_mem { c { resolution = dpi_300  color_system = 0  depth = 8  colors = 256 } }\n"
    "custom { Device_ID { type = long  default = 0 } }\n";

// One edit to Valid_File and the report it must cause. Both search texts are found at their first
// place, so they must be long enough to hit the right one: "3  depth" is used because a plain "3"
// would be found earlier, in "dpi_300".
struct Content_Fault {
    const char* what;
    const char* replace; // in the valid file
    std::string with;
    const char* points_at; // the report's line and column are those of this text's first place
    const char* explanation;
};

// Lets the test framework print a case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const Content_Fault& f) {
    return out << f.what;
}

// Turns an offset into a line and column, both from 1. It counts each byte as a column, so it
// holds only while the text before the offset is ASCII, as it is in these cases.
PM_Position position_of(const std::string& text, std::size_t offset) {
    PM_Position at{1, 1};
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

class Content_Faults : public testing::TestWithParam<Content_Fault> {};

TEST_P(Content_Faults, are_reported_at_the_node_with_what_was_expected) {
    const Content_Fault& fault = GetParam();
    std::string text = Valid_File;
    std::size_t place = text.find(fault.replace);
    // Stops a case whose text no longer occurs after a change to Valid_File; replacing at npos
    // would throw instead.
    ASSERT_NE(place, std::string::npos);
    text.replace(place, std::string(fault.replace).size(), fault.with);
    std::size_t pointed = text.find(fault.points_at);
    ASSERT_NE(pointed, std::string::npos);
    PM_Position at = position_of(text, pointed);

    HT_Std_Plotter_Capabilities capabilities;
    // Loads the valid file first, so that the checks at the end can tell whether the failing
    // Replace emptied anything.
    PM_Read_Capabilities(PM_Read_Property_Text(Valid_File, u"c.DRC"), u"c.DRC", capabilities,
                         HT_Caps_Loader::Replace);
    try {
        PM_Read_Capabilities(PM_Read_Property_Text(text, u"c.DRC"), u"c.DRC", capabilities,
                             HT_Caps_Loader::Replace);
        FAIL() << "no error";
    } catch (const HT_Error& error) {
        std::string detail = narrow(error.detail());
        EXPECT_EQ(error.message_id(), PM_Msg_Malformed);
        // The error names the loader's Load as its location although the test calls
        // PM_Read_Capabilities directly.
        EXPECT_EQ(std::u16string_view(error.location()), u"PM_DRC_Caps_Loader::Load");
        std::string where = "c.DRC: line " + std::to_string(at.line) + ", column " +
                            std::to_string(at.column) + ": ";
        // The compared start includes the colon after the column, so column 3 is not mistaken for
        // column 38.
        EXPECT_EQ(detail.substr(0, where.size()), where) << detail;
        EXPECT_NE(detail.find(fault.explanation), std::string::npos) << detail;
    }
    // The one size, entry and custom item of the valid file must still be there, whichever part of
    // the second file was at fault.
    EXPECT_EQ(capabilities.get_media_capabilities()->get_size_count(), 1);
    EXPECT_EQ(capabilities.get_res_color_mem_capabilities()->get_entry_count(), 1);
    EXPECT_EQ(capabilities.get_custom_capabilities()->get_item_count(), 1);
}

// A missing entry is reported at the block that lacks it, and a missing part at the start of the
// file. Some values sit on a limit: a 1 with 400 zeros is beyond a double, 4294967296 is 2^32 and
// would wrap to 0 in 32 bits, and equal min_y and max_y already count as an empty area. "a4"
// collides with "A4" because size names are compared without regard to case.
const Content_Fault Content_Fault_Cases[] = {
    {"letters_in_a_number", "max_x = 207.01", "max_x = 2o7", "2o7",
     "expected a number from 0 to 100000 for \"max_x\", found \"2o7\""},
    {"exponent", "max_x = 207.01", "max_x = 2e2", "2e2", "expected a number"},
    {"bare_fraction", "max_x = 207.01", "max_x = .5", ".5", "expected a number"},
    {"number_past_double", "max_x = 207.01", "max_x = 1" + std::string(400, '0'), "1000",
     "expected a number from 0 to 100000 for \"max_x\""},
    {"negative_millimetres", "min_x = 2.96", "min_x = -1", "-1", "from 0 to 100000"},
    {"empty_area", "min_y = 2.96", "min_y = 294.05", "294.05  max_y", "min_y must be below max_y"},
    {"missing_entry", "  metric = true", "", "\"A4\" {", "expected the entry \"metric\" in \"A4\""},
    {"unknown_entry", "metric = true", "metric = true  colour = red", "colour",
     "unknown entry \"colour\" in \"A4\" (expected min_x, max_x, min_y, max_y, flag, metric)"},
    {"bad_boolean", "flag = false", "flag = no", "no ", "expected true or false for \"flag\""},
    {"block_for_value", "flag = false", "flag { }", "flag {", "expected a value for \"flag\""},
    {"value_for_size", "    }\n    default", "        B = 1\n    }\n    default", "B = 1",
     "expected a block for \"B\""},
    {"size_twice_but_for_case", "    }\n    default",
     "        a4 { min_x = 0  max_x = 1  min_y = 0  max_y = 1  flag = false  metric = true }\n"
     "    }\n    default",
     "a4 {", "the size \"a4\" is known already"},
    {"default_names_no_size", "default_size = \"A4\"", "default_size = \"A5\"", "\"A5\"",
     "expected the name of one of the sizes for \"default_size\", found \"A5\""},
    {"source_with_content", "P0 { }", "P0 { x = 1 }", "x = 1",
     "unknown entry \"x\" in \"P0\", which holds no entries"},
    {"unknown_resolution", "resolution = dpi_300", "resolution = dpi_900", "dpi_900",
     "expected the name of one of the resolutions"},
    {"resolution_below_one", "x = 300", "x = 0.5", "0.5", "from 1 to 10000 for \"x\""},
    {"colour_system_3", "color_system = 0", "color_system = 3", "3  depth",
     "expected a whole number from 0 to 2 for \"color_system\""},
    {"depth_zero", "depth = 8", "depth = 0", "0  colors", "a depth of 0 bits"},
    {"fractional_depth", "depth = 8", "depth = 8.5", "8.5", "expected a whole number"},
    {"colour_count_overflow", "colors = 256", "colors = 4294967296", "4294967296",
     "expected a whole number from -2147483648 to 2147483647"},
    {"unknown_kind", "type = long", "type = int", "int", "expected long, bool or text"},
    {"default_of_wrong_kind", "default = 0", "default = yes", "yes",
     "expected a whole number from -2147483648 to 2147483647 for \"default\""},
    {"missing_part", "custom { Device_ID { type = long  default = 0 } }\n", "", "media",
     "expected the entry \"custom\" in the file"},
    {"part_as_value", "custom { Device_ID { type = long  default = 0 } }", "custom = none",
     "custom", "expected a block for \"custom\""},
};

// The case's name becomes part of the test's name, so each must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, Content_Faults, testing::ValuesIn(Content_Fault_Cases),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
