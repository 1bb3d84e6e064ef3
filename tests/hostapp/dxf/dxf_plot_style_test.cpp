/*
 * Checks how plotted_style turns the style an entity is drawn with into the one it is printed
 * with, for the kinds monochrome, grayscale, pen table and as is. The helpers at the top build the
 * two inputs, a drawn Dxf_Style and a Dxf_Plot_Style, so that a case states only what matters to
 * it. Colour is settled by the kind or the pen, then screening is applied; the line weight comes
 * from the pen and only then from the hairline or scaled setting. The last test runs a whole
 * conversion to see that this happens once per entity.
 */
#include "dxf/dxf_plot_style.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dxf/dxf_colors.h"
#include "dxf/dxf_conversion.h"
#include "dxf/dxf_reader.h"
#include "support/dxf_fixture.h"

namespace {

// Sets the colour and its index together: the plot style needs both, the index to pick the pen and
// the colour when the pen gives none. Weights are hundredths of a millimetre.
Dxf_Style index_style(int index, int line_weight = 25) {
    Dxf_Style style;
    style.color = dxf_index_color(index);
    style.color_index = index;
    style.line_weight = line_weight;
    return style;
}

Dxf_Style true_color_style(DWORD color) {
    Dxf_Style style;
    style.color = color;
    // This index marks a colour that came as RGB, so that no pen or grey rule takes it for an
    // index colour.
    style.color_index = Dxf_True_Color_Index;
    style.line_weight = 25;
    return style;
}

Dxf_Plot_Style of_kind(Dxf_Plot_Style_Kind kind, bool page_has_greys = true) {
    Dxf_Plot_Style style;
    style.kind = kind;
    style.page_has_greys = page_has_greys;
    return style;
}

struct Monochrome_Case {
    const char* name;
    int index;
    bool page_has_greys;
    DWORD printed;
};

class Monochrome : public testing::TestWithParam<Monochrome_Case> {};

TEST_P(Monochrome, PrintsBlackButTheGreysOnAPageWithGreys) {
    const Monochrome_Case& c = GetParam();
    EXPECT_EQ(plotted_style(of_kind(Dxf_Plot_Style_Kind::monochrome, c.page_has_greys),
                            index_style(c.index))
                  .color,
              c.printed);
}

// A grey lighter than Lightest_Plotted_Grey is darkened to it, so that it still shows on paper.
// The constant is one level from 0 to 255, and multiplying by 0x010101 copies it into all three
// components: 0x80 would give 0x808080. Where the page has no greys, the grey indexes print black
// like the rest.
INSTANTIATE_TEST_SUITE_P(
    Dxf_Plot_Style, Monochrome,
    testing::Values(
        Monochrome_Case{"Red", 1, true, 0x000000}, Monochrome_Case{"Yellow", 2, true, 0x000000},
        Monochrome_Case{"WhiteOnScreen", 7, true, 0x000000},
        Monochrome_Case{"DarkGrey8", 8, true, 0x808080},
        Monochrome_Case{"LightGrey9", 9, true, Lightest_Plotted_Grey * 0x010101},
        Monochrome_Case{"Grey250", 250, true, 0x000000},
        Monochrome_Case{"Grey253", 253, true, 0x999999},
        Monochrome_Case{"Grey254AtTheFloor", 254, true, Lightest_Plotted_Grey * 0x010101},
        Monochrome_Case{"White255AtTheFloor", 255, true, Lightest_Plotted_Grey * 0x010101},
        Monochrome_Case{"Grey8Bitonal", 8, false, 0x000000},
        Monochrome_Case{"Grey253Bitonal", 253, false, 0x000000}),
    [](const testing::TestParamInfo<Monochrome_Case>& info) { return info.param.name; });

// Monochrome decides by colour index, not by whether the components are equal: 0x808080 stays grey
// as index 8 but turns black as a true colour.
TEST(Dxf_Plot_Style, MonochromeMakesATrueColourBlackEvenWhenItIsGrey) {
    EXPECT_EQ(
        plotted_style(of_kind(Dxf_Plot_Style_Kind::monochrome), true_color_style(0x808080)).color,
        0x000000u);
}

TEST(Dxf_Plot_Style, GrayscaleIsTheLuminanceNoLighterThanTheFloor) {
    const struct {
        DWORD color;
        double luminance;
    } cases[] = {{0xFF0000, 0.299 * 255}, {0x00FF00, 0.587 * 255},
                 {0x0000FF, 0.114 * 255}, {0x204060, 0.299 * 0x20 + 0.587 * 0x40 + 0.114 * 0x60},
                 {0xFFFF00, 255},         {0xFFFFFF, 255}};
    for (const auto& c : cases) {
        // Rounds to the nearest level, then caps it: red is 76.245 and gives 76. Yellow stands in
        // the table as 255 although its luminance is 225.93, since only the cap shows; that holds
        // while Lightest_Plotted_Grey is at most 226.
        const DWORD level = std::min(static_cast<DWORD>(c.luminance + 0.5), Lightest_Plotted_Grey);
        EXPECT_EQ(
            plotted_style(of_kind(Dxf_Plot_Style_Kind::grayscale), true_color_style(c.color)).color,
            level * 0x010101)
            << std::hex << c.color;
    }
}

// The ink of a component is 255 minus its value. Screening keeps that percentage of the ink, so
// 100 changes nothing and 0 leaves white.
TEST(Dxf_Plot_Style, ScreeningLightensEachComponentTowardsWhite) {
    EXPECT_EQ(screened_color(0xFF0000, 100), 0xFF0000u);
    EXPECT_EQ(screened_color(0xFF0000, 0), 0xFFFFFFu);
    // Half the ink of 255, 127.5, rounds to 128: 255 - 128.
    EXPECT_EQ(screened_color(0xFF0000, 50), 0xFF7F7Fu);
    // A quarter of 255 is 63.75, rounded to 64: 255 - 64 is 191, 0xBF.
    EXPECT_EQ(screened_color(0x000000, 25), 0xBFBFBFu);
    // 10 % of the inks 223, 191 and 159, rounded: 22, 19 and 16.
    EXPECT_EQ(screened_color(0x204060, 10), 0xE9ECEFu);
}

// Pen 1 gives everything, pen 3 only a screening, and pen 5 has zeros throughout, which must count
// as given values and not as missing ones.
Dxf_Plot_Style pen_table() {
    Dxf_Plot_Style style = of_kind(Dxf_Plot_Style_Kind::pen_table);
    style.pens[1] = Dxf_Pen{0x0000FF, 100, 100};
    style.pens[3] = Dxf_Pen{std::nullopt, 50, std::nullopt};
    style.pens[5] = Dxf_Pen{0x000000, 0, 0};
    return style;
}

TEST(Dxf_Plot_Style, APenGivesItsColourScreeningAndWeightOrKeepsTheEntitys) {
    const struct {
        Dxf_Style drawn;
        DWORD color;
        int line_weight;
    } cases[] = {
        {index_style(1), 0x0000FF, 100},
        {index_style(3), screened_color(dxf_index_color(3), 50), 25},
        {index_style(5, 50), 0xFFFFFF, 0},
        {index_style(2, 35), dxf_index_color(2), 35},
        // A true colour takes the pen of the nearest index colour.
        {true_color_style(0xF00808), 0x0000FF, 100},
        {true_color_style(0x10F010), screened_color(0x10F010, 50), 25},
    };
    // A true colour uses only the pen of its nearest index colour, not that colour itself:
    // 0x10F010 finds pen 3, which names no colour, and is screened from its own value.
    for (const auto& c : cases) {
        const Dxf_Style plotted = plotted_style(pen_table(), c.drawn);
        EXPECT_EQ(plotted.color, c.color)
            << c.drawn.color_index << " " << std::hex << c.drawn.color;
        EXPECT_EQ(plotted.line_weight, c.line_weight) << c.drawn.color_index;
    }
}

TEST(Dxf_Plot_Style, ThePapersColourStaysThePapers) {
    Dxf_Style paper = true_color_style(0xFFFFFF);
    paper.color_index = Dxf_Paper_Index;
    for (const Dxf_Plot_Style_Kind kind :
         {Dxf_Plot_Style_Kind::monochrome, Dxf_Plot_Style_Kind::grayscale})
        EXPECT_EQ(plotted_style(of_kind(kind), paper).color, 0xFFFFFFu);
    Dxf_Plot_Style table = pen_table();
    // White would be closest to index 255, so a red pen there shows whether the paper's colour is
    // kept out of the pen lookup.
    table.pens[255] = Dxf_Pen{0xFF0000, 100, std::nullopt};
    EXPECT_EQ(plotted_style(table, paper).color, 0xFFFFFFu);
}

TEST(Dxf_Plot_Style, LineWeightsAsDrawnAsHairlinesOrScaledAfterThePen) {
    Dxf_Plot_Style style = pen_table();
    style.plot_scale = 0.5;
    EXPECT_EQ(plotted_style(style, index_style(2, 35)).line_weight, 35);
    style.line_weights = Dxf_Line_Weights::hairlines;
    EXPECT_EQ(plotted_style(style, index_style(1)).line_weight, 0);
    // The pen's weight is scaled, not the entity's: 100 * 0.5 is 50. Without a pen the entity's 35
    // gives 17.5, rounded up to 18.
    style.line_weights = Dxf_Line_Weights::scaled;
    EXPECT_EQ(plotted_style(style, index_style(1)).line_weight, 50);
    EXPECT_EQ(plotted_style(style, index_style(2, 35)).line_weight, 18);
}

TEST(Dxf_Plot_Style, AsIsChangesNothing) {
    const Dxf_Style drawn = index_style(30, 70);
    const Dxf_Style plotted = plotted_style(Dxf_Plot_Style{}, drawn);
    EXPECT_EQ(plotted.color, drawn.color);
    EXPECT_EQ(plotted.line_weight, drawn.line_weight);
}

} // namespace

