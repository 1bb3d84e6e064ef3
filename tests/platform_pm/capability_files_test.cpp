// The driver's capability files of both languages, read as the caps loader reads them: every media
// size of the device's paper tables under the name the device looks for, with the printable area
// the printer expects, the resolution / colour / memory entries and every custom capability.
#include "capability_file_text.h"

#include <heidi/drc_caps_loader.h>
#include <heidi/plotter_capabilities.h>
#include <heidi/pm.h>
#include <heidi/pm_error.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "test_case_name.h"

namespace {

using Name_List = std::vector<std::u16string>;

// The device's paper tables: per device group, the size names of sources 0 to 3, each a prefix
// the configured name must begin with.
const std::vector<Name_List> Group_A = {
    {u"A4_Portrait_Papier_roul.",     u"A4_Paysage_Papier_roul.",
     u"A3_Portrait_Papier_roul.",     u"A3_Paysage_Papier_roul.",
     u"A2_Portrait_Papier_roul.",     u"A2_Paysage_Papier_roul.",
     u"A1_Portrait_Papier_roul.",     u"ANSI_B_Portrait_Papier_roul.",
     u"ANSI_B_Paysage_Papier_roul.",  u"ANSI_C_Portrait_Papier_roul.",
     u"ANSI_C_Paysage_Papier_roul.",  u"ANSI_D_Portrait_Papier_roul.",
     u"ARCH_A_Portrait_Papier_roul.", u"ARCH_A_Paysage_Papier_roul.",
     u"ARCH_B_Portrait_Papier_roul.", u"ARCH_B_Paysage_Papier_roul.",
     u"ARCH_C_Portrait_Papier_roul.", u"ARCH_C_Paysage_Papier_roul.",
     u"ARCH_D_Portrait_Papier_roul.", u"UserDefined"},
    {u"A4_Eco._papier_roul.", u"A3_Eco._papier_roul.", u"A2_Eco._papier_roul.",
     u"A1_Eco._papier_roul.", u"ANSI_B_Eco._papier_roul.", u"ANSI_C_Eco._papier_roul.",
     u"ANSI_D_Eco._papier_roul.", u"ARCH_A_Eco._papier_roul.", u"ARCH_B_Eco._papier_roul.",
     u"ARCH_C_Eco._papier_roul.", u"ARCH_D_Eco._papier_roul."},
    {u"A4_Bac_feuille_à_feuille", u"A3_Bac_feuille_à_feuille", u"ANSI_B_Bac_feuille_à_feuille",
     u"ARCH_A_Bac_feuille_à_feuille"},
    {u"A4_Alim_manuelle", u"A3_Alim_manuelle", u"A2_Alim_manuelle", u"A1_Alim_manuelle",
     u"ANSI_B_Alim_manuelle", u"ANSI_C_Alim_manuelle", u"ANSI_D_Alim_manuelle",
     u"ARCH_A_Alim_manuelle", u"ARCH_B_Alim_manuelle", u"ARCH_C_Alim_manuelle",
     u"ARCH_D_Alim_manuelle", u"UserDefined"},
};

// Lists source by source what Group_A lists plus larger papers such as A0 and ARCH_E, except that
// ARCH_A for source 2 stands in Group_A alone. The order matters twice: table_sizes takes it as
// the expected order of the file, and matching_entry returns an index into it.
const std::vector<Name_List> Group_B = {
    {u"A4_Portrait_Papier_roul.",
     u"A4_Paysage_Papier_roul.",
     u"A3_Portrait_Papier_roul.",
     u"A3_Paysage_Papier_roul.",
     u"A2_Portrait_Papier_roul.",
     u"A2_Paysage_Papier_roul.",
     u"A1_Portrait_Papier_roul.",
     u"A1_Paysage_Papier_roul.",
     u"A0_Portrait_Papier_roul.",
     u"ANSI_B_Portrait_Papier_roul.",
     u"ANSI_B_Paysage_Papier_roul.",
     u"ANSI_C_Portrait_Papier_roul.",
     u"ANSI_C_Paysage_Papier_roul.",
     u"ANSI_D_Portrait_Papier_roul.",
     u"ANSI_D_Paysage_Papier_roul.",
     u"ANSI_E_Portrait_Papier_roul.",
     u"ARCH_A_Portrait_Papier_roul.",
     u"ARCH_A_Paysage_Papier_roul.",
     u"ARCH_B_Portrait_Papier_roul.",
     u"ARCH_B_Paysage_Papier_roul.",
     u"ARCH_C_Portrait_Papier_roul.",
     u"ARCH_C_Paysage_Papier_roul.",
     u"ARCH_D_Portrait_Papier_roul.",
     u"ARCH_D_Paysage_Papier_roul.",
     u"ARCH_E1_Portrait_Papier_roul.",
     u"ARCH_E_Portrait_Papier_roul.",
     u"UserDefined"},
    {u"A4_Eco._papier_roul.", u"A3_Eco._papier_roul.", u"A2_Eco._papier_roul.",
     u"A1_Eco._papier_roul.", u"A0_Eco._papier_roul.", u"ANSI_B_Eco._papier_roul.",
     u"ANSI_C_Eco._papier_roul.", u"ANSI_D_Eco._papier_roul.", u"ANSI_E_Eco._papier_roul.",
     u"ARCH_A_Eco._papier_roul.", u"ARCH_B_Eco._papier_roul.", u"ARCH_C_Eco._papier_roul.",
     u"ARCH_D_Eco._papier_roul.", u"ARCH_E1_Eco._papier_roul.", u"ARCH_E_Eco._papier_roul."},
    {u"A4_Bac_feuille_à_feuille", u"A3_Bac_feuille_à_feuille", u"ANSI_B_Bac_feuille_à_feuille"},
    {u"A4_Alim_manuelle", u"A3_Alim_manuelle", u"A2_Alim_manuelle", u"A1_Alim_manuelle",
     u"A0_Alim_manuelle", u"ANSI_B_Alim_manuelle", u"ANSI_C_Alim_manuelle", u"ANSI_D_Alim_manuelle",
     u"ANSI_E_Alim_manuelle", u"ARCH_A_Alim_manuelle", u"ARCH_B_Alim_manuelle",
     u"ARCH_C_Alim_manuelle", u"ARCH_D_Alim_manuelle", u"ARCH_E1_Alim_manuelle",
     u"ARCH_E_Alim_manuelle", u"UserDefined"},
};

// The Korean build names each kind of paper in its own words.
const std::vector<std::pair<std::u16string, std::u16string>> Korean_Kinds = {
    {u"_Portrait_Papier_roul.", u"_롤_용지(세로)"},
    {u"_Paysage_Papier_roul.", u"_롤_용지(가로)"},
    {u"_Eco._papier_roul.", u"_롤_용지_절약_"},
    {u"_Bac_feuille_à_feuille", u"_낱장_급지함"},
    {u"_Alim_manuelle", u"_수동_급지"},
};

// The two roll directions and the economy roll change the name or the printable area, so they are
// told apart. Sheet feeder and manual feed share Sheet, as both keep the portrait size and have
// margins on all four sides.
enum class Kind { Portrait_Roll, Landscape_Roll, Economy_Roll, Sheet };

// A paper upright, with its width the shorter side; landscape is derived by swapping the two in
// full_name and in the printable-area test.
struct Paper {
    const char16_t* millimetres; // width x length, as the names give them
    // Millimetres times 300 / 25.4, rounded to a whole dot: for A4, 210 mm gives 2480.3, kept as
    // 2480, and 297 mm gives 3507.9, kept as 3508.
    int width;                   // dots at 300 dots per inch
    int length;
};

// Keyed by what is left of a French table name once its kind is cut off, so a new paper in the
// device tables needs an entry here, or Papers.at throws std::out_of_range.
const std::map<std::u16string, Paper> Papers = {
    {u"A4", {u"210.00_x_297.00", 2480, 3508}},
    {u"A3", {u"297.00_x_420.00", 3508, 4961}},
    {u"A2", {u"420.00_x_594.00", 4961, 7016}},
    {u"A1", {u"594.00_x_841.00", 7016, 9933}},
    {u"A0", {u"841.00_x_1189.00", 9933, 14043}},
    {u"ANSI_B", {u"279.40_x_431.80", 3300, 5100}},
    {u"ANSI_C", {u"431.80_x_558.80", 5100, 6600}},
    {u"ANSI_D", {u"558.80_x_863.60", 6600, 10200}},
    {u"ANSI_E", {u"863.60_x_1117.60", 10200, 13200}},
    {u"ARCH_A", {u"228.60_x_304.80", 2700, 3600}},
    {u"ARCH_B", {u"304.80_x_457.20", 3600, 5400}},
    {u"ARCH_C", {u"457.20_x_609.60", 5400, 7200}},
    {u"ARCH_D", {u"609.60_x_914.40", 7200, 10800}},
    {u"ARCH_E1", {u"762.00_x_1066.80", 9000, 12600}},
    {u"ARCH_E", {u"914.40_x_1219.20", 10800, 14400}},
};

struct Table_Entry {
    std::u16string prefix; // in the file's language
    std::u16string paper;
    Kind kind;
};

// Splits a French table name into paper and kind by its ending. "A3_Paysage_Papier_roul." gives
// the paper "A3", Landscape_Roll and, for "ko", the prefix "A3_롤_용지(가로)". The name must end with
// one of the French kinds; "UserDefined" ends with none, so the callers keep it out.
Table_Entry table_entry(const std::u16string& french, const std::string& language) {
    Table_Entry entry;
    for (std::size_t i = 0; i < Korean_Kinds.size(); ++i) {
        const auto& [french_kind, korean_kind] = Korean_Kinds[i];
        // The five French endings exclude one another, so at most one pass of the loop gets past
        // this test.
        if (!french.ends_with(french_kind))
            continue;
        entry.paper = french.substr(0, french.size() - french_kind.size());
        entry.prefix = language == "ko" ? entry.paper + korean_kind : french;
        // The kind follows from the position in Korean_Kinds, so reordering that list changes the
        // kinds; positions 3 and 4 both become Sheet.
        entry.kind = i == 0   ? Kind::Portrait_Roll
                     : i == 1 ? Kind::Landscape_Roll
                     : i == 2 ? Kind::Economy_Roll
                              : Kind::Sheet;
    }
    return entry;
}

// Prefix, then the paper's size in millimetres, width first as the paper is fed.
std::u16string full_name(const Table_Entry& entry) {
    std::u16string size = Papers.at(entry.paper).millimetres;
    // Landscape paper is fed long side first, so the halves around "_x_" change places:
    // "297.00_x_420.00" becomes "420.00_x_297.00". The 3 is the length of "_x_".
    if (entry.kind == Kind::Landscape_Roll) {
        std::size_t x = size.find(u"_x_");
        size = size.substr(x + 3) + u"_x_" + size.substr(0, x);
    }
    // The Korean economy prefix already ends with an underscore and must not get a second one:
    // "A4_롤_용지_절약_(210.00_x_297.00_mm)" against "A4_Portrait_Papier_roul._(210.00_x_297.00_mm)".
    return entry.prefix + (entry.prefix.ends_with(u'_') ? u"(" : u"_(") + size + u"_mm)";
}

// How the device picks the entry of a configured size name: the last entry that the name begins
// with; -1 when none does.
int matching_entry(const Name_List& prefixes, const std::u16string& name) {
    // The loop doesn't stop at the first hit, so where two prefixes fit a name the later one wins;
    // the test of the device's picks depends on this.
    int found = -1;
    for (std::size_t i = 0; i < prefixes.size(); ++i)
        if (name.starts_with(prefixes[i]))
            found = static_cast<int>(i);
    return found;
}

// Rounds to the nearest whole dot, with exact halves going up on both sides of zero: 2.5 becomes
// 3, while -2.5 less 0.499999 is -2.999999, which truncates to -2.
long nearest(double v) {
    return v >= 0 ? static_cast<long>(std::trunc(v + 0.5))
                  : static_cast<long>(std::trunc(v - 0.499999));
}

// The parsed tree is kept beside the capabilities read from it, because the model record is
// checked in the tree itself.
struct Read_File {
    PM_Node top;
    HT_Std_Plotter_Capabilities capabilities;
};

// Parses the text into a tree, then fills the capabilities from that tree. The label is widened
// character by character, which is enough for the ASCII codes "fr" and "ko". A file that can't be
// read ends in an exception, so the calling test fails before its first check.
std::unique_ptr<Read_File> read_capability_file(const std::string& language) {
    auto read = std::make_unique<Read_File>();
    std::u16string label(language.begin(), language.end());
    read->top = PM_Read_Property_Text(capability_file_text(language), label);
    PM_Read_Capabilities(read->top, label, read->capabilities, HT_Caps_Loader::Replace);
    return read;
}

// Keeps the order of the file's size list, which the tests compare with the order of the device
// tables.
std::vector<std::u16string> size_names(const HT_Media_Capabilities& media) {
    std::vector<std::u16string> names;
    for (int i = 0; i < media.get_size_count(); ++i)
        names.push_back(media.get_size(i)->get_name().text());
    return names;
}

// The parameter is the language code, and each test reads the file afresh in SetUp, so no test
// sees what another did to the capabilities.
class Capability_File : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { file = read_capability_file(GetParam()); }

