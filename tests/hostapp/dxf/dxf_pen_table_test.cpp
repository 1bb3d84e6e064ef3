/*
 * Feeds pen tables to read_pen_table and read_pen_table_file in both of their forms, the
 * compressed .ctb and plain text. The .ctb input is built in memory: ctb_text writes pens and
 * weights as text and ctb_file wraps that into the binary file, so a fault can be put into either
 * layer. Good tables come back as a Dxf_Pen_Table indexed by colour number, where an empty colour
 * or line weight means that the entity keeps its own. Bad ones go through refusal, which turns the
 * thrown message into a string to compare.
 */
#include "dxf/dxf_pen_table.h"

#include <gtest/gtest.h>

#include <string>

#include "input/wrong_input_error.h"
#include "support/ctb_file.h"

namespace {

// The high byte marks the low 24 bits as an RGB value, so Rgb_Type | 0x0000FF is blue. The cast is
// needed because 0xC2000000 does not fit a signed 32-bit integer: colours stored this way are
// negative numbers.
constexpr std::int32_t Rgb_Type = static_cast<std::int32_t>(0xC2000000);

std::string refusal(const std::string& content, const std::string& name) {
    try {
        read_pen_table(content, name);
    } catch (const Wrong_Input_Error& error) {
        return error.what();
    }
    // Reached when nothing was thrown. "read" starts with no file name, so the callers' prefix
    // checks fail and show it. An exception of another type passes through and fails the test by
    // itself.
    return "read";
}

TEST(Dxf_Pen_Table, ACtbGivesEachColourIndexItsPen) {
    // The vector counts from 0 and the colour index from 1: pens[0] is colour 1 and pens[254] is
    // colour 255.
    std::vector<Ctb_Pen> pens = object_pens();
    // Colour 1: blue, 100 %, 1.00 mm; colour 2: its own colour at 50 %, 0.35 mm.
    pens[0] = {Rgb_Type | 0x0000FF, 100, 20};
    pens[1] = {-1, 50, 10};
    // Colour 255: black, 30 %, its own weight; the typed form of "the entity's colour" on 254.
    pens[254] = {Rgb_Type, 30, 0};
    // -1006632961 is 0xC3FFFFFF: its high byte is not that of Rgb_Type, so the low 24 bits must
    // not be taken as white.
    pens[253] = {-1006632961, 100, 0};
    const Dxf_Pen_Table table =
        read_pen_table(ctb_file(ctb_text(pens, standard_weights())), "t.ctb");
    EXPECT_EQ(table[1].color, 0x0000FFu);
    EXPECT_EQ(table[1].screening, 100);
    // Line weights are read as hundredths of a millimetre, 1.00 mm as 100.
    EXPECT_EQ(table[1].line_weight, 100);
    EXPECT_FALSE(table[2].color);
    EXPECT_EQ(table[2].screening, 50);
    EXPECT_EQ(table[2].line_weight, 35);
    // An optional without a value is unequal to 0, so this tells a pen that prints black from one
    // that leaves the colour alone.
    EXPECT_EQ(table[255].color, 0x000000u);
    EXPECT_EQ(table[255].screening, 30);
    EXPECT_FALSE(table[255].line_weight);
    EXPECT_FALSE(table[254].color);
    EXPECT_FALSE(table[100].color);
    EXPECT_FALSE(table[100].line_weight);
}

TEST(Dxf_Pen_Table, ACtbColourWrittenUnsignedIsTheSameColour) {
    // Each pass below replaces the first "color=-1" still left, so the first number lands on pen 0
    // and the second on pen 1. 3254845184 is 0xC200FF00, and 4294967295 is 0xFFFFFFFF, the
    // unsigned spelling of -1.
    std::string text = ctb_text(object_pens(), standard_weights());
    // Pen 0 green, pen 1 the entity's colour, as 32 bits without a sign.
    for (const char* color : {"3254845184", "4294967295"})
        text.replace(text.find("  color=-1\n"), 11, std::string("  color=") + color + "\n");
    const Dxf_Pen_Table table = read_pen_table(ctb_file(text), "t.ctb");
    EXPECT_EQ(table[1].color, 0x00FF00u);
    EXPECT_FALSE(table[2].color);
}

struct Malformed_Case {
    const char* name;
    std::string content;
    const char* problem;
};

std::string with_byte(std::string file, std::size_t at, char value) {
    file[at] = value;
    return file;
}

// Changes the first match only. The text must hold one: otherwise find gives npos and replace
// throws std::out_of_range.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    return text.replace(text.find(what), what.size(), with);
}

