// A job's choices as the plot configuration the plug-in gets: what hdiplot's configuration reader
// takes back, and the refusals of choices the queue cannot print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <win/text_conversion.h>

#include "cli/plot_configuration_file.h"
#include "input/wrong_input_error.h"
#include "job_configuration.h"

namespace {

const std::vector<Queue_Size> Sizes = {
    {"A4", "A4_Portrait_Papier_roul._(210.00_x_297.00_mm)", 0, 210, 297, {}},
    {"A1", "A1_Portrait_Papier_roul._(594.00_x_841.00_mm)", 0, 594, 841, {}},
    {"A4", "A4_Bac_feuille_\xC3\xA0_feuille_(210.00_x_297.00_mm)", 2, 210, 297, {}},
};

Job_Choices job(std::map<std::string, std::string> choices, long copies = 1) {
    Job_Choices job;
    job.choices = std::move(choices);
    job.copies = copies;
    job.device_id = 2;
    job.title = "plan \"B\" \\ rev\t2";
    job.port = "CUPS";
    return job;
}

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
    EXPECT_EQ(file.source->value, u"P2");
    EXPECT_EQ(win_text::utf16_to_utf8(file.size->value.c_str()), Sizes[2].name);
    EXPECT_EQ(file.copies->value, 4);
    EXPECT_EQ(file.resolution->value, 600);
    EXPECT_TRUE(file.grey->value);
    EXPECT_EQ(file.port->value, u"CUPS");
    EXPECT_EQ(file.document->value, "plan \"B\" \\ rev 2");
    ASSERT_TRUE(item(file, u"Device_ID"));
    EXPECT_EQ(item(file, u"Device_ID")->number, 2);
    EXPECT_EQ(item(file, u"PaperKindMode_mk_mono")->number, 2);
    EXPECT_TRUE(item(file, u"RASTER_ChangeColor")->flag);
    EXPECT_TRUE(item(file, u"RASTER_ConvertColor2")->flag);
    EXPECT_EQ(item(file, u"RASTER_RGB_Compare2_IndexColor")->number, 0x0000FF);
    EXPECT_EQ(item(file, u"RASTER_RGB_Swap2_IndexColor")->number, 0);
    EXPECT_EQ(item(file, u"RASTER_Draw2Black"), nullptr);
}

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
        FAIL() << "no refusal";
    } catch (const Wrong_Input_Error& refused) {
        EXPECT_EQ(refused.what(), GetParam().says);
    }
}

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