    HT_Media_Capabilities& media() const { return *file->capabilities.get_media_capabilities(); }
    // Every table entry but "UserDefined", source by source, group B's order first.
    std::vector<Table_Entry> table_sizes() const {
        std::vector<Table_Entry> entries;
        // The groups share most of their names, and a shared one must be expected once only.
        // Looking at group B first leaves just the ARCH_A sheet to be added from group A, so the
        // sources give 26, 15, 4 and 15 entries, 60 in all.
        std::set<std::u16string> seen;
        for (std::size_t source = 0; source < 4; ++source)
            for (const auto* group : {&Group_B, &Group_A})
                for (const std::u16string& prefix : (*group)[source])
                    if (prefix != u"UserDefined" && seen.insert(prefix).second)
                        entries.push_back(table_entry(prefix, GetParam()));
        return entries;
    }

    std::unique_ptr<Read_File> file;
};

// The standard sizes must come first and in table order, since the two lists are compared element
// by element; whatever follows them has to be a user size.
TEST_P(Capability_File, names_every_size_of_both_device_groups_then_the_user_sizes) {
    std::vector<std::u16string> expected;
    for (const Table_Entry& entry : table_sizes())
        expected.push_back(full_name(entry));
    std::vector<std::u16string> names = size_names(media());
    // At least one user size is required. The assertion also guards the next line, which would run
    // past the end of a shorter list.
    ASSERT_GT(names.size(), expected.size());
    std::vector<std::u16string> standard(names.begin(), names.begin() + expected.size());
    EXPECT_EQ(standard, expected);
    for (std::size_t i = expected.size(); i < names.size(); ++i)
        EXPECT_TRUE(names[i].starts_with(u"User-")) << testing::PrintToString(names[i]);
}

