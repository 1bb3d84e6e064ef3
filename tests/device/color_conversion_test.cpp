// Colour substitution and convert-to-black from the plot configuration's items to the printed
// page: a row of raster image pixels and a row of vector dots of the same colours, drawn after
// begin_picture and read back as the render module receives them.
#include <heidi/res_color_mem_entry.h>

#include <string>
#include <vector>

#include "../draw/page_rows.h"
#include "device/module_state.h"
#include "device_fixture.h"
#include "draw/rasterdraw.h"

namespace {

constexpr LONG Indexed = HT_Res_Color_Mem_Entry::Indexed_Color;
constexpr LONG True_Colour = HT_Res_Color_Mem_Entry::True_Color;

// The comparison lets whole rows be checked with a single EXPECT_EQ; the stream operator further
// down makes a mismatch readable.
struct RGB {
    int red, green, blue;
    bool operator==(const RGB&) const = default;
};

constexpr RGB Black{0, 0, 0}, White{255, 255, 255}, Red{255, 0, 0}, Green{0, 255, 0},
    Blue{0, 0, 255}, Odd{10, 20, 30};

// Custom items hold colours red in the low byte.
LONG item_colour(RGB colour) {
    // Odd {10, 20, 30} becomes 0x1E140A: 10 in the low byte, 20 in the next, 30 in the third.
    // host_colour() packs the other way round, so the two values must not be mixed.
    return colour.red | colour.green << 8 | colour.blue << 16;
}

// Builds the three items of one rule, its switch, source colour and print colour. Rule 2 gives
// RASTER_ConvertColor2, RASTER_RGB_Compare2_IndexColor and RASTER_RGB_Swap2_IndexColor. The digit
// is one character counted up from '0', so the number must stay between 0 and 9. Colours come in
// as raw values so that Nothing_Selected can be passed as well.
std::vector<Item> substitution_items(int rule, LONG source, LONG print) {
    const std::u16string n(1, static_cast<char16_t>(u'0' + rule));
    return {{u"RASTER_ConvertColor" + n, 1, true},
            {u"RASTER_RGB_Compare" + n + u"_IndexColor", source, false},
            {u"RASTER_RGB_Swap" + n + u"_IndexColor", print, false}};
}

std::vector<Item> substitution(int rule, RGB source, RGB print) {
    return substitution_items(rule, item_colour(source), item_colour(print));
}

// What the dialog writes for a colour list with nothing selected.
constexpr LONG Nothing_Selected = -1;

// Puts the main switch first and then the items of each rule in the order given. Precedence
// between rules is tested through the rule numbers in the item names.
std::vector<Item> conversion_on(std::vector<std::vector<Item>> rules) {
    std::vector<Item> items{bool_item(u"RASTER_ChangeColor", true)};
    for (const std::vector<Item>& rule : rules)
        items.insert(items.end(), rule.begin(), rule.end());
    return items;
}

const std::vector<Item> To_Black{bool_item(u"RASTER_ChangeColor", true),
                                 bool_item(u"RASTER_Draw2Black", true)};

// The three colour lists run in parallel: drawn[i] must print as image[i] in the image row and as
// vectors[i] in the row of dots, so they need equal lengths. A depth of -8 is the grey form of 8,
// and its cases expect grey results.
struct Conversion_Case {
    const char* name;
    LONG color_system;
    LONG depth;
    std::vector<Item> items;
    // The colours drawn both as an image row and as a row of dots, and what each prints as.
    std::vector<RGB> drawn;
    std::vector<RGB> image;
    // Dots mostly keep their colour, as rules act on images. The exception is an indexed page
    // whose print colour is not in the table: the source's entry itself is replaced, so dots using
    // that index change too. Red to Blue leaves red dots red, while Red to Other turns them into
    // Other.
    std::vector<RGB> vectors;
};

// Indexed pages draw palette indices: the background colour Odd is index 0.
std::vector<Item> on_odd_paper(std::vector<Item> items) {
    items.push_back(long_item(u"RASTER_RGB_Back_Color", item_colour(Odd)));
    return items;
}

// Must stay a colour that the indexed page's palette lacks; the cases for missing print and source
// colours depend on it.
constexpr RGB Other{40, 50, 60};
// These agree with the usual luma weights 0.299, 0.587 and 0.114, rounded. Odd, for example, gives
// 2.99 + 11.74 + 3.42 = 18.15, so 18.
constexpr RGB Grey_Red{76, 76, 76}, Grey_Green{150, 150, 150}, Grey_Odd{18, 18, 18};
const std::vector<RGB> True_Drawn{Black, White, Red, Green, Odd};
// Odd comes first because on_odd_paper makes it the background, index 0, which convert-to-black
// must leave alone.
const std::vector<RGB> Indexed_Drawn{Odd, Black, White, Red, Green};

// Must stay below To_Black, True_Drawn and Indexed_Drawn: objects of one file are initialised in
// the order they are defined, and the cases copy those lists. Rules are not chained: with Odd to
// Blue and Green to Odd, a green pixel prints as Odd, not Blue. On a grey true colour page the
// substitution comes before the greying, so Green to Red prints 76 and not 150; on a grey indexed
// page the print colour Blue stays blue.
const Conversion_Case Cases[] = {
    {"TrueColourOff", True_Colour, 8, {}, True_Drawn, True_Drawn, True_Drawn},
    {"TrueColourOnWithEveryRuleOffPrintsAsOff",
     True_Colour,
     8,
     {bool_item(u"RASTER_ChangeColor", true), bool_item(u"RASTER_ConvertColor1", false),
      long_item(u"RASTER_RGB_Compare1_IndexColor", item_colour(Red)),
      long_item(u"RASTER_RGB_Swap1_IndexColor", item_colour(Blue))},
     True_Drawn,
     True_Drawn,
     True_Drawn},
    {"TrueColourBlackRastersPrintRedWhileBlackVectorsStayBlack",
     True_Colour,
     8,
     conversion_on({substitution(1, Black, Red)}),
     True_Drawn,
     {Red, White, Red, Green, Odd},
     True_Drawn},
    {"TrueColourPrintColourWhitePrintsBlack",
     True_Colour,
     8,
     conversion_on({substitution(1, Red, White)}),
     True_Drawn,
     {Black, White, Black, Green, Odd},
     True_Drawn},
    {"TrueColourWhiteSourceIsMatchedOnThePage",
     True_Colour,
     8,
     conversion_on({substitution(2, White, Blue)}),
     True_Drawn,
     {Black, Blue, Red, Green, Odd},
     True_Drawn},
    {"TrueColourFirstOfTwoRulesOfOneSourceWins",
     True_Colour,
     8,
     conversion_on(
         {substitution(1, Odd, Blue), substitution(2, Odd, Green), substitution(3, Green, Odd)}),
     True_Drawn,
     {Black, White, Red, Odd, Blue},
     True_Drawn},
    // Read as a colour, -1 would be white: white pixels would print blue, red ones black.
    {"TrueColourRuleWithoutSourceColourDoesNothing", True_Colour, 8,
     conversion_on({substitution_items(1, Nothing_Selected, item_colour(Blue))}), True_Drawn,
     True_Drawn, True_Drawn},
    {"TrueColourRuleWithoutPrintColourDoesNothing", True_Colour, 8,
     conversion_on({substitution_items(1, item_colour(Red), Nothing_Selected)}), True_Drawn,
     True_Drawn, True_Drawn},
    {"TrueColourConvertToBlackTurnsEveryImagePixelBlack",
     True_Colour,
     8,
     To_Black,
     True_Drawn,
     {Black, Black, Black, Black, Black},
     True_Drawn},
    {"TrueColourGreyPageGreysTheSubstitutedColour",
     True_Colour,
     -8,
     conversion_on({substitution(1, Green, Red)}),
     True_Drawn,
     {Black, White, Grey_Red, Grey_Red, Grey_Odd},
     {Black, White, Grey_Red, Grey_Green, Grey_Odd}},

    {"IndexedOff", Indexed, 8, on_odd_paper({}), Indexed_Drawn, Indexed_Drawn, Indexed_Drawn},
    {"IndexedOnWithEveryRuleOffPrintsAsOff", Indexed, 8,
     on_odd_paper({bool_item(u"RASTER_ChangeColor", true), bool_item(u"RASTER_Draw2Black", false),
                   bool_item(u"RASTER_ConvertColor2", false),
                   long_item(u"RASTER_RGB_Compare2_IndexColor", item_colour(Red)),
                   long_item(u"RASTER_RGB_Swap2_IndexColor", item_colour(Other))}),
     Indexed_Drawn, Indexed_Drawn, Indexed_Drawn},
    {"IndexedPrintColourInTheTableLeavesVectorsAlone",
     Indexed,
     8,
     on_odd_paper(conversion_on({substitution(1, Red, Blue)})),
     Indexed_Drawn,
     {Odd, Black, White, Blue, Green},
     Indexed_Drawn},
    {"IndexedPrintColourMissingFromTheTableReplacesTheEntry",
     Indexed,
     8,
     on_odd_paper(conversion_on({substitution(1, Red, Other)})),
     Indexed_Drawn,
     {Odd, Black, White, Other, Green},
     {Odd, Black, White, Other, Green}},
    {"IndexedFirstOfTwoRulesOfOneSourceWins",
     Indexed,
     8,
     on_odd_paper(conversion_on({substitution(1, Green, Blue), substitution(2, Green, Red)})),
     Indexed_Drawn,
     {Odd, Black, White, Red, Blue},
     Indexed_Drawn},
    {"IndexedSourceInNoPaletteEntryChangesNothing", Indexed, 8,
     on_odd_paper(conversion_on({substitution(1, Other, Blue)})), Indexed_Drawn, Indexed_Drawn,
     Indexed_Drawn},
    {"IndexedRuleWithoutSourceColourDoesNothing", Indexed, 8,
     on_odd_paper(conversion_on({substitution_items(1, Nothing_Selected, item_colour(Blue))})),
     Indexed_Drawn, Indexed_Drawn, Indexed_Drawn},
    {"IndexedRuleWithoutPrintColourDoesNothing", Indexed, 8,
     on_odd_paper(conversion_on({substitution_items(1, item_colour(Red), Nothing_Selected)})),
     Indexed_Drawn, Indexed_Drawn, Indexed_Drawn},
    // Every index but the background takes the first black entry.
    {"IndexedConvertToBlackKeepsTheBackgroundIndex",
     Indexed,
     8,
     on_odd_paper(To_Black),
     Indexed_Drawn,
     {Odd, Black, Black, Black, Black},
     Indexed_Drawn},
    {"IndexedGreyPageSubstitutesOnTheGreyTable",
     Indexed,
     -8,
     on_odd_paper(conversion_on({substitution(1, Red, Blue)})),
     Indexed_Drawn,
     {Grey_Odd, Black, White, Blue, Grey_Green},
     {Grey_Odd, Black, White, Blue, Grey_Green}},
};

// Taking the parameter through WithParamInterface lets the same fixture serve the TEST_F tests
// below. Those have no parameter, so they must hand start() a plot of their own and not call
// GetParam().
class Color_Conversion : public Device_Test, public testing::WithParamInterface<Conversion_Case> {
protected:
    // Image and dots lie on different rows, so one page holds both results and neither overwrites
    // the other.
    static constexpr LONG Image_Row = 5, Dot_Row = 10, First_Column = 2;

