// The dialog's reading and writing of the custom items: the capability test of every item but the
// colour substitution, the dialog defaults, the paper kinds of the colour output and the items of
// the print mode.
#include "settings/advanced_settings.h"
#include "settings/custom_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../platform_heidi/census_fixture.h"
#include "custom_definition.h"

namespace {

// The definition is a member because the tests look into it after read() has returned, to see what
// a write did to its items. Reading also fills the global Current_Tuning, so a test has two places
// to check: the returned settings and that global.
class Custom_Settings_Test : public Census_Test {
protected:
    void SetUp() override {
        Census_Test::SetUp();
        // Starts each test from the default entry, so a number left by an earlier test cannot pass
        // for one that was just read.
        Current_Tuning = Tuning_Entry{};
    }
    void TearDown() override {
        // Without this the definition would live until the fixture object is destroyed, which is
        // after the base class has torn down.
        definition.reset();
        Census_Test::TearDown();
    }

    // Builds a definition from the setup and reads it. A second call in the same test replaces the
    // definition the first one made.
    Custom_Settings read(const Definition_Setup& setup) {
        definition = make_definition(setup);
        Custom_Settings settings;
        read_custom_settings(settings, *definition);
        return settings;
    }

    HT_Smart_Pointer<HT_Plotter_Definition> definition;
};

struct Read_Case {
    const char* name;
    Definition_Setup setup;
    // A function and not a member pointer, because the tuning numbers are not in Custom_Settings:
    // their getters ignore the argument and take the value from Current_Tuning.
    std::function<LONG(const Custom_Settings&)> field;
    LONG expected;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Read_Case& c, std::ostream* out) {
    *out << c.name;
}

class Custom_Settings_Reading : public Custom_Settings_Test,
                                public testing::WithParamInterface<Read_Case> {};

TEST_P(Custom_Settings_Reading, GivesTheFieldItsValueOrTheDialogDefault) {
    const Read_Case& c = GetParam();
    // This has to run before c.field, even for the getters that ignore the settings, since it is
    // the read that fills Current_Tuning.
    const Custom_Settings settings = read(c.setup);
    EXPECT_EQ(c.field(settings), c.expected);
}

LONG device_id(const Custom_Settings& s) {
    return s.device_id;
}
LONG media_mk(const Custom_Settings& s) {
    return s.media_index_mk;
}
LONG media_pk(const Custom_Settings& s) {
    return s.media_index_pk;
}
// Valid only after a read in the same test; before that it gives the default of Tuning_Entry.
LONG paperthick(const Custom_Settings&) {
    return Current_Tuning.paperthick;
}
LONG bothway(const Custom_Settings&) {
    return Current_Tuning.bothway;
}
LONG gamma(const Custom_Settings&) {
    return Current_Tuning.gamma;
}

// An item counts only when its capability is there too; otherwise the field gets its default, 0
// for Device_ID and 1 for PaperThick_Speed. Values are not bounded: BothSideProcess_Speed stays 5.
// Resolution picks the suffix: 300 reads _Speed, while 600 and 1200 read _Quality. The colour
// count picks the paper kind: 4 and 256 read _color, 2 and -256 read _mono. Each pair of items
// holds two different numbers, so reading the wrong one shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, Custom_Settings_Reading,
    testing::Values(
        Read_Case{"ItemWithItsCapability",
                  {.items = {{u"Device_ID", 7}}, .capabilities = {u"Device_ID"}},
                  device_id,
                  7},
        Read_Case{"ItemWithoutItsCapability", {.items = {{u"Device_ID", 7}}}, device_id, 0},
        Read_Case{"CapabilityWithoutItem", {.capabilities = {u"Device_ID"}}, device_id, 0},
        Read_Case{"BooleanItemReadsAsNumber",
                  {.items = {{u"Device_ID", 1, true}}, .capabilities = {u"Device_ID"}},
                  device_id,
                  1},
        Read_Case{"PaperThickWithoutCapabilityIsOne",
                  {.items = {{u"PaperThick_Speed", 3}}},
                  paperthick,
                  1},
        Read_Case{
            "PaperThickWithoutItemIsOne", {.capabilities = {u"PaperThick_Speed"}}, paperthick, 1},
        Read_Case{"PaperThickWithBoth",
                  {.items = {{u"PaperThick_Speed", 3}}, .capabilities = {u"PaperThick_Speed"}},
                  paperthick,
                  3},
        Read_Case{
            "BothSideOutsideZeroAndOne",
            {.items = {{u"BothSideProcess_Speed", 5}}, .capabilities = {u"BothSideProcess_Speed"}},
            bothway,
            5},
        Read_Case{"SpeedModeAt300",
                  {.dpi_x = 300.0f,
                   .items = {{u"GammaMode_Speed", 1}, {u"GammaMode_Quality", 2}},
                   .capabilities = {u"GammaMode_Speed", u"GammaMode_Quality"}},
                  gamma,
                  1},
        Read_Case{"QualityModeAt600",
                  {.dpi_x = 600.0f,
                   .items = {{u"GammaMode_Speed", 1}, {u"GammaMode_Quality", 2}},
                   .capabilities = {u"GammaMode_Speed", u"GammaMode_Quality"}},
                  gamma,
                  2},
        Read_Case{"QualityModeAtAnyOtherResolution",
                  {.dpi_x = 1200.0f,
                   .items = {{u"GammaMode_Speed", 1}, {u"GammaMode_Quality", 2}},
                   .capabilities = {u"GammaMode_Speed", u"GammaMode_Quality"}},
                  gamma,
                  2},
        Read_Case{"ColourReadsTheColourPaperKind",
                  {.colours = 256,
                   .items = {{u"PaperKindMode_mk_color", 3}, {u"PaperKindMode_mk_mono", 5}},
                   .capabilities = {u"PaperKindMode_mk_color", u"PaperKindMode_mk_mono"}},
                  media_mk,
                  3},
        Read_Case{"FourColoursAreColour",
                  {.colours = 4,
                   .items = {{u"PaperKindMode_pk_color", 3}, {u"PaperKindMode_pk_mono", 5}},
                   .capabilities = {u"PaperKindMode_pk_color", u"PaperKindMode_pk_mono"}},
                  media_pk,
                  3},
        Read_Case{"TwoColoursReadTheMonoPaperKind",
                  {.colours = 2,
                   .items = {{u"PaperKindMode_mk_color", 3}, {u"PaperKindMode_mk_mono", 5}},
                   .capabilities = {u"PaperKindMode_mk_color", u"PaperKindMode_mk_mono"}},
                  media_mk,
                  5},
        Read_Case{"GreyVariantIsMono",
                  {.colours = -256,
                   .items = {{u"PaperKindMode_pk_color", 3}, {u"PaperKindMode_pk_mono", 5}},
                   .capabilities = {u"PaperKindMode_pk_color", u"PaperKindMode_pk_mono"}},
                  media_pk,
                  5}),
    [](const auto& info) { return info.param.name; });