// Plays the device's lookup for each source by itself: a configured name that begins with entry i
// must lead matching_entry back to i, not to a later entry whose prefix fits as well.
TEST_P(Capability_File, every_table_entry_is_what_the_device_picks_for_its_size) {
    std::vector<std::u16string> names = size_names(media());
    for (const auto* group : {&Group_A, &Group_B}) {
        for (const Name_List& french : *group) {
            Name_List prefixes;
            // The list keeps its full length, "UserDefined" included, so that an index here is the
            // index in the device's own table. That entry is skipped only when the picks are
            // checked, as no standard size is named after it.
            for (const std::u16string& prefix : french)
                prefixes.push_back(
                    prefix == u"UserDefined" ? prefix : table_entry(prefix, GetParam()).prefix);
            for (std::size_t i = 0; i < prefixes.size(); ++i) {
                if (prefixes[i] == u"UserDefined")
                    continue;
                // Stays -1 when no configured name begins with the prefix, so a size absent from
                // the file fails the comparison too.
                int picked = -1;
                for (const std::u16string& name : names)
                    if (name.starts_with(prefixes[i]))
                        picked = matching_entry(prefixes, name);
                EXPECT_EQ(picked, static_cast<int>(i)) << testing::PrintToString(prefixes[i]);
            }
        }
    }
}