    // The order matters: the page and its items are configured first, the device then establishes
    // its configuration from them, and begin_picture comes last so that drawing can follow. A test
    // may call this again for another plot on the same device.
    void start(const Conversion_Case& plot) {
        Page_Setup page;
        page.area = {0.0f, 4.0f, 0.0f, 2.0f};
        page.color_system = plot.color_system;
        page.depth = plot.depth;
        configure(page, plot.items);
        const std::string folder = ORVAN_APP14_DRIVER_FOLDER;
        std::copy(folder.begin(), folder.end() + 1, g_driver_directory);
        device->establish_configuration();
        HT_Document_Info document;
        device->begin_picture(&document);
    }

    // The host's colour for an image or a dot: on an indexed page the first palette index of
    // that colour.
    DWORD host_colour(RGB colour) const {
        // Red goes into the third byte here and the top byte is 0xFF, so Odd becomes 0xFF0A141E.
        const DWORD value = 0xFF000000u | colour.red << 16 | colour.green << 8 | colour.blue;
        if (device->m_color_system != Indexed)
            return value;
        // The top byte is masked off, so only red, green and blue decide the match.
        for (int i = 0; i < HT_Palette::Entry_Count; ++i)
            if ((device->m_palette.get_entry(i) & 0xFFFFFF) == (value & 0xFFFFFF))
                return static_cast<DWORD>(i);
        // Records a failure but does not stop the test; the index 0 returned after it is the
        // background.
        ADD_FAILURE() << "no palette entry for the drawn colour";
        return 0;
    }

