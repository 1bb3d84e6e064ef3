// The driver's reports carry its resource module, the message id, the location, the detail and
// the raising source's stamp; a detail text that cannot be loaded leaves the detail empty.
#include <gtest/gtest.h>

#include "module/error_report.h"
#include "test_case_name.h"

namespace {

// One text id to load and the detail the report must then carry.
struct Text_Case {
    UINT text_id;
    const char16_t* detail;
};

class Report_With_Text : public testing::TestWithParam<Text_Case> {};

TEST_P(Report_With_Text, LoadsTheDetailFromTheResourceModule) {
    const Text_Case& c = GetParam();
    try {
        // Only the text id varies between the cases. The other expectations are the same for each,
        // so a detail that fails to load must not disturb the rest of the report.
        raise_report_with_text<HT_Severe_Error>(Raster_Source, Msg_Device_Initialization,
                                                Raster_Locations::Begin_Picture, c.text_id);
        FAIL() << "nothing raised";
    } catch (const HT_Severe_Error& report) {
        EXPECT_EQ(report.module(), Driver_Resource_Module());
        EXPECT_EQ(report.message_id(), 102);
        EXPECT_EQ(report.severity(), 4);
        EXPECT_EQ(std::u16string(report.location()), u"RASTER_Driver::begin_picture");
        // Wrapping one side in a std::u16string compares the characters; two plain pointers would
        // be compared by address.
        EXPECT_EQ(std::u16string(report.detail()), c.detail);
        EXPECT_EQ(std::u16string(report.stamp()), u"$Workfile: raster $ $Revision: 37 $");
        EXPECT_EQ(report.message_text(), u"INTERNAL ERROR - Device initialization failure");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Report_With_Text,
    testing::Values(Text_Case{Msg_Main_Image_Creation, u"Image Engine main image creation failure"},
                    Text_Case{Msg_Invalid_Color_System, u"Invalid color system or palette depth"},
                    Text_Case{Msg_Palette_Install, u"Heidi palette install failure"},
                    Text_Case{4000, u""}),
    [](const testing::TestParamInfo<Text_Case>& info) {
        // The id keeps the names distinct and within the letters, digits and underscores that
        // GoogleTest accepts, as in "text_4000".
        return "text_" + std::to_string(info.param.text_id);
    });

TEST(Report, SourceNameLocationCarriesTheEmptyMember) {
    try {
        // The source's own name is passed as the location, so the same word is expected in the
        // location and in the stamp.
        raise_report<HT_Error>(Rasterplcfg_Source, Msg_Memory_Allocation, Rasterplcfg_Source.name,
                               u"pCF");
        // Handlers are tried in order, so the severe one stands first: a handler for a base type
        // placed before it would take the report and hide the wrong type.
        FAIL() << "nothing raised";
    } catch (const HT_Severe_Error&) {
        FAIL() << "an ordinary report came out severe";
    } catch (const HT_Error& report) {
        EXPECT_EQ(report.severity(), 2);
        EXPECT_EQ(std::u16string(report.location()), u"rasterplcfg");
        EXPECT_EQ(std::u16string(report.detail()), u"pCF");
        EXPECT_EQ(std::u16string(report.stamp()), u"$Workfile: rasterplcfg $ $Revision: 5 $");
        EXPECT_EQ(report.message_text(), u"INTERNAL ERROR - Memory allocation");
    }
}

TEST(Report, DescriptionFormatOfTheBuildLanguage) {
    // The expected text is the French one, so the test holds only for resources built in that
    // language.
    EXPECT_EQ(load_driver_string(Msg_Description_Format), u" - par %s");
}

} // namespace