// Works out the expected dots from the paper and compares them with the file's millimetres. For
// upright A4 that is 2480 - 70 = 2410 by 3508 - 70 = 3438 dots at 300 dpi, and 4820 by 6876 at
// 600.
TEST_P(Capability_File, printable_areas_give_the_printers_printable_size_at_both_resolutions) {
    const int Margin = 35; // dots at 300 dots per inch on either side
    for (const Table_Entry& entry : table_sizes()) {
        std::u16string name = full_name(entry);
        HT_Smart_Pointer<HT_Media_Size> size = media().find_size(name.c_str());
        ASSERT_TRUE(size) << testing::PrintToString(name);
        const Paper& paper = Papers.at(entry.paper);
        bool landscape = entry.kind == Kind::Landscape_Roll;
        // Landscape takes the paper's length as its width: A4 then gives 3508 - 70 = 3438 dots
        // across and 2480 - 70 = 2410 along the feed.
        int width = (landscape ? paper.length : paper.width) - 2 * Margin;
        // Economy rolls have no margin along the feed, so A4 keeps its whole 3508 dots of length
        // there but still loses 70 dots of width.
        int length = (landscape ? paper.width : paper.length) -
                     (entry.kind == Kind::Economy_Roll ? 0 : 2 * Margin);
        const HT_Printable_Area& area = size->get_printable_area();
        for (int dpi : {300, 600}) {
            // The file's areas are in millimetres, so this is dots per millimetre.
            double scale = dpi / 25.4;
            // Each edge is rounded to a dot before the subtraction. Rounding the difference
            // instead can come out one dot apart, so the file's decimals have to suit this order
            // at both resolutions.
            EXPECT_EQ(nearest(area.max_x * scale) - nearest(area.min_x * scale), width * dpi / 300)
                << testing::PrintToString(name) << " at " << dpi;
            EXPECT_EQ(nearest(area.max_y * scale) - nearest(area.min_y * scale), length * dpi / 300)
                << testing::PrintToString(name) << " at " << dpi;
        }
        EXPECT_FALSE(size->get_size_flag());
    }
}

