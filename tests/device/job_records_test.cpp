// Job_Settings, Color_Adjust_Settings and Page_Settings, byte by byte, from the print mode tables
// and the device's settings.
#include <cstring>

#include "device/module_state.h"
#include "device/render_records.h"
#include "device_fixture.h"
#include "record_bytes.h"

namespace {

// What selects a row of the print mode tables. With cartrige 0 the paper kind is taken from mk,
// with 1 from pk, so the other field can hold an unrelated value, as in PkColour.
struct Paper_Kind_Setup {
    LONG cartrige;
    LONG color;
    LONG mk;
    LONG pk;
    LONG resolution;
};

// Sets the members directly, bypassing the configuration. The resolution can thus differ from the
// configured page's without building another definition.
void set_up(RASTER_Driver& device, const Paper_Kind_Setup& setup) {
    device.m_cartrige_opt = setup.cartrige;
    device.m_color_output = setup.color;
    device.m_paper_kind_mk = setup.mk;
    device.m_paper_kind_pk = setup.pk;
    device.m_resolution = setup.resolution;
}

// The mode columns as Job_Settings carries them.
struct Mode_Fields {
    std::uint32_t column0, column1, column2, column3, column4, column5, column6, column7,
        print_options;
};

struct Job_Case {
    const char* name;
    Paper_Kind_Setup setup;
    LONG both_sides;
    Mode_Fields mode;
    LONG mode_row;
};

// The expected row is twice the paper kind, plus 1 at 600 dpi: kind 4 at 300 gives 8, kind 5 at
// 600 gives 11. Colour has kinds 0 to 11 with cartrige 0, monochrome 0 to 7, so kind 8 falls back
// to 0 in monochrome alone. HugeKind would overflow if it were doubled before its range is
// checked.
const Job_Case Job_Cases[] = {
    {"MkColourKind4BothSides", {0, 1, 4, 0, 300}, 1, {318, 7, 101, 101, 300, 300, 1200, 600, 5}, 8},
    {"MkColourKind5Quality", {0, 1, 5, 3, 600}, 0, {306, 7, 101, 101, 600, 600, 1200, 1200, 3}, 11},
    {"MkColourLastKind", {0, 1, 11, 0, 600}, 0, {275, 7, 101, 101, 600, 600, 2400, 1200, 1}, 23},
    {"MkMonochromeLastKind", {0, 0, 7, 0, 600}, 1, {394, 7, 0, 0, 600, 600, 1200, 1200, 5}, 15},
    {"PkColour", {1, 1, 9, 0, 300}, 0, {365, 7, 1, 1, 300, 300, 600, 1200, 1}, 0},
    {"PkMonochromeQuality", {1, 0, 4, 0, 600}, 0, {281, 7, 0, 0, 600, 600, 600, 1200, 1}, 1},
    // Paper kinds without a row print as paper kind 0.
    {"MkColourKindBeyondTheTable",
     {0, 1, 12, 0, 600},
     0,
     {1, 7, 101, 101, 600, 600, 1200, 1200, 1},
     1},
    {"MkMonochromeKindOnlyColourHas", {0, 0, 8, 0, 300}, 0, {1, 7, 0, 0, 300, 300, 600, 600, 0}, 0},
    {"NegativeKind", {0, 1, -1, 0, 300}, 0, {1, 7, 101, 101, 300, 300, 600, 600, 0}, 0},
    {"HugeKind", {0, 1, 0x7FFFFFFF, 0, 300}, 0, {1, 7, 101, 101, 300, 300, 600, 600, 0}, 0},
    {"PkKindBeyondTheTable", {1, 1, 0, 1, 300}, 0, {365, 7, 1, 1, 300, 300, 600, 1200, 1}, 0},
};

class Job_Settings_Fill : public Device_Test, public testing::WithParamInterface<Job_Case> {
protected:
    void SetUp() override {
        Device_Test::SetUp();
        configure(Page_Setup{});
        // This has to follow configure, which writes the real driver directory. The sizeof
        // includes the terminator, so nothing of a longer previous path remains behind.
        std::memcpy(g_driver_directory, u"/opt/CAD/\u00e9/drv\\", sizeof u"/opt/CAD/\u00e9/drv\\");
    }
};

TEST_P(Job_Settings_Fill, WritesModeGeometryAndConstants) {
    const Job_Case& c = GetParam();
    set_up(*device, c.setup);
    device->m_selected_tuning.both_side_process = c.both_sides;
    device->m_device_id = 0;
    device->m_paper_source = 0;
    device->m_paper_source_code = 530;
    device->m_media_size_index = 0;
    Job_Settings record;
    std::memset(&record, 0xCC, sizeof record);
    // The caller supplies these two addresses before the fill. They are expected again at offsets
    // 116 and 120, so fill_job_settings must not clear the whole record.
    record.color_adjust_settings = 0x11223344;
    record.job_identity = 0x55667788;
    device->fill_job_settings(&record);

    const bool quality = c.setup.resolution == 600;
    // The paper geometry at 600 dpi is the 300 dpi geometry doubled, not converted again from
    // millimetres: the width is 4960, where A4 at 600 dpi measures 4961. The printable width is
    // the paper's less a margin of 35 on both sides, 2480 - 70 = 2410.
    const std::uint32_t scale = quality ? 2 : 1;
    expect_record(record, {{0, 2, 9},
                           {4, 4, c.mode.column1},
                           {8, 4, c.mode.column2},
                           {12, 4, c.mode.column4},
                           {16, 4, c.mode.column5},
                           {20, 4, c.mode.column6},
                           {24, 4, c.mode.column7},
                           {28, 4, 2480 * scale},
                           {32, 4, 3508 * scale},
                           {36, 4, 2410 * scale},
                           {40, 4, 3438 * scale},
                           {44, 4, 2410 * scale},
                           {48, 4, 3438 * scale},
                           {56, 4, 35 * scale},
                           {60, 4, c.mode.column0},
                           {72, 4, c.mode.print_options},
                           {76, 4, 0x80000000},
                           {84, 4, 530},
                           {88, 4, 9},
                           {92, 2, 0xFFFF},
                           {100, 4, c.mode.column3},
                           {116, 4, 0x11223344},
                           {120, 4, 0x55667788},
                           {140, 4, address_of(Render_Module_Path)}});
    // The module path is in a single-byte encoding, with é as one byte E9, unlike the identity
    // texts, which are UTF-8.
    EXPECT_EQ(record_text(&record, 140), "/opt/CAD/\xE9/drv\\K_VRM5AT.DLL");
    EXPECT_EQ(device->m_mode_row, c.mode_row);
}

INSTANTIATE_TEST_SUITE_P(Cases, Job_Settings_Fill, testing::ValuesIn(Job_Cases),
                         [](const testing::TestParamInfo<Job_Case>& info) {
                             return std::string(info.param.name);
                         });

// The paper geometry comes from the configured printable area plus one millimetre each way, and
// the size flag from the configured size.
TEST_F(Device_Test, UserSizesTakeTheConfiguredArea) {
    // The width is 509 - 10 + 1 = 500 mm, at 300 dpi 5905.51 pixels, and the height 719 - 20 + 1 =
    // 700 mm, or 8267.72. The expected 5905 and 8267 show that fractions are dropped here, where
    // the page geometry of establish_configuration rounds.
    configure(Page_Setup{HT_Printable_Area{10.0f, 509.0f, 20.0f, 719.0f}});
    auto media = device->held_definition()->get_plotter_configuration()->get_media_configuration();
    // Set on the definition the device holds, since a change to the source would no longer reach
    // it. The flag shows as 0x20 beside the fixed 0x80000000 at offset 76.
    media->set_size_flag(true);
    set_up(*device, {0, 1, 0, 0, 300});
    device->m_media_size_index = 19;
    Job_Settings record{};
    device->fill_job_settings(&record);
    EXPECT_EQ(record_long(&record, 36), 5905u);
    EXPECT_EQ(record_long(&record, 40), 8267u);
    EXPECT_EQ(record_long(&record, 76), 0x80000020u);
}

TEST(Job_Settings_Without_Definition, IsReportedFromEndPicture) {
    // A device without handler or definition, made outside the fixture. The paper geometry needs
    // the definition, so the fill raises a report instead of writing a partial result.
    Test_Driver device;
    Job_Settings record{};
    expect_report([&] { device.fill_job_settings(&record); },
                  {false, 101, u"RASTER_Driver::end_picture", u"raster", Raster_Stamp});
}

struct Density_Case {
    const char* name;
    Paper_Kind_Setup setup;
    LONG density;
    LONG density2;
    std::uint32_t factors[4];
};

// A factor is 1024 * (100 + density) / 100 with the fraction dropped: -50 gives 512, 20 gives 1228
// and -33 gives 686. With cartrige 0, colour kinds 8 and 9 use the first density for all four
// inks; the other colour rows use the second for three inks and the first for the fourth.
// Monochrome fills the first factor alone, and -150 gives -512 because nothing stops the value at
// zero.
const Density_Case Density_Cases[] = {
    {"SplitKindTakesTheFirstDensity", {0, 1, 9, 0, 300}, -50, 20, {512, 512, 512, 512}},
    {"OtherKindTakesTheSecondForColours", {0, 1, 2, 0, 300}, -50, 20, {1228, 1228, 1228, 512}},
    {"SplitKindAtQuality", {0, 1, 8, 0, 600}, 0, 50, {1024, 1024, 1024, 1024}},
    {"PkHasNoSplit", {1, 1, 9, 0, 600}, 50, -33, {686, 686, 686, 1536}},
    {"KindWithoutARowIsKindZero", {0, 1, 28, 0, 300}, -50, 20, {1228, 1228, 1228, 512}},
    {"MonochromeHasOneInk", {0, 0, 9, 0, 300}, 50, 20, {1536, 0, 0, 0}},
    {"BelowMinusHundredStaysNegative",
     {0, 0, 0, 0, 300},
     -150,
     0,
     {static_cast<std::uint32_t>(-512), 0, 0, 0}},
};

class Color_Adjust_Fill : public Device_Test, public testing::WithParamInterface<Density_Case> {};

// No definition is configured, as the factors depend on members of the device alone.
TEST_P(Color_Adjust_Fill, WritesTheInkFactors) {
    const Density_Case& c = GetParam();
    set_up(*device, c.setup);
    device->m_selected_tuning.ink_density = c.density;
    device->m_selected_tuning.ink_density2 = c.density2;
    Color_Adjust_Settings record;
    std::memset(&record, 0xCC, sizeof record);
    device->fill_color_adjust(&record);
    expect_record(record, {{0, 2, 8},
                           {4, 4, 0x100000},
                           {52, 4, c.factors[0]},
                           {56, 4, c.factors[1]},
                           {60, 4, c.factors[2]},
                           {64, 4, c.factors[3]}});
}

INSTANTIATE_TEST_SUITE_P(Cases, Color_Adjust_Fill, testing::ValuesIn(Density_Cases),
                         [](const testing::TestParamInfo<Density_Case>& info) {
                             return std::string(info.param.name);
                         });

// A type of the same name exists in the page geometry tests. Both sit in unnamed namespaces, so
// they stay separate types, and this one must not move to a shared header under this name.
struct Page_Case {
    const char* name;
    LONG color;
    LONG cartrige;
    LONG mode_row;
    LONG correct_mode;
    LONG gamma_mode;
    std::uint32_t correction;
    std::uint32_t gamma;
};

// The paper kind is half of mode_row, so rows 2 and 3 are both kind 1. Kinds 1 and 4 have a fixed
// correction, while kind 0 follows correct_mode: 90 or 13 in monochrome. Colour with cartrige 1
// ignores the row, and monochrome with cartrige 1 gives the same 14 for row 2 as cartrige 0. Gamma
// is chosen independently, 180 for mode 0 and 220 for mode 1, and an unknown mode of either sort
// counts as 0.
const Page_Case Page_Cases[] = {
    {"MkMonochromeKind1IsFixed", 0, 0, 2, 0, 0, 14, 180},
    {"MkMonochromeKind1IsFixedWhateverTheMode", 0, 0, 3, 1, 1, 14, 220},
    {"MkMonochromeKind0FollowsTheMode", 0, 0, 0, 0, 0, 90, 180},
    {"MkMonochromeKind0SecondMode", 0, 0, 1, 1, 0, 13, 180},
    {"MkMonochromeKind4IsFixed", 0, 0, 8, 0, 0, 13, 180},
    {"MkColourKind1IsFixed", 1, 0, 3, 0, 0, 14, 180},
    {"MkColourKind0FollowsTheMode", 1, 0, 0, 1, 0, 12, 180},
    {"PkColourFollowsTheModeOnly", 1, 1, 2, 0, 1, 0, 220},
    {"PkMonochromeReadsTheMkTable", 0, 1, 2, 0, 0, 14, 180},
    {"UnknownModeReadsAsZero", 1, 1, 0, 7, 0, 0, 180},
    {"UnknownGammaReadsAsZero", 1, 1, 0, 1, 5, 12, 180},
    {"RowBeyondTheTableIsKindZero", 0, 0, 1000, 0, 0, 90, 180},
};

class Page_Settings_Fill : public Device_Test, public testing::WithParamInterface<Page_Case> {};

TEST_P(Page_Settings_Fill, WritesCorrectionAndGamma) {
    const Page_Case& c = GetParam();
    device->m_color_output = c.color;
    device->m_cartrige_opt = c.cartrige;
    // Set by hand here; in a job it is fill_job_settings that stores the row, so that fill has to
    // come before the page's.
    device->m_mode_row = c.mode_row;
    device->m_color_correct_mode = c.correct_mode;
    device->m_selected_tuning.gamma_mode = c.gamma_mode;
    Page_Settings record;
    std::memset(&record, 0xCC, sizeof record);
    device->fill_page_settings(&record);
    expect_record(record, {{0, 2, 3}, {4, 4, c.correction}, {12, 4, 16}, {40, 4, c.gamma}});
}

INSTANTIATE_TEST_SUITE_P(Cases, Page_Settings_Fill, testing::ValuesIn(Page_Cases),
                         [](const testing::TestParamInfo<Page_Case>& info) {
                             return std::string(info.param.name);
                         });

// The value 1 alone counts as valid, not any nonzero value. The second fill reuses the record that
// already holds the address, so it must write a zero there and not just skip the field.
TEST_F(Device_Test, PageSettingsPointToAValidPrinterReply) {
    Page_Settings record{};
    device->m_printer_info_valid = 1;
    device->fill_page_settings(&record);
    EXPECT_EQ(record_long(&record, 60), address_of(device->m_printer_info));
    device->m_printer_info_valid = 2;
    device->fill_page_settings(&record);
    EXPECT_EQ(record_long(&record, 60), 0u);
}

} // namespace