// The setup lists no capability at all, yet the values arrive, unlike Device_ID in the cases
// above.
TEST_F(Custom_Settings_Test, SubstitutionItemsNeedNoCapability) {
    const Custom_Settings settings = read({.items = {{u"RASTER_ChangeColor", 1, true},
                                                     {u"RASTER_ConvertColor2", 2},
                                                     {u"RASTER_RGB_Compare3_IndexColor", 0xFF00},
                                                     {u"RASTER_RGB_Swap1_IndexColor", 0xFFFFFF}}});
    EXPECT_TRUE(settings.change_color);
    EXPECT_FALSE(settings.draw_to_black);
    EXPECT_FALSE(settings.convert_color[0]);
    // The item names count from 1 and the arrays from 0: RASTER_ConvertColor2 lands in
    // convert_color[1] and RASTER_RGB_Compare3_IndexColor in compare_color[2]. The item's value 2
    // reads as true.
    EXPECT_TRUE(settings.convert_color[1]);
    EXPECT_EQ(settings.compare_color[2], 0xFF00);
    EXPECT_EQ(settings.swap_color[0], 0xFFFFFF);
    // The flags in settings.items tell whether the definition has the item, apart from its value:
    // a missing RASTER_Draw2Black gives false both here and in draw_to_black.
    EXPECT_TRUE(settings.items.change_color);
    EXPECT_FALSE(settings.items.draw_to_black);
    EXPECT_FALSE(settings.items.compare_color[0]);
}

TEST_F(Custom_Settings_Test, ColourOutputAndResolutionComeFromTheSelectedEntry) {
    const Custom_Settings settings = read({.colours = 4, .dpi_x = 600.0f});
    EXPECT_TRUE(settings.color_output);
    EXPECT_EQ(settings.resolution[0], 600.0f);
    // Only dpi_x was set to 600, so the second resolution staying at 300 shows that the two axes
    // are read separately.
    EXPECT_EQ(settings.resolution[1], 300.0f);
    EXPECT_FALSE(settings.speed_mode());
}