// The name list runs parallel to the size list: equal counts, and the same name at each index. The
// counts are asserted first because the loop uses one index for both.
TEST_P(Capability_File, every_size_is_metric_and_the_list_defaults_to_the_first) {
    ASSERT_EQ(media().get_name_count(), media().get_size_count());
    for (int i = 0; i < media().get_name_count(); ++i) {
        EXPECT_EQ(media().get_name(i)->get_name(), media().get_size(i)->get_name());
        EXPECT_TRUE(media().get_name(i)->get_property());
    }
    EXPECT_EQ(media().get_default_name_index(), 0);
}

// The order counts as well as the set, since the lists are compared as vectors.
TEST_P(Capability_File, offers_the_four_paper_sources) {
    std::vector<std::u16string> sources;
    for (int i = 0; i < media().get_source_count(); ++i)
        sources.push_back(media().get_source(i).text());
    EXPECT_EQ(sources, (std::vector<std::u16string>{u"P0", u"P1", u"P2", u"P3"}));
}

// First checks that the fields of each entry agree with one another, then that the needed
// combinations occur. Entries beyond those combinations don't fail the test.
TEST_P(Capability_File, offers_300_and_600_dpi_in_colour_grey_and_bitonal) {
    const HT_Res_Color_Mem_Capabilities& rcm = *file->capabilities.get_res_color_mem_capabilities();
    std::set<std::tuple<float, LONG, bool>> offered; // resolution, colour system, grey
    for (int i = 0; i < rcm.get_entry_count(); ++i) {
        const HT_Res_Color_Mem_Entry& entry = *rcm.get_entry(i);
        HT_Smart_Pointer<HT_Resolution> resolution =
            rcm.get_resolution(entry.get_resolution_index());
        ASSERT_TRUE(resolution);
        EXPECT_EQ(resolution->get_x(), resolution->get_y());
        // A negative depth marks a grey entry, and its colour count must then be negative too.
        bool grey = entry.get_depth() < 0;
        bool colour_output = entry.get_color_count() == 4 || entry.get_color_count() == 256;
        // A count of 4 or 256 has to mean colour output, and only that: an entry that is grey or
        // has colour system 2 must carry some other count.
        EXPECT_EQ(colour_output, !grey && entry.get_color_system() != 2) << "entry " << i;
        EXPECT_EQ(entry.get_color_count() < 0, grey) << "entry " << i;
        offered.insert({resolution->get_x(), entry.get_color_system(), grey});
    }
    // Five combinations are needed per resolution: colour systems 0 and 1, each with and without
    // grey, and system 2 without grey. That makes ten in all.
    for (float dpi : {300.0f, 600.0f}) {
        for (LONG system : {0, 1})
            for (bool grey : {false, true})
                EXPECT_TRUE(offered.count({dpi, system, grey})) << dpi << " " << system << grey;
        EXPECT_TRUE(offered.count({dpi, 2, false})) << dpi;
    }
}

