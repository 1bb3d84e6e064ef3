// A job's choices as the plot configuration the plug-in gets: what hdiplot's configuration reader
// takes back, and the refusals of choices the queue cannot print.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <win/text_conversion.h>

#include "cli/plot_configuration_file.h"
#include "input/wrong_input_error.h"
#include "job_configuration.h"

namespace {

// Checks job_configuration from two sides. The text it writes for a job is read back by
// read_plot_configuration and compared field by field, and choices it has to turn down must throw
// Wrong_Input_Error with an exact message. Two parameterised suites hold the tables, one for the
// tuning taken from a settings text and one for the refusals. All calls share this table, in which
// A4 stands under two paper sources and A1 under one, so a size name alone does not settle the
// entry.
const std::vector<Queue_Size> Sizes = {
    {"A4", "A4_Portrait_Papier_roul._(210.00_x_297.00_mm)", 0, 210, 297, {}},
    {"A1", "A1_Portrait_Papier_roul._(594.00_x_841.00_mm)", 0, 594, 841, {}},
    {"A4", "A4_Bac_feuille_\xC3\xA0_feuille_(210.00_x_297.00_mm)", 2, 210, 297, {}},
};

// Builds the job the tests vary by choices and copies; the other fields are fixed, and the first
// test expects them back.
Job_Choices job(std::map<std::string, std::string> choices, long copies = 1) {
    Job_Choices job;
    job.choices = std::move(choices);
    job.copies = copies;
    job.device_id = 2;
    // Quotes and the backslash must survive being written and read again, while the tab comes back
    // as a space.
    job.title = "plan \"B\" \\ rev\t2";
    job.port = "CUPS";
    return job;
}

// Returns the first item with the key. The pointer leads into file.custom_items, so it must not
// outlive the file.
const Configured_Custom_Item* item(const Plot_Configuration_File& file, const char16_t* key) {
    for (const Configured_Custom_Item& i : file.custom_items)
        if (i.key == key)
            return &i;
    return nullptr;
}

TEST(Job_Configuration, TheConfigurationReaderTakesTheChoicesBack) {
    const std::string text = job_configuration(job({{"PageSize", "A4"},
                                                    {"InputSlot", "SheetFeeder"},
                                                    {"Resolution", "600dpi"},
                                                    {"ColorModel", "Gray"},
                                                    {"MediaType", "Paper3"},
                                                    {"OrvanColorRule2", "RedToBlack"}},
                                                   4),
                                               Sizes);
    const Plot_Configuration_File file = read_plot_configuration(text, "job.cfg");
    // SheetFeeder gives P2, and the size must be the third entry of Sizes, not the roll's A4 that
    // a search by name alone would meet first.
    EXPECT_EQ(file.source->value, u"P2");
    // The size name holds a non-ASCII letter, so the UTF-16 value is turned into UTF-8 before the
    // bytes are compared.
    EXPECT_EQ(win_text::utf16_to_utf8(file.size->value.c_str()), Sizes[2].name);
    EXPECT_EQ(file.copies->value, 4);
    EXPECT_EQ(file.resolution->value, 600);
    EXPECT_TRUE(file.grey->value);
    EXPECT_EQ(file.port->value, u"CUPS");
    EXPECT_EQ(file.document->value, "plan \"B\" \\ rev 2");
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_TRUE(item(file, u"Device_ID"));
    EXPECT_EQ(item(file, u"Device_ID")->number, 2);
    EXPECT_EQ(item(file, u"PaperKindMode_mk_mono")->number, 2);
    EXPECT_TRUE(item(file, u"RASTER_ChangeColor")->flag);
    EXPECT_TRUE(item(file, u"RASTER_ConvertColor2")->flag);
    // Red sits in the low byte, as in a Windows COLORREF, so RedToBlack compares with 0x0000FF and
    // swaps to 0. The 2 in the keys is the rule's number from OrvanColorRule2.
    EXPECT_EQ(item(file, u"RASTER_RGB_Compare2_IndexColor")->number, 0x0000FF);
    EXPECT_EQ(item(file, u"RASTER_RGB_Swap2_IndexColor")->number, 0);
    // No choice asked for this item, so it must be absent and not merely false.
    EXPECT_EQ(item(file, u"RASTER_Draw2Black"), nullptr);
}

// Reports a missing key with ADD_FAILURE, since the ASSERT macros need a function that returns
// void. The 0 returned then differs from the values the callers expect.
long number_of(const Plot_Configuration_File& file, const std::u16string& key) {
    const Configured_Custom_Item* found = item(file, key.c_str());
    if (!found) {
        ADD_FAILURE() << "no " << win_text::utf16_to_utf8(key);
        return 0;
    }
    return found->number;
}

// A settings file's entry line of one paper whose ink densities tell it apart.
std::string paper(int n, int density) {
    // The number is padded to two digits: 3 gives "paper03", seven characters and the closing
    // zero.
    char name[16];
    std::snprintf(name, sizeof name, "paper%02d", n);
    // The second density is the negative of the first, so one number per paper checks both
    // elements.
    return "<" + std::string(name) + "><gamma>1</gamma><bothway>0</bothway><inkdensity>" +
           std::to_string(density) + "</inkdensity><inkdensity2>" + std::to_string(-density) +
           "</inkdensity2><feedoffset>2</feedoffset><vacuum>3</vacuum><rolltension>1</rolltension>"
           "<paperthick>2</paperthick><gap>1</gap><pagedrying>40</pagedrying></" +
           std::string(name) + ">";
}

// One row of the tuning table: the choices and the settings text that go in, and the one density
// item that must come out.
struct Tuning_Case {
    std::string name;
    std::map<std::string, std::string> choices;
    std::string settings_text;
    // The InkDensity item the configuration gets, "" for none.
    std::string item;
    // Not looked at when item is empty. InkDensity2 is expected at the negative of this number.
    long density;
};

class Media_Tuning : public ::testing::TestWithParam<Tuning_Case> {};

TEST_P(Media_Tuning, TheConfigurationTakesTheMediasEntryOfThePrintMode) {
    const Tuning_Case& c = GetParam();
    Job_Choices choices = job(c.choices);
    choices.settings_text = c.settings_text;
    const Plot_Configuration_File file =
        read_plot_configuration(job_configuration(choices, Sizes), "job.cfg");
    // Both modes are looked at in each case: the one the case does not name must be absent, so an
    // empty item means that neither may be there.
    for (const char16_t* key : {u"InkDensity_Speed", u"InkDensity_Quality"}) {
        const Configured_Custom_Item* found = item(file, key);
        if (win_text::utf16_to_utf8(key) != c.item) {
            EXPECT_EQ(found, nullptr) << win_text::utf16_to_utf8(key);
            continue;
        }
        ASSERT_NE(found, nullptr) << c.item;
        EXPECT_EQ(found->number, c.density);
        // The conversion to std::u16string makes this compare characters; two bare pointers would
        // compare addresses.
        const std::u16string mode =
            key == std::u16string(u"InkDensity_Speed") ? u"_Speed" : u"_Quality";
        EXPECT_EQ(number_of(file, u"InkDensity2" + mode), -c.density);
        // 40 and 3 are the pagedrying and vacuum values that paper() writes into its entries.
        EXPECT_EQ(number_of(file, u"PageDryingTime" + mode), 40);
        EXPECT_EQ(number_of(file, u"VacuumIndex" + mode), 3);
    }
}

// Four different densities show which entry was taken: Paper3 in speed mode gives -20 in colour
// and 25 on a grey page, which reads paper15. The second paper03 with 99 must lose to the first.
const std::string Both_Modes = "<orvan><dpiQuality>" + paper(3, 30) + paper(15, 35) +
                               "</dpiQuality><dpiSpeed>" + paper(3, -20) + paper(15, 25) +
                               paper(3, 99) + "</dpiSpeed></orvan>";

// Without a Resolution the speed entries count; 600dpi selects the quality ones.
INSTANTIATE_TEST_SUITE_P(
    Files, Media_Tuning,
    ::testing::Values(
        Tuning_Case{"ColourSpeed", {{"MediaType", "Paper3"}}, Both_Modes, "InkDensity_Speed", -20},
        Tuning_Case{"ColourQuality",
                    {{"MediaType", "Paper3"}, {"Resolution", "600dpi"}},
                    Both_Modes,
                    "InkDensity_Quality",
                    30},
        // Grey pages take the monochrome papers, 13 to 20.
        Tuning_Case{"GreySpeed",
                    {{"MediaType", "Paper3"}, {"ColorModel", "Gray"}},
                    Both_Modes,
                    "InkDensity_Speed",
                    25},
        Tuning_Case{"BitonalQuality",
                    {{"MediaType", "Paper3"}, {"ColorModel", "Bitonal"}, {"Resolution", "600dpi"}},
                    Both_Modes,
                    "InkDensity_Quality",
                    35},
        Tuning_Case{"PaperNotInTheFile", {{"MediaType", "Paper4"}}, Both_Modes, "", 0},
        Tuning_Case{"NoFile", {{"MediaType", "Paper3"}}, "", "", 0},
        // An entry without one of its elements is no entry.
        Tuning_Case{
            "ElementMissing",
            {{"MediaType", "Paper3"}},
            "<dpiSpeed><paper03><gamma>1</gamma><inkdensity>5</inkdensity></paper03></dpiSpeed>",
            "",
            0}),
    [](const ::testing::TestParamInfo<Tuning_Case>& info) { return info.param.name; });

// One row of choices that must be refused, with the full text of the refusal.
struct Refusal {
    std::string name;
    std::map<std::string, std::string> choices;
    long copies;
    std::string says;
};

class Job_Refusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(Job_Refusal, SaysWhatTheQueueCannotPrint) {
    try {
        job_configuration(job(GetParam().choices, GetParam().copies), Sizes);
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test through GoogleTest.
        FAIL() << "no refusal";
    } catch (const Wrong_Input_Error& refused) {
        EXPECT_EQ(refused.what(), GetParam().says);
    }
}

// A1 is in Sizes but not under the sheet feeder's source, so its message lists what that source
// takes; B5 is in no entry at all. The copies 0 and 1000 lie just outside the range at either end.
INSTANTIATE_TEST_SUITE_P(
    Choices, Job_Refusal,
    ::testing::Values(
        Refusal{"SizeTheSourceDoesNotFeed",
                {{"PageSize", "A1"}, {"InputSlot", "SheetFeeder"}},
                1,
                "PageSize A1 is not fed from the Sheet Feeder; it takes A4"},
        Refusal{
            "SizeOfNoSource", {{"PageSize", "B5"}}, 1, "PageSize B5 is no size of this printer"},
        Refusal{"SourceOfNoPrinter",
                {{"InputSlot", "Tray9"}},
                1,
                "InputSlot Tray9 is no paper source of this printer"},
        Refusal{"ColourMediaOnAGreyPage",
                {{"MediaType", "Paper9"}, {"ColorModel", "Bitonal"}},
                1,
                "MediaType Paper9 has no setting for grey or black-and-white printing"},
        Refusal{"UnknownChoice",
                {{"ColorModel", "CMYK"}},
                1,
                "ColorModel CMYK is no choice of this queue"},
        Refusal{"NoCopies", {}, 0, "copies 0 is not 1 to 999"},
        Refusal{"TooManyCopies", {}, 1000, "copies 1000 is not 1 to 999"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

} // namespace
