// The custom items of the plot configuration as the device copies them into its members.
#include <array>

#include "device_fixture.h"

namespace {

using RGB = std::array<int, 3>;

// Copies the channels into an RGB, whose == compares all three by value.
RGB bytes_of(const RGB_Bytes& colour) {
    return {colour[0], colour[1], colour[2]};
}

// The items are the input and the rest is what the device members must hold afterwards. Position n
// of the arrays belongs to the items numbered n + 1.
struct Conversion_Case {
    const char* name;
    std::vector<Item> items;
    DWORD back_color;
    LONG change_color;
    LONG draw_to_black;
    std::array<LONG, 3> convert;
    std::array<RGB, 3> compare;
    std::array<RGB, 3> swap;
};

constexpr RGB Zero{0, 0, 0};
constexpr std::array<RGB, 3> All_Zero{Zero, Zero, Zero};

// Compare and swap items hold red in the low byte, so 0x00445566 becomes 0x66, 0x55, 0x44; the
// back colour keeps its order and only gains the 0xFF on top. With RASTER_ChangeColor off or
// RASTER_Draw2Black on, the substitutions are not taken over at all. Otherwise the colours present
// are stored even for a substitution that is off, and one that lacks its compare or swap colour is
// turned off. m_change_color ends as 1 only when drawing to black is on or at least one
// substitution is left in use.
const Conversion_Case Conversion_Cases[] = {
    {"NoItems", {}, 0xFF000000u, 0, 0, {0, 0, 0}, All_Zero, All_Zero},
    {"BackColorGetsAnOpaqueTopByte",
     {long_item(u"RASTER_RGB_Back_Color", 0x00123456)},
     0xFF123456u,
     0,
     0,
     {0, 0, 0},
     All_Zero,
     All_Zero},
    {"ConversionOffIgnoresTheSubstitutions",
     {bool_item(u"RASTER_ChangeColor", false), bool_item(u"RASTER_Draw2Black", true),
      bool_item(u"RASTER_ConvertColor1", true), long_item(u"RASTER_RGB_Compare1_IndexColor", 0xFF),
      long_item(u"RASTER_RGB_Swap1_IndexColor", 0xFF00)},
     0xFF000000u,
     0,
     0,
     {0, 0, 0},
     All_Zero,
     All_Zero},
    {"DrawToBlackTurnsEverySubstitutionOff",
     {bool_item(u"RASTER_ChangeColor", true), bool_item(u"RASTER_Draw2Black", true),
      bool_item(u"RASTER_ConvertColor1", true), long_item(u"RASTER_RGB_Compare1_IndexColor", 0xFF),
      long_item(u"RASTER_RGB_Swap1_IndexColor", 0xFF00)},
     0xFF000000u,
     1,
     1,
     {0, 0, 0},
     All_Zero,
     All_Zero},
    {"NoSubstitutionInUseTurnsConversionOff",
     {bool_item(u"RASTER_ChangeColor", true), bool_item(u"RASTER_Draw2Black", false),
      bool_item(u"RASTER_ConvertColor1", false), bool_item(u"RASTER_ConvertColor2", false),
      bool_item(u"RASTER_ConvertColor3", false), long_item(u"RASTER_RGB_Compare2_IndexColor", 0xFF),
      long_item(u"RASTER_RGB_Swap2_IndexColor", 0xFF0000)},
     0xFF000000u,
     0,
     0,
     {0, 0, 0},
     {Zero, RGB{255, 0, 0}, Zero},
     {Zero, RGB{0, 0, 255}, Zero}},
    {"MissingCompareTurnsItsSubstitutionOffButTheSwapIsRead",
     {bool_item(u"RASTER_ChangeColor", true), bool_item(u"RASTER_ConvertColor1", true),
      long_item(u"RASTER_RGB_Swap1_IndexColor", 0x00030201),
      bool_item(u"RASTER_ConvertColor3", true),
      long_item(u"RASTER_RGB_Compare3_IndexColor", 0x0A0B0C),
      long_item(u"RASTER_RGB_Swap3_IndexColor", 0x0D0E0F)},
     0xFF000000u,
     1,
     0,
     {0, 0, 1},
     {Zero, Zero, RGB{0x0C, 0x0B, 0x0A}},
     {RGB{1, 2, 3}, Zero, RGB{0x0F, 0x0E, 0x0D}}},
    {"MissingSwapTurnsItsSubstitutionOff",
     {bool_item(u"RASTER_ChangeColor", true), bool_item(u"RASTER_ConvertColor2", true),
      long_item(u"RASTER_RGB_Compare2_IndexColor", 0x00445566)},
     0xFF000000u,
     0,
     0,
     {0, 0, 0},
     {Zero, RGB{0x66, 0x55, 0x44}, Zero},
     All_Zero},
    {"WhiteSwapIsStoredAsBlackWhiteCompareStaysWhite",
     {bool_item(u"RASTER_ChangeColor", true), bool_item(u"RASTER_ConvertColor2", true),
      long_item(u"RASTER_RGB_Compare2_IndexColor", 0xFFFFFF),
      long_item(u"RASTER_RGB_Swap2_IndexColor", 0xFFFFFF)},
     0xFF000000u,
     1,
     0,
     {0, 1, 0},
     {Zero, RGB{255, 255, 255}, Zero},
     All_Zero},
};

class Conversion_Items : public Device_Test, public testing::WithParamInterface<Conversion_Case> {};

TEST_P(Conversion_Items, LandInTheColourMembers) {
    const Conversion_Case& c = GetParam();
    // The page keeps its defaults, so the cases differ in their items alone.
    configure(Page_Setup{}, c.items);
    EXPECT_EQ(device->m_back_color, c.back_color);
    EXPECT_EQ(device->m_change_color, c.change_color);
    EXPECT_EQ(device->m_draw_to_black, c.draw_to_black);
    for (int n = 0; n < 3; ++n) {
        // The trace shows the number used in the item names, so n = 1 is reported as 2, for
        // RASTER_ConvertColor2.
        SCOPED_TRACE(n + 1);
        EXPECT_EQ(device->m_convert_color[n], c.convert[n]);
        EXPECT_EQ(bytes_of(device->m_compare_color[n]), c.compare[n]);
        EXPECT_EQ(bytes_of(device->m_swap_color[n]), c.swap[n]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Conversion_Items, testing::ValuesIn(Conversion_Cases),
                         [](const testing::TestParamInfo<Conversion_Case>& info) {
                             // gtest accepts only unique names of letters, digits and underscores
                             // here.
                             return std::string(info.param.name);
                         });

// Each item of a printer value and the member (or half of a tuning pair) it belongs in.
struct Printer_Item {
    const char16_t* key;
    // Returns the address of the member, so one table entry serves both to fill the member
    // beforehand and to read it afterwards.
    LONG* (*member)(RASTER_Driver&);
};

// A pointer to member cannot name a part of another member, such as m_gamma_mode.speed. A lambda
// can, and since it captures nothing it converts to the plain function pointer that Printer_Item
// holds.
#define MEMBER(expression) [](RASTER_Driver& d) { return &d.expression; }

// The position of an entry decides the value it is tested with, through value_of_item. Entry 0 is
// also the single item present in AbsentItemsKeepWhatTheMembersHeld, so a new first entry changes
// what that test sets.
const Printer_Item Printer_Items[] = {
    {u"Device_ID", MEMBER(m_device_id)},
    {u"PaperKindMode_mk_color", MEMBER(m_paper_kind_mode_mk_color)},
    {u"PaperKindMode_mk_mono", MEMBER(m_paper_kind_mode_mk_mono)},
    {u"PaperKindMode_pk_color", MEMBER(m_paper_kind_mode_pk_color)},
    {u"PaperKindMode_pk_mono", MEMBER(m_paper_kind_mode_pk_mono)},
    {u"ColorCorrectMode", MEMBER(m_color_correct_mode)},
    {u"CartrigeOpt", MEMBER(m_cartrige_opt)},
    {u"Color4Mode", MEMBER(m_color4_mode)},
    {u"GammaMode_Speed", MEMBER(m_gamma_mode.speed)},
    {u"GammaMode_Quality", MEMBER(m_gamma_mode.quality)},
    {u"BothSideProcess_Speed", MEMBER(m_both_side_process.speed)},
    {u"BothSideProcess_Quality", MEMBER(m_both_side_process.quality)},
    {u"RollTensionMode_Speed", MEMBER(m_roll_tension_mode.speed)},
    {u"RollTensionMode_Quality", MEMBER(m_roll_tension_mode.quality)},
    {u"FeedOffset_Speed", MEMBER(m_feed_offset.speed)},
    {u"FeedOffset_Quality", MEMBER(m_feed_offset.quality)},
    {u"InkDensity_Speed", MEMBER(m_ink_density.speed)},
    {u"InkDensity_Quality", MEMBER(m_ink_density.quality)},
    {u"InkDensity2_Speed", MEMBER(m_ink_density2.speed)},
    {u"InkDensity2_Quality", MEMBER(m_ink_density2.quality)},
    {u"PageDryingTime_Speed", MEMBER(m_page_drying_time.speed)},
    {u"PageDryingTime_Quality", MEMBER(m_page_drying_time.quality)},
    {u"PaperThick_Speed", MEMBER(m_paper_thick.speed)},
    {u"PaperThick_Quality", MEMBER(m_paper_thick.quality)},
    {u"VacuumIndex_Speed", MEMBER(m_vacuum_index.speed)},
    {u"VacuumIndex_Quality", MEMBER(m_vacuum_index.quality)},
    {u"PlatenGapMode_Speed", MEMBER(m_platen_gap_mode.speed)},
    {u"PlatenGapMode_Quality", MEMBER(m_platen_gap_mode.quality)},
};

#undef MEMBER

// Gives each item a value of its own, 1000, 1017, 1034 and so on up to 1459 for index 27. An item
// that lands in another item's member, or in the wrong half of a pair, therefore shows. None is 0,
// so a member left at zero shows as well.
LONG value_of_item(std::size_t index) {
    return static_cast<LONG>(1000 + 17 * index);
}

using Printer_Values = Device_Test;

TEST_F(Printer_Values, EveryItemLandsInItsOwnMember) {
    std::vector<Item> items;
    for (std::size_t i = 0; i < std::size(Printer_Items); ++i)
        items.push_back(long_item(Printer_Items[i].key, value_of_item(i)));
    // All items go in with one definition and are checked only afterwards, so an item that
    // overwrites the member of another is caught too.
    configure(Page_Setup{}, items);
    for (std::size_t i = 0; i < std::size(Printer_Items); ++i)
        EXPECT_EQ(*Printer_Items[i].member(*device), value_of_item(i)) << "item " << i;
}

TEST_F(Printer_Values, AbsentItemsKeepWhatTheMembersHeld) {
    // Negated values cannot be mistaken for those value_of_item gives, and being nonzero they also
    // reveal a member that is reset to 0 when its item is absent.
    for (std::size_t i = 0; i < std::size(Printer_Items); ++i)
        *Printer_Items[i].member(*device) = -value_of_item(i);
    // Only the first item is present; the colour switches are rewritten even when absent.
    device->m_change_color = 1;
    configure(Page_Setup{}, {long_item(Printer_Items[0].key, 5)});
    EXPECT_EQ(*Printer_Items[0].member(*device), 5);
    // Starts at 1 because entry 0 was present and has just been checked for its new value.
    for (std::size_t i = 1; i < std::size(Printer_Items); ++i)
        EXPECT_EQ(*Printer_Items[i].member(*device), -value_of_item(i)) << "item " << i;
    // Unlike the printer values, this switch does not keep the 1 set above: with no
    // RASTER_ChangeColor item it falls back to 0.
    EXPECT_EQ(device->m_change_color, 0);
}

// Every new definition reads the items again, from that definition.
TEST_F(Printer_Values, ANewDefinitionReadsItsOwnItems) {
    // Drawing to black keeps colour conversion on without any substitution, so after this
    // definition both switches are 1. The zeros checked at the end must then come from the second
    // definition.
    configure(Page_Setup{},
              {long_item(u"GammaMode_Quality", 1), bool_item(u"RASTER_ChangeColor", true),
               bool_item(u"RASTER_Draw2Black", true)});
    // Leaves out both switches and changes the one printer value, which covers an item that is
    // replaced as well as items that disappear.
    configure(Page_Setup{}, {long_item(u"GammaMode_Quality", 2)});
    EXPECT_EQ(device->m_gamma_mode.quality, 2);
    EXPECT_EQ(device->m_change_color, 0);
    EXPECT_EQ(device->m_draw_to_black, 0);
}

} // namespace