std::vector<Malformed_Case> malformed_cases() {
    const std::string text = ctb_text(object_pens(), standard_weights());
    // Faults of the container are cut or patched into this finished file. Faults of the text are
    // put in before ctb_file wraps it, so that the reader gets through the container and meets
    // them. NoZlib keeps the first 60 bytes and the file's length, and must fail on the checksum
    // rather than on inflating.
    const std::string file = ctb_file(text);
    std::vector<Ctb_Pen> short_table = object_pens();
    short_table.pop_back();
    return {
        {"Truncated", file.substr(0, 50), "no compressed colour-dependent table"},
        {"NamedTable", replaced(file, "CTBVER1", "STBVER1"), "(.stb) is not read"},
        {"CutShort", file.substr(0, file.size() - 10), "the file holds"},
        {"Checksum", with_byte(file, 48, static_cast<char>(file[48] ^ 1)), "checksum"},
        {"NoZlib", ctb_file(text).substr(0, 60) + std::string(file.size() - 60, 'x'), "checksum"},
        {"LongerText", with_byte(file, 52, static_cast<char>(file[52] + 1)), "does not inflate"},
        {"PenMissing", ctb_file(ctb_text(short_table, standard_weights())),
         "the pen 254 (colour 255) is missing"},
        {"ScreenBeyond100", ctb_file(replaced(text, "screen=100", "screen=150")),
         "has screen=150, not 0 to 100"},
        {"WeightNotListed", ctb_file(replaced(text, "lineweight=0", "lineweight=40")),
         "lineweight=40, which custom_lineweight_table does not list"},
        {"Unclosed", ctb_file(text.substr(0, text.rfind('}'))),
         "\"custom_lineweight_table{\" is not closed"},
        {"ColourNoNumber", ctb_file(replaced(text, "color=-1", "color=red")),
         "color=\"red\", no whole number"},
    };
}

class Malformed_Ctb : public testing::TestWithParam<Malformed_Case> {};

TEST_P(Malformed_Ctb, IsRefusedNamingTheFileAndTheFault) {
    const std::string message = refusal(GetParam().content, "plan.ctb");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(message.rfind("plan.ctb: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Dxf_Pen_Table, Malformed_Ctb, testing::ValuesIn(malformed_cases()),
                         [](const testing::TestParamInfo<Malformed_Case>& info) {
                             return info.param.name;
                         });

TEST(Dxf_Pen_Table, TheTextFormGivesRangesAndLaterLinesWin) {
    // Weights are written in millimetres here, 0.13 becoming 13. A later line replaces the whole
    // pen, not just what it names: colour 1 loses the 0.13 of the range because its own line says
    // object.
    const Dxf_Pen_Table table = read_pen_table("# all black, thin\n"
                                               "1-255  000000  100  0.13\n"
                                               "\n"
                                               "1      FF0000   50  object   # red, screened\n"
                                               "8-9    object  100  1.0\n",
                                               "pens.txt");
    EXPECT_EQ(table[1].color, 0xFF0000u);
    EXPECT_EQ(table[1].screening, 50);
    EXPECT_FALSE(table[1].line_weight);
    EXPECT_EQ(table[2].color, 0x000000u);
    EXPECT_EQ(table[2].line_weight, 13);
    EXPECT_FALSE(table[8].color);
    EXPECT_EQ(table[9].line_weight, 100);
    EXPECT_EQ(table[255].line_weight, 13);
}

TEST(Dxf_Pen_Table, TheTextFormLeavesColoursItDoesNotNameAsDrawn) {
    const Dxf_Pen_Table table = read_pen_table("3 0000FF 100 object\n", "pens.txt");
    EXPECT_FALSE(table[4].color);
    EXPECT_EQ(table[4].screening, 100);
    EXPECT_FALSE(table[4].line_weight);
}

TEST(Dxf_Pen_Table, AMalformedTextLineIsRefusedWithItsNumber) {
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"0 000000 100 object", "the colour index \"0\""},
        {"5-300 000000 100 object", "the colour index \"5-300\""},
        {"9-3 000000 100 object", "the colour index \"9-3\""},
        {"1 red 100 object", "the colour \"red\""},
        {"1 FF00 100 object", "the colour \"FF00\""},
        {"1 FF0000 101 object", "the screening \"101\""},
        {"1 FF0000 50% object", "the screening \"50%\""},
        {"1 FF0000 50 thick", "the line weight \"thick\""},
        {"1 FF0000 50 12", "the line weight \"12\""},
        {"1 FF0000 50", "INDEX (or LOW-HIGH) COLOR SCREENING WEIGHT"},
        {"1 FF0000 50 object more", "INDEX (or LOW-HIGH) COLOR SCREENING WEIGHT"},
    };
    for (const auto& c : cases) {
        const std::string message =
            refusal("# a pen table\n2 000000 100 object\n" + std::string(c.line) + "\n", "p.txt");
        // Comment lines count too, so the faulty line is the third.
        EXPECT_EQ(message.rfind("p.txt:3: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

} // namespace

namespace {

TEST(Dxf_Pen_Table, TheExamplesReadAsTheirCommentsSay) {
    // The expected values mirror the example files: a pen changed there needs the same change
    // here.
    const std::string examples = ORVAN_EXAMPLES_DIR;
    const Dxf_Pen_Table screened = read_pen_table_file(examples + "/screened_colours.pens");
    EXPECT_EQ(screened[2].color, 0x000000u);
    EXPECT_EQ(screened[2].line_weight, 18);
    EXPECT_FALSE(screened[1].color);
    EXPECT_EQ(screened[1].screening, 50);
    EXPECT_EQ(screened[5].color, 0x0000FFu);
    EXPECT_EQ(screened[5].line_weight, 70);
    EXPECT_FALSE(screened[252].color);
    const Dxf_Pen_Table construction = read_pen_table_file(examples + "/grey_construction.pens");
    EXPECT_EQ(construction[8].screening, 30);
    // 0 is a weight that the table gives; an empty one would leave the entity's.
    EXPECT_EQ(construction[9].line_weight, 0);
    EXPECT_FALSE(construction[7].color);
}

} // namespace