// Builds the expected keys first, 40 of them: 5 booleans, 6 colour indexes, 8 plain numbers, 20
// tuning values and the background colour. Then it looks each one up in the file's custom section.
TEST_P(Capability_File, holds_every_custom_capability_with_its_kind_and_default) {
    std::map<std::u16string, std::pair<HT_Custom_Data::Kind, LONG>> expected;
    // The 0 only fills the pair; for a boolean the check below asks for false directly and doesn't
    // read this number.
    auto boolean = [&](const std::u16string& key) {
        expected[key] = {HT_Custom_Data::Boolean_Data, 0};
    };
    auto number = [&](const std::u16string& key, LONG value) {
        expected[key] = {HT_Custom_Data::Long_Data, value};
    };
    for (const char16_t* key :
         {u"RASTER_ChangeColor", u"RASTER_Draw2Black", u"RASTER_ConvertColor1",
          u"RASTER_ConvertColor2", u"RASTER_ConvertColor3"})
        boolean(key);
    for (const char16_t* n : {u"1", u"2", u"3"}) {
        number(u"RASTER_RGB_Compare" + std::u16string(n) + u"_IndexColor", 0);
        number(u"RASTER_RGB_Swap" + std::u16string(n) + u"_IndexColor", 0);
    }
    for (const char16_t* key : {u"Device_ID", u"PaperKindMode_mk_color", u"PaperKindMode_mk_mono",
                                u"PaperKindMode_pk_color", u"PaperKindMode_pk_mono",
                                u"ColorCorrectMode", u"CartrigeOpt", u"Color4Mode"})
        number(key, 0);
    // Each tuning exists once per mode, as in "InkDensity_Speed" and "InkDensity_Quality". The
    // default is the result of the comparison turned into a number: 1 for the two PaperThick keys
    // and 0 for the others.
    for (const char16_t* tuning :
         {u"GammaMode", u"BothSideProcess", u"InkDensity", u"InkDensity2", u"FeedOffset",
          u"VacuumIndex", u"RollTensionMode", u"PaperThick", u"PlatenGapMode", u"PageDryingTime"})
        for (const char16_t* mode : {u"_Speed", u"_Quality"})
            number(tuning + std::u16string(mode), std::u16string(tuning) == u"PaperThick");
    number(u"RASTER_RGB_Back_Color", 0xFFFFFF);

    const HT_Custom_Capabilities& custom = *file->capabilities.get_custom_capabilities();
    // With the lookups below, the equal count also shows up a custom item in the file that isn't
    // expected here.
    ASSERT_EQ(custom.get_item_count(), static_cast<int>(expected.size()));
    for (const auto& [key, kind_and_default] : expected) {
        HT_Smart_Pointer<HT_Custom_Item> item = custom.find_item(key.c_str());
        ASSERT_TRUE(item) << testing::PrintToString(key);
        HT_Smart_Pointer<HT_Custom_Data> data = item->get_data();
        // The kind must be settled before the values: each cast below gives null for data of
        // another kind, and its check would then be passed over silently.
        ASSERT_EQ(data->kind(), kind_and_default.first) << testing::PrintToString(key);
        if (auto* value = dynamic_cast<HT_Std_Long_Custom_Data*>(data.get())) {
            EXPECT_EQ(value->get_value(), kind_and_default.second) << testing::PrintToString(key);
        }
        if (auto* value = dynamic_cast<HT_Std_Boolean_Custom_Data*>(data.get())) {
            EXPECT_FALSE(value->get_value()) << testing::PrintToString(key);
        }
    }
}

// Looks at the tree instead of the capabilities. The position matters: the model has to be the
// first child of the directory, and its two texts must each split into two parts at a single bar.
TEST_P(Capability_File, its_first_directory_node_is_the_model_record_with_compound_texts) {
    const PM_Node* directory = file->top.child(u"DPIA_directory");
    ASSERT_TRUE(directory);
    // Guards the access to the first child below.
    ASSERT_FALSE(directory->children.empty());
    const PM_Node& model = directory->children[0];
    EXPECT_EQ(model.type, PM_Record);
    for (const char16_t* property : {u"descriptor", u"info"}) {
        const PM_Node* value = model.child(property);
        ASSERT_TRUE(value && value->type == PM_Value) << testing::PrintToString(property);
        HT_String family, model_part;
        EXPECT_TRUE(extract_compound_str_ex(value->value.c_str(), family, model_part))
            << testing::PrintToString(value->value);
    }
}

// Line and column just past the end of the text, counting characters as the reader does.
PM_Position end_of(std::string_view text) {
    PM_Position at{1, 1};
    for (char c : text) {
        if (c == '\n') {
            ++at.line;
            at.column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // UTF-8 continuation bytes have the form 10xxxxxx and are passed over, so "é" with two
            // bytes and "롤" with three each advance the column by one.
            ++at.column;
        }
    }
    return at;
}