    void draw(const std::vector<RGB>& colours) {
        // The end column is inclusive: five colours starting at column 2 end at column 6.
        const LONG last = First_Column + static_cast<LONG>(colours.size()) - 1;
        HT_Rendition rendition;
        if (device->m_color_system == Indexed) {
            // An indexed image takes one byte per pixel, the palette index, where the true colour
            // image below takes a 32-bit value.
            std::vector<BYTE> row;
            for (RGB colour : colours)
                row.push_back(static_cast<BYTE>(host_colour(colour)));
            raster_plotter_draw_index8_image(device.get(), rendition, {First_Column, Image_Row},
                                             {last, Image_Row}, 0, row.data());
        } else {
            std::vector<DWORD> row;
            for (RGB colour : colours)
                row.push_back(host_colour(colour));
            raster_plotter_draw_rgb32_image(device.get(), rendition, {First_Column, Image_Row},
                                            {last, Image_Row}, 0,
                                            reinterpret_cast<const BYTE*>(row.data()));
        }
        for (std::size_t i = 0; i < colours.size(); ++i) {
            // The dot call gets the same kind of value as the image: an index on an indexed page,
            // otherwise a packed colour.
            const DWORD colour = host_colour(colours[i]);
            raster_plotter_draw_dci_dot(device.get(), rendition,
                                        {First_Column + static_cast<LONG>(i), Dot_Row, 0}, &colour);
        }
    }