TEST_F(Custom_Settings_Test, WritingReplacesOnlyTheItemsThatExist) {
    // Color4Mode, PaperKindMode_mk_mono and PaperThick_Speed are left out although the items
    // exist, and ColorCorrectMode is listed although its item does not. These are the mismatches
    // the write has to cope with.
    const std::vector<std::u16string> capabilities = {u"Device_ID",
                                                      u"CartrigeOpt",
                                                      u"PaperKindMode_mk_color",
                                                      u"PaperKindMode_pk_color",
                                                      u"ColorCorrectMode",
                                                      u"BothSideProcess_Speed",
                                                      u"InkDensity_Speed"};
    Custom_Settings settings = read({.items = {{u"Device_ID", 4},
                                               {u"Color4Mode", 9},
                                               {u"CartrigeOpt", 2},
                                               {u"PaperKindMode_mk_color", 1},
                                               {u"PaperKindMode_mk_mono", 6},
                                               {u"PaperKindMode_pk_color", 3},
                                               {u"BothSideProcess_Speed", 5},
                                               {u"InkDensity_Speed", 0},
                                               {u"PaperThick_Speed", 3},
                                               {u"RASTER_Draw2Black", 0, true},
                                               {u"RASTER_RGB_Compare1_IndexColor", 0xFF}},
                                     .capabilities = capabilities});
    // Taken before the write for the comparison at the end of the test.
    const auto before = items_of(*definition)->find_item(u"Device_ID")->get_data();
    settings.set_media_index_in_use(7); // the `pk` configuration: CartrigeOpt is 2
    settings.draw_to_black = true;
    // -1 must come back as a plain number, not as a boolean or a masked colour.
    settings.compare_color[0] = -1;
    // The tuning numbers are changed in the global, since the write takes them from there and not
    // from the settings.
    Current_Tuning.inkdensity = -20;
    write_custom_settings(settings);

    // Unchanged items are listed as well, so a write into the wrong item fails here.
    // PaperThick_Speed goes from 3 to 1 because, without its capability, the read had already
    // replaced the 3 with the default. Of the paper kinds only the pk colour item changes, from 3
    // to 7.
    const struct {
        const char16_t* key;
        LONG value;
        bool boolean;
    } expected[] = {
        {u"Device_ID", 4, false},
        {u"Color4Mode", 0, false}, // no capability: written with the default
        {u"CartrigeOpt", 2, false},
        {u"PaperKindMode_mk_color", 1, false},
        {u"PaperKindMode_mk_mono", 6, false}, // not the current colour output: kept
        {u"PaperKindMode_pk_color", 7, false},
        {u"BothSideProcess_Speed", 5, false},
        {u"InkDensity_Speed", -20, false},
        {u"PaperThick_Speed", 1, false},
        {u"RASTER_Draw2Black", 1, true},
        {u"RASTER_RGB_Compare1_IndexColor", -1, false},
    };
    for (const auto& e : expected) {
        const std::optional<Item> item = held(*definition, e.key);
        // Stops the test before an empty optional is dereferenced below. The key is narrowed
        // character by character for the message, which works because the keys are plain ASCII.
        ASSERT_TRUE(item) << std::string(e.key, e.key + std::char_traits<char16_t>::length(e.key));
        EXPECT_EQ(item->value, e.value);
        EXPECT_EQ(item->boolean, e.boolean);
    }
    // The capability of ColorCorrectMode without its item: nothing is created.
    EXPECT_FALSE(held(*definition, u"ColorCorrectMode"));
    // Eleven items went in; a created ColorCorrectMode would make twelve.
    EXPECT_EQ(items_of(*definition)->get_item_count(), 11);
    // Device_ID is 4 before and after, so its value cannot show that it was written. A different
    // data object does: the write puts a new one in place instead of changing the old one.
    EXPECT_NE(items_of(*definition)->find_item(u"Device_ID")->get_data().get(), before.get());
}

// The settings are read at 300 dpi, which is speed mode, so the other mode is quality and the
// entry goes to the _Quality items. No capability is listed: here the existence of the item is
// enough.
TEST_F(Custom_Settings_Test, TheOtherModeIsWrittenWhereItsItemsExist) {
    const Custom_Settings settings = read({.dpi_x = 300.0f,
                                           .items = {{u"GammaMode_Speed", 0},
                                                     {u"GammaMode_Quality", 0},
                                                     {u"PageDryingTime_Quality", 0}}});
    Tuning_Entry quality;
    quality.gamma = 1;
    quality.pagedrying = 40;
    quality.inkdensity = -3;
    write_other_mode_tuning(settings, *definition, quality);
    EXPECT_EQ(held(*definition, u"GammaMode_Quality")->value, 1);
    EXPECT_EQ(held(*definition, u"PageDryingTime_Quality")->value, 40);
    // The current mode's item keeps its 0 although the entry passed in has gamma 1.
    EXPECT_EQ(held(*definition, u"GammaMode_Speed")->value, 0);
    // The entry's inkdensity of -3 has no item to go to, and none is created for it.
    EXPECT_FALSE(held(*definition, u"InkDensity_Quality"));
}

} // namespace