// A cut file must either raise the reader's own error, with a place no further than the end of
// what is left, or be accepted because everything the loader needs was still there. An exception
// of another type isn't caught and fails the test.
TEST_P(Capability_File, every_cut_of_the_file_is_reported_at_a_place_inside_what_is_left) {
    // Trying each eleventh byte keeps the number of parses down; as the cuts count bytes, one may
    // also fall inside a multi-byte character.
    const std::size_t Step = 11;
    std::string text = capability_file_text(GetParam());
    // The end of the custom section, the last node the caps loader reads: a cut after it may
    // leave a whole file, with the later nodes (the host's notes) cut off.
    const std::size_t custom = text.find("\ncustom {");
    ASSERT_NE(custom, std::string::npos);
    // The offset just past the first closing brace at the start of a line, which is the section's
    // own as long as the braces inside it are indented.
    const std::size_t complete = text.find("\n}", custom) + 2;
    for (std::size_t cut = 0; cut < text.size(); cut += Step) {
        std::string_view left(text.data(), cut);
        HT_Std_Plotter_Capabilities capabilities;
        try {
            PM_Read_Capabilities(PM_Read_Property_Text(left, u"cut"), u"cut", capabilities,
                                 HT_Caps_Loader::Replace);
            // Reached only when nothing was thrown. A later cut may still throw, for example in
            // the middle of a following node, and is then checked like the others.
            EXPECT_GE(cut, complete) << "a cut file was taken whole, cut at " << cut;
        } catch (const HT_Error& error) {
            EXPECT_EQ(error.message_id(), PM_Msg_Malformed);
            // sscanf needs narrow text, so characters outside ASCII become '?'; the label, the
            // line and the column are ASCII and come through unchanged.
            std::string detail;
            for (char16_t c : std::u16string_view(error.detail()))
                detail.push_back(c < 0x80 ? static_cast<char>(c) : '?');
            PM_Position at;
            // The leading "cut" is the label handed to the reader above, and 2 is the number of
            // values sscanf must have filled in.
            ASSERT_EQ(std::sscanf(detail.c_str(), "cut: line %d, column %d:", &at.line, &at.column),
                      2)
                << detail;
            PM_Position end = end_of(left);
            // Compares lines first and columns only on the last line. A place equal to the end is
            // allowed, since that is where a missing token is noticed.
            EXPECT_TRUE(at.line < end.line || (at.line == end.line && at.column <= end.column))
                << "cut at " << cut << ": " << detail;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Capability_File, testing::Values("fr", "ko"),
                         Printed_Case_Name());

// Compares the files with each other by index, user sizes included, which the table tests check by
// the start of their names only.
TEST(Capability_Files, both_languages_hold_the_same_sizes_in_the_same_order) {
    auto french = read_capability_file("fr");
    auto korean = read_capability_file("ko");
    const HT_Media_Capabilities& fr = *french->capabilities.get_media_capabilities();
    const HT_Media_Capabilities& ko = *korean->capabilities.get_media_capabilities();
    ASSERT_EQ(fr.get_size_count(), ko.get_size_count());
    for (int i = 0; i < fr.get_size_count(); ++i) {
        std::u16string fr_name = fr.get_size(i)->get_name().text();
        std::u16string ko_name = ko.get_size(i)->get_name().text();
        // Takes the size from the last parenthesis on, such as "(210.00_x_297.00_mm)", which
        // doesn't depend on the language. Each French name must contain a parenthesis: without
        // one, rfind gives npos and substr throws.
        std::u16string fr_size = fr_name.substr(fr_name.rfind(u'('));
        EXPECT_TRUE(ko_name.ends_with(fr_size)) << i;
        // The part before the first underscore is the same in both languages; it is "ANSI" for
        // ANSI_B and ANSI_C alike, so it is the size above that separates those.
        EXPECT_EQ(fr_name.substr(0, fr_name.find(u'_')), ko_name.substr(0, ko_name.find(u'_')));
        EXPECT_EQ(fr.get_size(i)->get_printable_area(), ko.get_size(i)->get_printable_area()) << i;
        EXPECT_EQ(fr.get_size(i)->get_size_flag(), ko.get_size(i)->get_size_flag()) << i;
    }
}

} // namespace
