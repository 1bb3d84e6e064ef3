// The colour substitution group: the lists' entries and values, the colour picker behind
// "Autres couleurs", and which controls the user can reach.
#include "custom_dialog_fixture.h"
#include "dialog_picture_check.h"

#include <win/ui_script.h>

namespace {

constexpr LONG Rouge = 0x0000FF;
constexpr LONG Noir = 0xFFFFFF;
// Picker index 11, no standard colour.
constexpr LONG Pale_Red = 0x7F7FFF;

const std::vector<Item> Rule_One_On = {
    {u"RASTER_ChangeColor", 1, true},
    {u"RASTER_ConvertColor1", 1, true},
};

class Color_Substitution_Dialog : public Custom_Dialog_Test {
protected:
    std::vector<std::string> refusals() const {
        std::vector<std::string> reasons;
        for (const Platform_Refused_Event& refused : Platform_Script().refused())
            reasons.push_back(refused.reason);
        return reasons;
    }
};

TEST_F(Color_Substitution_Dialog, ListsCarryTheStandardValuesWhiteBeingZero) {
    configure({.items = Rule_One_On});
    EXPECT_TRUE(run("select 1004 7\nselect 1008 0\nclick 1\n"));
    EXPECT_EQ(held(u"RASTER_RGB_Compare1_IndexColor"), Noir);
    EXPECT_EQ(held(u"RASTER_RGB_Swap1_IndexColor"), 0);

    const std::vector<LONG> values = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                      0xFF0000, 0xFF00FF, 0xFFFFFF, 0x000000};
    const auto& print = control(1008).items;
    ASSERT_EQ(print.size(), 9u);
    for (std::size_t k = 0; k < values.size(); ++k)
        EXPECT_EQ(static_cast<LONG>(print[k].data), values[k]) << k;
    EXPECT_EQ(print[0].text, u"Blanc");
    EXPECT_EQ(print[7].text, u"Noir");
    EXPECT_EQ(print[8].text, u"Autres couleurs");
    EXPECT_EQ(control(1004).items.size(), 8u); // source lists have no custom colour
}

TEST_F(Color_Substitution_Dialog, ColourOutsideTheStandardOnes) {
    configure({.items = {{u"RASTER_RGB_Compare2_IndexColor", Pale_Red},
                         {u"RASTER_RGB_Swap2_IndexColor", Pale_Red}}});
    EXPECT_TRUE(run("click 1\n"));
    // The print list opens on "Autres couleurs", which carries the colour; the source list has
    // no entry for it and opens without a selection, which OK writes as -1.
    EXPECT_EQ(control(1009).selection, 8);
    EXPECT_EQ(static_cast<LONG>(control(1009).items[8].data), Pale_Red);
    EXPECT_EQ(control(1006).selection, -1);
    EXPECT_EQ(held(u"RASTER_RGB_Swap2_IndexColor"), Pale_Red);
    EXPECT_EQ(held(u"RASTER_RGB_Compare2_IndexColor"), -1);
}

// "Autres couleurs" shows the colour it carries: one picked in an earlier run opens in its own
// colour, not white.
TEST_F(Color_Substitution_Dialog, AColourPickedEarlierReopensInItsSwatch) {
    configure({.items = {{u"RASTER_ChangeColor", 1, true},
                         {u"RASTER_ConvertColor2", 1, true},
                         {u"RASTER_RGB_Swap2_IndexColor", Pale_Red}}});
    const std::string picture = (folder / "reopened.png").string();
    EXPECT_FALSE(run("picture " + picture + "\nclick 2\n"));
    ASSERT_EQ(control(1009).selection, 8);
    // List 1009 at (184, 63); the value 0x00BBGGRR 0x7F7FFF is red ff, green and blue 7f.
    EXPECT_EQ(swatch_in_picture(picture, 184, 63), RGB(0xFF, 0x7F, 0x7F));
}

struct Pick_Case {
    const char* name;
    const char* pick;
    LONG stored;
    int selection; // of list 1008 after the pick
};

class Picking : public Color_Substitution_Dialog, public testing::WithParamInterface<Pick_Case> {};