    // Reads back `count` pixels from First_Column on, in the order draw() placed them. Renderer
    // rows and page rows run in opposite directions, hence the subtraction from the window height.
    // Indexed pages are read at 8 bits a pixel, others at 24.
    std::vector<RGB> printed(LONG renderer_row, std::size_t count) const {
        const int bits = device->m_color_system == Indexed ? 8 : 24;
        const Read_Row row =
            read_page_row(*device->m_raster.image(), device->m_window_height - renderer_row, bits,
                          Greyscale_Output, device->m_window_width, 0);
        std::vector<RGB> colours;
        for (std::size_t i = 0; i < count; ++i) {
            const Out_Pixel& pixel = row.pixels[First_Column + i];
            colours.push_back({pixel[0], pixel[1], pixel[2]});
        }
        return colours;
    }
};

// Has to be in the same namespace as RGB, where GoogleTest's printer finds it by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const RGB& colour) {
    return out << '(' << colour.red << ", " << colour.green << ", " << colour.blue << ')';
}

TEST_P(Color_Conversion, PrintsAsConfigured) {
    start(GetParam());
    draw(GetParam().drawn);
    EXPECT_EQ(printed(Image_Row, GetParam().drawn.size()), GetParam().image);
    EXPECT_EQ(printed(Dot_Row, GetParam().drawn.size()), GetParam().vectors);
}

// The indices of one picture never reach the next: a rule whose colour the new palette lacks
// changes nothing.
TEST_F(Color_Conversion, EveryPictureFindsItsOwnIndices) {
    // start() uses only the colour system, depth and items, so name and colour lists stay empty.
    const auto plot = [](std::vector<Item> rules) {
        return Conversion_Case{"", Indexed, 8, on_odd_paper(conversion_on({rules})), {}, {}, {}};
    };
    start(plot(substitution(1, Red, Blue)));
    // The first picture maps Red to Blue. The second rule's source is in no palette entry, so an
    // index left over from the first picture would show up as red pixels printing blue.
    start(plot(substitution(1, Other, Blue)));
    draw(Indexed_Drawn);
    EXPECT_EQ(printed(Image_Row, Indexed_Drawn.size()), Indexed_Drawn);
}

// The band table entry of a rule's source colour is where a later rule's print colour may be
// written; the next picture of the same configuration must not start from what was written.
TEST_F(Color_Conversion, EveryPictureOfOneConfigurationPrintsTheSame) {
    // Blue is the print colour of rule 1 and the source of rule 2, whose print colour Other is not
    // in the table. Blue's own entry is therefore the one that may be overwritten, and a second
    // picture starting from that table would no longer find Blue where it was.
    const Conversion_Case plot{
        "", Indexed,
        8,  on_odd_paper(conversion_on({substitution(1, Red, Blue), substitution(2, Blue, Other)})),
        {}, {},
        {}};
    const std::vector<RGB> drawn{Odd, Red, Blue, Green};
    start(plot);
    draw(drawn);
    const std::vector<RGB> first_image = printed(Image_Row, drawn.size());
    const std::vector<RGB> first_vectors = printed(Dot_Row, drawn.size());
    HT_Document_Info document;
    // Only begin_picture runs again, without start(), so the configuration is not established anew
    // and anything the first picture left in it would show.
    device->begin_picture(&document);
    draw(drawn);
    EXPECT_EQ(printed(Image_Row, drawn.size()), first_image);
    EXPECT_EQ(printed(Dot_Row, drawn.size()), first_vectors);
}

INSTANTIATE_TEST_SUITE_P(Table, Color_Conversion, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Conversion_Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
