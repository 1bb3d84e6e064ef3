// The plot configuration's paper source, media size, colour output and copies as the device
// reads them before a picture.
#include <heidi/plotter_definition.h>

#include "device/selected_entry.h"
#include "device_fixture.h"

namespace {

// Every test starts from a device whose held definition comes from a default Page_Setup. A test
// changes that definition or a device member in place, calls one read_ method and checks the
// member it sets. Members are given a wrong value first where an untouched one could pass for a
// right one.
class Media_Setup : public Device_Test {
protected:
    void SetUp() override {
        Device_Test::SetUp();
        configure(Page_Setup{});
    }
    // Gives the configuration inside the definition the device holds, not a copy: a value set here
    // is what the next read_ call must see.
    HT_Media_Configuration& media() {
        return *device->held_definition()->get_plotter_configuration()->get_media_configuration();
    }
};

struct Source_Case {
    const char16_t* name;
    LONG source;
    LONG code;
};

// Only the exact names P0 to P3 select a source. Lower case, an unlisted number, a trailing blank
// and an empty name all fall back to source 0 with code 0, which differs from the 530 of a real
// P0.
const Source_Case Source_Cases[] = {
    {u"P0", 0, 530}, {u"P1", 1, 256}, {u"P2", 2, 7},  {u"P3", 3, 4},
    {u"p2", 0, 0},   {u"P4", 0, 0},   {u"P2 ", 0, 0}, {u"", 0, 0},
};

TEST_F(Media_Setup, PaperSourceNamesGiveSourceAndCode) {
    for (const Source_Case& c : Source_Cases) {
        // Narrowing unit by unit is enough for the trace, as the names are plain ASCII.
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        // Neither 3 nor 99 is what a fallback row expects, so those rows show that both members
        // are written even when the name is unknown.
        device->m_paper_source = 3;
        device->m_paper_source_code = 99;
        media().set_source_name(c.name);
        device->read_paper_source();
        EXPECT_EQ(device->m_paper_source, c.source);
        EXPECT_EQ(device->m_paper_source_code, c.code);
    }
}

struct Size_Case {
    const char* name;
    LONG device_id;
    LONG source;
    const char16_t* size_name;
    LONG expected; // the index starts at 99
};

// A size matches when it begins with a list entry, case included. Devices 0 and 1 give group A's
// indexes, device 2 group B's, other ids none. The user size is the last entry where a list has
// one: index 19 of 20 on group A's roll, 26 of 27 on group B's, 15 of 16 on its manual feed.
const Size_Case Size_Cases[] = {
    {"FirstEntry", 0, 0, u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)", 0},
    {"GroupBLandscapeA1", 2, 0, u"A1_Paysage_Papier_roul._(841.00_x_594.00_mm)", 7},
    {"GroupAHasNoLandscapeA1", 0, 0, u"A1_Paysage_Papier_roul._(841.00_x_594.00_mm)", 99},
    {"DeviceOneIsGroupA", 1, 0, u"ANSI_D_Portrait_Papier_roul._(558.80_x_863.60_mm)", 11},
    {"CaseCounts", 2, 0, u"a4_portrait_papier_roul._(210.00_x_297.00_mm)", 99},
    {"ArchEIsNotArchE1", 2, 0, u"ARCH_E_Portrait_Papier_roul._(914.40_x_1219.20_mm)", 25},
    {"ArchE1", 2, 0, u"ARCH_E1_Portrait_Papier_roul._(762.00_x_1066.80_mm)", 24},
    {"NameShorterThanTheEntry", 2, 0, u"A4_Portrait_Papier", 99},
    {"UserSizeOnTheRoll", 0, 0, u"User-1_(500.00_x_700.00_mm)", 19},
    {"UserSizeGroupBRoll", 2, 0, u"User-2_(914.40_x_1500.00_mm)", 26},
    {"UserSizeManualFeed", 2, 3, u"User-1_(500.00_x_700.00_mm)", 15},
    {"UserSizeNotOnTheEconomyRoll", 0, 1, u"User-1_(500.00_x_700.00_mm)", 99},
    {"UserSizeNotOnTheSheetTray", 2, 2, u"User-1_(500.00_x_700.00_mm)", 99},
    {"UserPrefixCounts", 0, 0, u"user-1_(500.00_x_700.00_mm)", 99},
    {"EconomyRoll", 2, 1, u"ARCH_E_Eco._papier_roul._(914.40_x_1219.20_mm)", 14},
    {"SheetTrayAccent", 0, 2, u"ARCH_A_Bac_feuille_à_feuille_(228.60_x_304.80_mm)", 3},
    {"SheetTrayGroupBHasNoArchA", 2, 2, u"ARCH_A_Bac_feuille_à_feuille_(228.60_x_304.80_mm)", 99},
    {"RollNameOnTheManualFeed", 0, 3, u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)", 99},
    {"OtherDeviceHasNoList", 3, 0, u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)", 99},
    {"NegativeDeviceHasNoList", -1, 0, u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)", 99},
    {"SourceOutsideHasNoList", 0, 4, u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)", 99},
};

TEST_F(Media_Setup, SizeNamesSelectTheirEntry) {
    for (const Size_Case& c : Size_Cases) {
        SCOPED_TRACE(c.name);
        device->m_device_id = c.device_id;
        device->m_paper_source = c.source;
        // The longest list has 27 entries, so 99 can't be a real index; finding it afterwards
        // means that read_media_size left the member alone.
        device->m_media_size_index = 99;
        media().set_size_name(c.size_name);
        device->read_media_size();
        EXPECT_EQ(device->m_media_size_index, c.expected);
    }
}

struct Color_Case {
    LONG count;
    LONG color;
};

// Only the exact counts 4 and 256 give 1. A count of 16 gives 0, and so do the negative ones, so
// neither a magnitude nor a "more than two" test would do.
TEST_F(Media_Setup, ColourCountsFourAnd256MeanColour) {
    const Color_Case cases[] = {{4, 1}, {256, 1}, {2, 0}, {-2, 0}, {-4, 0}, {-256, 0}, {16, 0}};
    const Selected_Entry selected = selected_entry(device->held_definition());
    ASSERT_TRUE(selected.entry);
    for (const Color_Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Starts from the opposite value, so a read that writes nothing fails in every row.
        device->m_color_output = 1 - c.color;
        selected.entry->set_color_count(c.count);
        device->read_color_output();
        EXPECT_EQ(device->m_color_output, c.color);
    }
}

TEST_F(Media_Setup, CopiesComeFromTheMedia) {
    media().set_copies(7);
    device->read_copies();
    EXPECT_EQ(device->m_copies, 7);
}

// This device never received a definition. Each of the four reads gives the same report 101 under
// begin_picture's name, not under its own.
TEST(Media_Setup_Without_Definition, IsReportedFromBeginPicture) {
    Test_Driver device;
    const Expected_Report report{false, 101, u"RASTER_Driver::begin_picture", u"raster",
                                 Raster_Stamp};
    expect_report([&] { device.read_paper_source(); }, report);
    expect_report([&] { device.read_media_size(); }, report);
    expect_report([&] { device.read_color_output(); }, report);
    expect_report([&] { device.read_copies(); }, report);
}

} // namespace