TEST_P(Picking, OtherColoursAsksThePickerFromTheCurrentColour) {
    std::vector<Item> items = Rule_One_On;
    items.push_back({u"RASTER_RGB_Swap1_IndexColor", Pale_Red});
    configure({.items = items});
    EXPECT_TRUE(run(std::string("pick ") + GetParam().pick + "\nselect 1008 8\nclick 1\n"));
    EXPECT_EQ(Platform_Headless().color_pickers(), std::vector<int>{11});
    EXPECT_EQ(held(u"RASTER_RGB_Swap1_IndexColor"), GetParam().stored);
    EXPECT_EQ(control(1008).selection, GetParam().selection);
}

INSTANTIATE_TEST_SUITE_P(Cases, Picking,
                         testing::Values(Pick_Case{"Grey250", "250", 0x545454, 8},
                                         Pick_Case{"Cancelled", "cancel", Pale_Red, 8},
                                         Pick_Case{"SameIndex", "11", Pale_Red, 8},
                                         Pick_Case{"IndexZero", "0", Pale_Red, 8},
                                         Pick_Case{"StandardRed", "1", Rouge, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Color_Substitution_Dialog, OtherColoursStartsFromTheListsCurrentColour) {
    std::vector<Item> items = Rule_One_On;
    configure({.items = items});
    EXPECT_TRUE(run("pick 250\nselect 1008 8\nselect 1008 2\nselect 1008 8\nclick 1\n"));
    // The second time the picker starts from yellow (2), the list's current colour, and is
    // cancelled (no pick waiting): "Autres couleurs" then carries yellow.
    EXPECT_EQ(Platform_Headless().color_pickers(), (std::vector<int>{0, 2}));
    EXPECT_EQ(held(u"RASTER_RGB_Swap1_IndexColor"), 0x00FFFF);
}

TEST_F(Color_Substitution_Dialog, ConvertToBlackLocksTheRulesUntilUnticked) {
    configure({.items = {{u"RASTER_ChangeColor", 1, true},
                         {u"RASTER_Draw2Black", 1, true},
                         {u"RASTER_ConvertColor1", 1, true}}});
    EXPECT_TRUE(run("click 1021\nselect 1004 1\nclick 1005\nclick 1022\nclick 1022\nclick 1\n"));
    EXPECT_EQ(refusals(),
              (std::vector<std::string>{"control 1021 is disabled", "control 1004 is disabled"}));
    // Unticking convert-to-black gave each rule back its lists by its own flag.
    for (int id : {1021, 1022, 1023, 1004, 1008})
        EXPECT_TRUE(control(id).enabled()) << id;
    for (int id : {1006, 1009, 1007, 1010})
        EXPECT_FALSE(control(id).enabled()) << id;
    EXPECT_EQ(held(u"RASTER_Draw2Black"), 0);
    EXPECT_EQ(held(u"RASTER_ConvertColor1"), 1);
    EXPECT_EQ(held(u"RASTER_ConvertColor2"), 0);
}

TEST_F(Color_Substitution_Dialog, ConversionOffGreysTheWholeGroup) {
    configure({.items = Rule_One_On});
    EXPECT_TRUE(run("click 1001\nclick 1\n"));
    EXPECT_TRUE(control(1001).enabled());
    for (int id : {1005, 1021, 1022, 1023, 1004, 1006, 1007, 1008, 1009, 1010})
        EXPECT_FALSE(control(id).enabled()) << id;
    EXPECT_EQ(held(u"RASTER_ChangeColor"), 0);
    EXPECT_EQ(held(u"RASTER_ConvertColor1"), 1); // kept, only greyed
}

TEST_F(Color_Substitution_Dialog, AbsentItemLeavesItsListEmpty) {
    configure({.items = Rule_One_On, .missing = {u"RASTER_RGB_Swap1_IndexColor"}});
    EXPECT_TRUE(run("click 1\n"));
    EXPECT_TRUE(control(1008).items.empty());
    EXPECT_EQ(held(u"RASTER_RGB_Swap1_IndexColor"), std::nullopt);
    EXPECT_EQ(held(u"RASTER_RGB_Compare1_IndexColor"), 0);
}

} // namespace