namespace {

// Built at the first call and shared by later ones, so a test that converts nothing does not pay
// for the fonts.
Dxf_Fonts& font() {
    static Dxf_Fonts font;
    return font;
}

std::vector<DWORD> plotted_colors(std::string_view entities, std::string_view blocks,
                                  const Dxf_Plot_Style& style) {
    Dxf_Placement_Options options;
    options.scale = 1;
    const Dxf_Plot plot = convert_dxf(read_dxf(dxf_drawing(entities, blocks), "test.dxf"), options,
                                      Dxf_Page{1001, 501, 254}, font(), "test.dxf", style);
    std::vector<DWORD> colors;
    // After the page clear every conversion starts with.
    for (std::size_t i = 1; i < plot.script.primitives.size(); ++i)
        colors.push_back(plot.script.primitives[i].rendition.get_color() & 0xFFFFFF);
    return colors;
}

TEST(Dxf_Plot_Style, AnEntityByBlockIsScreenedOnceWithThePenOfItsInsertsColour) {
    Dxf_Plot_Style style = of_kind(Dxf_Plot_Style_Kind::pen_table);
    style.pens[1] = Dxf_Pen{std::nullopt, 50, std::nullopt};
    const std::string blocks = "0 BLOCK 2 B 70 0 10 0 20 0 0 LINE 62 0 10 0 20 0 11 5 21 0 "
                               "0 ENDBLK";
    // The line in the block has colour 0, by block, and takes red from its insert; the other line
    // is red itself. Both must end at 0xFF7F7F. Screening the first a second time would halve its
    // ink again, from 128 to 64, and give 0xFFBFBF.
    EXPECT_EQ(plotted_colors("0 INSERT 62 1 2 B 10 0 20 0 0 LINE 62 1 10 0 20 9 11 5 21 9", blocks,
                             style),
              (std::vector<DWORD>{0xFF7F7F, 0xFF7F7F}));
}

} // namespace
