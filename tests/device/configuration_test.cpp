// establish_configuration: resolution, page and window sizes, renderer options and the print
// mode's tuning values, from the configured media size and resolution entry.
#include "device_fixture.h"
#include "draw/rasterdraw.h"

namespace {

// One page and the pixel geometry expected from it. In the table below window_width is row_width
// plus 9 (2489 against 2480 for A4At300), while window_height equals row_count, so a new row needs
// both relations.
struct Page_Case {
    const char* name;
    Page_Setup page;
    DWORD back_color;
    LONG resolution;
    LONG window_width;
    LONG window_height;
    LONG row_width;
    LONG row_count;
    int bitonal_format; // 0: not a bitonal page, the format is left alone
};

// Scaled lengths are millimetres times dots per inch over 25.4, rounded to whole pixels: 297 mm at
// 401 dpi is 4688.858, hence 4689. In the offset row the width is (207.04 - 2.96) * 600 / 25.4 =
// 4820.787, hence 4821, while the height uses 300 dpi. In the unscaled row both end pixels count:
// 10.4 and 500.6 round to 10 and 501, and 501 - 10 + 1 is 492.
const Page_Case Page_Cases[] = {
    // 210 mm at 300 dpi is 2480.315 pixels, 297 mm 3507.874.
    {"A4At300",
     {{0.0f, 210.0f, 0.0f, 297.0f}, true, 300, 300, 0},
     0,
     300,
     2489,
     3508,
     2480,
     3508,
     0},
    {"A4At400",
     {{0.0f, 210.0f, 0.0f, 297.0f}, true, 400, 400, 0},
     0,
     400,
     3316,
     4677,
     3307,
     4677,
     0},
    {"A4At401",
     {{0.0f, 210.0f, 0.0f, 297.0f}, true, 401, 401, 0},
     0,
     401,
     3324,
     4689,
     3315,
     4689,
     0},
    {"A4At600",
     {{0.0f, 210.0f, 0.0f, 297.0f}, true, 600, 600, 0},
     0,
     600,
     4970,
     7016,
     4961,
     7016,
     0},
    // Each axis scales by its own resolution; the area need not start at 0.
    {"OffsetAreaAt600By300",
     {{2.96f, 207.04f, 2.96f, 294.04f}, true, 600, 300, 1},
     0,
     600,
     4830,
     3438,
     4821,
     3438,
     0},
    // An unscaled size is in pixels already: 100 dpi whatever the entry says, no -1.
    {"UnscaledAreaIsTakenAsPixels",
     {{10.4f, 500.6f, -3.5f, 200.2f}, false, 600, 600, 0},
     0,
     100,
     501,
     204,
     492,
     204,
     0},
    {"BitonalOnBlackBackground",
     {{0.0f, 210.0f, 0.0f, 297.0f}, true, 300, 300, 2},
     0,
     300,
     2489,
     3508,
     2480,
     3508,
     1},
    {"BitonalOnColouredBackground",
     {{0.0f, 210.0f, 0.0f, 297.0f}, true, 300, 300, 2},
     0x010000,
     300,
     2489,
     3508,
     2480,
     3508,
     3},
};

class Page_Geometry : public Device_Test, public testing::WithParamInterface<Page_Case> {};

TEST_P(Page_Geometry, FollowsTheMediaAndResolution) {
    const Page_Case& c = GetParam();
    // The background colour reaches the device as a custom configuration item. With color system 2
    // it decides the bitonal format: 0 gives 1 and 0x010000 gives 3, so the smallest step in one
    // byte of the colour is no longer black.
    configure(c.page, {long_item(u"RASTER_RGB_Back_Color", static_cast<LONG>(c.back_color))});
    ASSERT_EQ(device->establish_configuration(), 0);
    EXPECT_EQ(device->m_scaled_media, c.page.scaled ? 1 : 0);
    // The single resolution follows the horizontal axis: the 600 by 300 row expects 600. An
    // unscaled page expects 100 although its entry says 600.
    EXPECT_EQ(device->m_resolution, c.resolution);
    EXPECT_EQ(device->m_window_width, c.window_width);
    EXPECT_EQ(device->m_window_height, c.window_height);
    EXPECT_EQ(device->m_output_row_width, c.row_width);
    EXPECT_EQ(device->m_output_row_count, c.row_count);
    // The origin stays at 0 even for the area that starts at 2.96 mm; the offset shortens the page
    // but does not move it.
    EXPECT_EQ(device->m_origin_x, 0);
    EXPECT_EQ(device->m_origin_y, 0);

    const HT_Renderer_Options& options = device->get_current_renderer_options();
    // The renderer's window must match the device's own members, so the same expected values are
    // checked a second time through the options.
    EXPECT_EQ(options.get_window_size().width, c.window_width);
    EXPECT_EQ(options.get_window_size().height, c.window_height);
    // Half the resolution: 150 at 300 dpi, and 50 for the unscaled page, which counts as 100 dpi.
    EXPECT_DOUBLE_EQ(options.get_pattern_scale(), c.resolution * 0.5);
    EXPECT_EQ(options.get_color_system(), c.page.color_system);
    EXPECT_EQ(options.get_bitonal_format(), c.bitonal_format);
    EXPECT_FALSE(device->get_plotter_options().get_fat_dots_as_squares());
}

INSTANTIATE_TEST_SUITE_P(Cases, Page_Geometry, testing::ValuesIn(Page_Cases),
                         [](const testing::TestParamInfo<Page_Case>& info) {
                             // GoogleTest appends this name to the test's name, so it has to be
                             // unique in the table and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

struct Dot_Case {
    float dpi;
    HT_Dot_Routine routine;
};

class Dot_By_Resolution : public Device_Test, public testing::WithParamInterface<Dot_Case> {};

// The values 400 and 401 stand on either side of the limit: 400 still gets the single pixel
// routine, 401 already the one for higher resolutions.
TEST_P(Dot_By_Resolution, SinglePixelUpTo400DotsPerInchFourByFourAbove) {
    configure(Page_Setup{{0.0f, 50.0f, 0.0f, 50.0f}, true, GetParam().dpi, GetParam().dpi, 1});
    // Establishing again after another resolution replaces the entry.
    device->set_action<HT_Action_Draw_DCI_Dot>(device.get(), nullptr);
    ASSERT_EQ(device->establish_configuration(), 0);
    const HT_Action_Entry entry = device->get_action(HT_Action_Draw_DCI_Dot);
    EXPECT_TRUE(entry.enabled);
    EXPECT_EQ(entry.owner, device.get());
    EXPECT_EQ(entry.data, nullptr);
    // The action table stores routines under one generic pointer type, so the expected routine is
    // cast to that type. The pointer is compared here, not called.
    EXPECT_EQ(entry.routine, reinterpret_cast<HT_Action_Routine>(GetParam().routine));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, Dot_By_Resolution,
                         testing::Values(Dot_Case{300, raster_plotter_draw_dci_dot},
                                         Dot_Case{400, raster_plotter_draw_dci_dot},
                                         Dot_Case{401, raster_plotter_draw_over400dpi_dci_dot},
                                         Dot_Case{600, raster_plotter_draw_over400dpi_dci_dot}),
                         [](const testing::TestParamInfo<Dot_Case>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param.dpi));
                         });

using Configuration = Device_Test;

TEST_F(Configuration, ScaledPrintableAreaIsKeptInPixels) {
    configure(Page_Setup{{0.0f, 210.0f, 25.4f, 297.0f}, true, 300, 600, 0});
    device->establish_configuration();
    EXPECT_FLOAT_EQ(device->m_printable_area[0], 0.0f);
    EXPECT_FLOAT_EQ(device->m_printable_area[1], 210.0f * 300 / 25.4f);
    EXPECT_FLOAT_EQ(device->m_printable_area[2], 600.0f);
    EXPECT_FLOAT_EQ(device->m_printable_area[3], 297.0f * 600 / 25.4f);
}

// The ten tuning values in the order the job records take them.
Selected_Tuning selected_of(const RASTER_Driver& d, bool speed) {
    // Picks the same half of a pair for whichever member it is given, so the list below cannot mix
    // speed and quality values.
    auto half = [speed](const Tuning_Pair& pair) { return speed ? pair.speed : pair.quality; };
    return {half(d.m_gamma_mode),      half(d.m_both_side_process), half(d.m_vacuum_index),
            half(d.m_feed_offset),     half(d.m_paper_thick),       half(d.m_ink_density),
            half(d.m_ink_density2),    half(d.m_platen_gap_mode),   half(d.m_roll_tension_mode),
            half(d.m_page_drying_time)};
}

// Flattens the ten values into a vector so that one comparison covers them all and a mismatch
// prints both lists. The order must stay that of selected_of, or a failure would point to the
// wrong setting.
std::vector<LONG> values_of(const Selected_Tuning& t) {
    return {t.gamma_mode,        t.both_side_process, t.vacuum_index, t.feed_offset,
            t.paper_thick,       t.ink_density,       t.ink_density2, t.platen_gap_mode,
            t.roll_tension_mode, t.page_drying_time};
}

TEST_F(Configuration, ThreeHundredDotsPerInchSelectsSpeedEveryOtherQuality) {
    const char16_t* const settings[] = {
        u"GammaMode",  u"BothSideProcess", u"VacuumIndex",   u"FeedOffset",      u"PaperThick",
        u"InkDensity", u"InkDensity2",     u"PlatenGapMode", u"RollTensionMode", u"PageDryingTime"};
    std::vector<Item> items;
    // The counter gives every item its own value, odd and positive for speed, even and negative
    // for quality: GammaMode gets 1 and -2, PageDryingTime 19 and -20. A swapped half or a swapped
    // setting therefore shows up as a different number.
    LONG value = 1;
    for (const char16_t* setting : settings) {
        items.push_back(long_item((std::u16string(setting) + u"_Speed").c_str(), value++));
        items.push_back(long_item((std::u16string(setting) + u"_Quality").c_str(), -value++));
    }
    // One device goes through all three resolutions, so the change from 300 to 400 also shows that
    // the speed values do not linger from the previous configuration.
    for (float dpi : {300.0f, 400.0f, 600.0f}) {
        SCOPED_TRACE(dpi);
        Page_Setup page;
        page.dpi_x = dpi;
        page.dpi_y = dpi;
        configure(page, items);
        device->establish_configuration();
        const bool speed = dpi == 300.0f;
        EXPECT_EQ(values_of(device->m_selected_tuning), values_of(selected_of(*device, speed)));
        // The comparison above takes both sides from the device and would hold even if no item had
        // been read. These two literals tie the first and the last setting to the configured
        // items.
        EXPECT_EQ(device->m_selected_tuning.gamma_mode, speed ? 1 : -2);
        EXPECT_EQ(device->m_selected_tuning.page_drying_time, speed ? 19 : -20);
    }
}

// Without a matching size-name element, the list's default element says whether to scale.
TEST_F(Configuration, UnnamedSizeTakesTheDefaultNameElement) {
    HT_Smart_Pointer<HT_Plotter_Definition> source = make_source(Page_Setup{});
    const auto media = source->get_plotter_capabilities()->get_media_capabilities();
    HT_Media_Size other;
    other.set_name(u"Other");
    other.set_printable_area({0.0f, 1000.0f, 0.0f, 500.0f});
    media->add_size(other);
    HT_Media_Name unscaled;
    unscaled.set_name(u"Unscaled default");
    unscaled.set_property(false);
    media->add_name(unscaled);
    // Index 1 is the unscaled element added just above. No element is named Other, so this default
    // decides, and the size 0 to 1000 is taken as pixels: 1001 with both ends counted.
    media->set_default_name_index(1);
    source->get_plotter_configuration()->get_media_configuration()->select_size(other);
    device->set_error_handler(handler);
    device->set_plotter_definition(source);
    device->establish_configuration();
    EXPECT_EQ(device->m_scaled_media, 0);
    EXPECT_EQ(device->m_resolution, 100);
    EXPECT_EQ(device->m_output_row_width, 1001);
}

// Lower-case configured name, upper-case capability: the host compares without case.
TEST_F(Configuration, SizeNamesMatchWithoutRegardToCase) {
    HT_Smart_Pointer<HT_Plotter_Definition> source = make_source(Page_Setup{});
    std::u16string lower(Test_Size_Name);
    // Folds the letters A to Z and leaves other characters alone, which needs no locale.
    for (auto& c : lower)
        c = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    // Only the configured name changes; the capability keeps its own spelling, so an exact
    // comparison would not find the size.
    source->get_plotter_configuration()->get_media_configuration()->set_size_name(lower.c_str());
    device->set_error_handler(handler);
    device->set_plotter_definition(source);
    device->establish_configuration();
    EXPECT_EQ(device->m_output_row_width, 2480);
}

// A named way to take one part out of a definition. The function pointer accepts the lambdas below
// because they capture nothing.
struct Missing_Part {
    const char* name;
    void (*remove)(HT_Plotter_Definition& source);
};

const Missing_Part Missing_Parts[] = {
    {"NoConfiguredSize",
     [](HT_Plotter_Definition& s) {
         // The media configuration itself stays in place; its size name just matches no size in
         // the capabilities.
         s.get_plotter_configuration()->get_media_configuration()->set_size_name(u"Missing");
     }},
    {"NoSizeNameElement",
     [](HT_Plotter_Definition& s) {
         // The replacement has the configured size but no name element at all, so there is no
         // default to fall back on as in UnnamedSizeTakesTheDefaultNameElement.
         HT_Media_Capabilities media;
         HT_Media_Size size;
         size.set_name(Test_Size_Name);
         media.add_size(size);
         s.get_plotter_capabilities()->set_media_capabilities(&media);
     }},
    {"NoMediaCapabilities",
     [](HT_Plotter_Definition& s) {
         s.get_plotter_capabilities()->set_media_capabilities(nullptr);
     }},
    {"NoMediaConfiguration",
     [](HT_Plotter_Definition& s) {
         s.get_plotter_configuration()->set_media_configuration(nullptr);
     }},
    {"NoResolutionCapabilities",
     [](HT_Plotter_Definition& s) {
         s.get_plotter_capabilities()->set_res_color_mem_capabilities(nullptr);
     }},
    {"NoResolutionConfiguration",
     [](HT_Plotter_Definition& s) {
         s.get_plotter_configuration()->set_res_color_mem_configuration(nullptr);
     }},
};

class Missing_Configuration : public Device_Test,
                              public testing::WithParamInterface<Missing_Part> {};

// The part is removed after configure has succeeded, so the report has to come from
// establish_configuration and not from taking over the definition. The six cases share one report,
// and the case name is what tells them apart.
TEST_P(Missing_Configuration, RaisesUnexpectedNull) {
    configure(Page_Setup{});
    // The device reads only the definition it holds.
    GetParam().remove(*device->held_definition());
    expect_report([&] { device->establish_configuration(); },
                  {false, 101, u"RASTER_Driver::establish_configuration", u"raster", Raster_Stamp});
}

INSTANTIATE_TEST_SUITE_P(Parts, Missing_Configuration, testing::ValuesIn(Missing_Parts),
                         [](const testing::TestParamInfo<Missing_Part>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
