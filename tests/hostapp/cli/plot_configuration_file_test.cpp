/*
 * Checks the plot configuration reader from both sides: what a good text yields and what a bad one
 * is refused with. Most tests pass their text straight to the parser under the label test.cfg,
 * while the last two go through the file-reading function with a real path. Each value read
 * carries the line it stood on, and the parameterised suites hold one configuration text per case.
 * Faults in the content arrive as Plot_Configuration_Error, whereas a path that cannot be read as
 * a file arrives as Wrong_Input_Error. Messages are compared whole, so rewording one in the reader
 * means changing it here too.
 */
#include "cli/plot_configuration_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>

#include "test_case_name.h"

namespace {

// The label stands in for a file name, which is why the expected messages begin with "test.cfg: "
// although no such file is opened.
Plot_Configuration_File read(const std::string& text) {
    return read_plot_configuration(text, "test.cfg");
}

TEST(Plot_Configuration_File, ReadsEveryKeyWithItsLine) {
    const Plot_Configuration_File file =
        read("\xEF\xBB\xBF# comment\r\n"
             "source = P2\r\n"
             "\r\n"
             "size = \"A4_Bac_feuille_à_feuille # x\"  # comment\n"
             "printable_area = 2.96 207.01 0 294.05\n"
             "copies = 3\n"
             "resolution = 600\n"
             "color_system = bitonal\n"
             "grey = false\n"
             "port = LPT1\n"
             "plot_file = out/a#1.ps\n"
             "document = \"C:\\\\Plans\\\\Étage \\\"1\\\".dwg\"\n");
    ASSERT_TRUE(file.source && file.size && file.printable_area && file.copies);
    EXPECT_EQ(file.source->value, u"P2");
    EXPECT_EQ(file.source->line, 2);
    // The first '#' lies inside the quotes and stays in the value; the one after the closing quote
    // starts a comment and is dropped with the blanks before it.
    EXPECT_EQ(file.size->value, u"A4_Bac_feuille_à_feuille # x");
    EXPECT_EQ(file.size->line, 4);
    // The numbers are given in the order MIN_X, MAX_X, MIN_Y, MAX_Y, so 0 here is the lower y
    // bound, not the second x.
    EXPECT_EQ(file.printable_area->value, (HT_Printable_Area{2.96f, 207.01f, 0.0f, 294.05f}));
    EXPECT_EQ(file.copies->value, 3);
    EXPECT_EQ(file.resolution->value, 600);
    // The word is stored as a number: bitonal reads as 2.
    EXPECT_EQ(file.color_system->value, 2);
    EXPECT_FALSE(file.grey->value);
    EXPECT_EQ(file.port->value, u"LPT1");
    // A '#' inside a word is part of the value.
    EXPECT_EQ(file.plot_file->value, "out/a#1.ps");
    EXPECT_EQ(file.document->value, "C:\\Plans\\Étage \"1\".dwg");
    EXPECT_EQ(file.document->line, 12);
    EXPECT_TRUE(file.custom_items.empty());
}

TEST(Plot_Configuration_File, AbsentKeysStayAbsent) {
    // The last line holds only blanks and a tab, which must count as empty rather than as a line
    // without '='.
    const Plot_Configuration_File file = read("# nothing but a comment\n\n   \t\n");
    EXPECT_FALSE(file.source || file.size || file.printable_area || file.copies ||
                 file.resolution || file.color_system || file.grey || file.port || file.plot_file ||
                 file.document);
}

// One custom item line with all that the item read from it must hold. Members that the kind does
// not use are checked as well: they must be 0, false and empty.
struct Item_Case {
    std::string line;
    HT_Custom_Data::Kind kind;
    LONG number;
    bool flag;
    std::u16string text;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failure would show the struct as raw bytes.
void PrintTo(const Item_Case& c, std::ostream* out) {
    *out << c.line;
}

class Custom_Item_Test : public ::testing::TestWithParam<Item_Case> {};

TEST_P(Custom_Item_Test, TheValueHasItsType) {
    const Item_Case& c = GetParam();
    const Plot_Configuration_File file = read("copies = 1\n" + c.line);
    // Fatal on purpose: with an empty list, taking element 0 below would be undefined behaviour.
    ASSERT_EQ(file.custom_items.size(), 1u);
    const Configured_Custom_Item& item = file.custom_items[0];
    // The key is kept without its "custom." prefix.
    EXPECT_EQ(item.key, u"Key_1");
    EXPECT_EQ(item.line, 2);
    EXPECT_EQ(item.kind, c.kind);
    EXPECT_EQ(item.number, c.number);
    EXPECT_EQ(item.flag, c.flag);
    EXPECT_EQ(item.text, c.text);
}

// A decimal long is signed, down to -2147483648, while a hexadecimal one gives the bits:
// 0x00FFFFFF stays 16777215, but 0xFFFFFFFF has the sign bit set and reads as -1. The bool case
// has no blanks around '=', so these are optional. Unquoted text loses the blanks at its ends and
// keeps the inner one, giving "Étage 1"; quoted text keeps its outer blanks and its '#'.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Custom_Item_Test,
    ::testing::Values(
        Item_Case{"custom.Key_1 = long 42", HT_Custom_Data::Long_Data, 42, false, u""},
        Item_Case{"custom.Key_1 = long -2147483648", HT_Custom_Data::Long_Data, INT32_MIN, false,
                  u""},
        // Colours are written as their 32 bits.
        Item_Case{"custom.Key_1 = long 0x00FFFFFF", HT_Custom_Data::Long_Data, 0xFFFFFF, false,
                  u""},
        Item_Case{"custom.Key_1 = long 0xFFFFFFFF # all bits", HT_Custom_Data::Long_Data, -1, false,
                  u""},
        Item_Case{"custom.Key_1=bool true", HT_Custom_Data::Boolean_Data, 0, true, u""},
        Item_Case{"custom.Key_1 = text  Étage 1  # comment", HT_Custom_Data::String_Data, 0, false,
                  u"Étage 1"},
        Item_Case{"custom.Key_1 = text \" keeps # blanks \"", HT_Custom_Data::String_Data, 0, false,
                  u" keeps # blanks "}),
    Printed_Case_Name());

struct Bad_Line {
    std::string text;
    std::string message;
};

// Prints the message instead of the text, because the texts include a NUL byte, 5000 letters in a
// row and more than a mebibyte of newlines.
void PrintTo(const Bad_Line& c, std::ostream* out) {
    *out << c.message;
}

class Bad_Configuration_Test : public ::testing::TestWithParam<Bad_Line> {};

TEST_P(Bad_Configuration_Test, TheMessageNamesTheLineAndTheKey) {
    try {
        read(GetParam().text);
        // Reached only when the reader threw nothing. An exception of another type is not caught
        // here, so GoogleTest reports it as a failure too.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const Plot_Configuration_Error& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

// Several cases sit just past a limit or would slip through a careless conversion. 4294967298 is
// 2^32 + 2, so cut to 32 bits it would pass as 2 copies; 0x100000000 would become 0 in the same
// way. In "A4\" the last quote is escaped and closes nothing. The text with a NUL is given its
// length, 10, since a string built from the bare literal would end before the NUL. The last case
// is 1048577 newlines, one byte over 1 MiB, and its message names no line because the whole text
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, Bad_Configuration_Test,
    ::testing::Values(
        Bad_Line{"source", "test.cfg: line 1: expected key = value, found \"source\""},
        Bad_Line{"  = P0", "test.cfg: line 1: expected key = value, found \"= P0\""},
        Bad_Line{"colour = 1", "test.cfg: line 1: key \"colour\": unknown key"},
        Bad_Line{"source = P0\n# c\nsource = P1",
                 "test.cfg: line 3: key \"source\": given twice (first on line 1)"},
        Bad_Line{"size =", "test.cfg: line 1: key \"size\": has no value"},
        Bad_Line{"size = # only a comment", "test.cfg: line 1: key \"size\": has no value"},
        Bad_Line{"size = \"\"", "test.cfg: line 1: key \"size\": has no value"},
        Bad_Line{"size = \"A4", "test.cfg: line 1: key \"size\": the quoted value has no "
                                "closing quote"},
        Bad_Line{"size = \"A4\\\"", "test.cfg: line 1: key \"size\": the quoted value has no "
                                    "closing quote"},
        Bad_Line{"size = \"A4\" A3", "test.cfg: line 1: key \"size\": unexpected \"A3\" after "
                                     "the quoted value"},
        Bad_Line{"copies = 0", "test.cfg: line 1: key \"copies\": expected a whole number from "
                               "1 to 999, found \"0\""},
        Bad_Line{"copies = 1000", "test.cfg: line 1: key \"copies\": expected a whole number "
                                  "from 1 to 999, found \"1000\""},
        Bad_Line{"copies = 2x", "test.cfg: line 1: key \"copies\": expected a whole number "
                                "from 1 to 999, found \"2x\""},
        Bad_Line{"copies = 4294967298", "test.cfg: line 1: key \"copies\": expected a whole "
                                        "number from 1 to 999, found \"4294967298\""},
        Bad_Line{"resolution = 300.5", "test.cfg: line 1: key \"resolution\": expected a whole "
                                       "number from 1 to 10000, found \"300.5\""},
        Bad_Line{"color_system = grey", "test.cfg: line 1: key \"color_system\": expected "
                                        "indexed, true_color or bitonal, found \"grey\""},
        Bad_Line{"grey = yes",
                 "test.cfg: line 1: key \"grey\": expected true or false, found \"yes\""},
        Bad_Line{"printable_area = 0 10 0", "test.cfg: line 1: key \"printable_area\": expected "
                                            "MIN_X MAX_X MIN_Y MAX_Y in millimetres from 0 to "
                                            "100000, each minimum below its maximum, found \"0 "
                                            "10 0\""},
        Bad_Line{"printable_area = 10 10 0 5", "test.cfg: line 1: key \"printable_area\": "
                                               "expected MIN_X MAX_X MIN_Y MAX_Y in millimetres "
                                               "from 0 to 100000, each minimum below its "
                                               "maximum, found \"10 10 0 5\""},
        Bad_Line{"printable_area = 0 1e9 0 5", "test.cfg: line 1: key \"printable_area\": "
                                               "expected MIN_X MAX_X MIN_Y MAX_Y in millimetres "
                                               "from 0 to 100000, each minimum below its "
                                               "maximum, found \"0 1e9 0 5\""},
        Bad_Line{"printable_area = 0 nan 0 5", "test.cfg: line 1: key \"printable_area\": "
                                               "expected MIN_X MAX_X MIN_Y MAX_Y in millimetres "
                                               "from 0 to 100000, each minimum below its "
                                               "maximum, found \"0 nan 0 5\""},
        Bad_Line{"custom.Device_ID = 2", "test.cfg: line 1: key \"custom.Device_ID\": expected "
                                         "the type long, bool or text before the value, found "
                                         "\"2\""},
        Bad_Line{"custom.Device_ID = long", "test.cfg: line 1: key \"custom.Device_ID\": has no "
                                            "value"},
        Bad_Line{"custom.Device_ID = long 2147483648",
                 "test.cfg: line 1: key \"custom.Device_ID\": expected a whole number from "
                 "-2147483648 to 2147483647, found \"2147483648\""},
        Bad_Line{"custom.Device_ID = long 0x100000000",
                 "test.cfg: line 1: key \"custom.Device_ID\": expected a whole number from 0 to "
                 "4294967295, found \"0x100000000\""},
        Bad_Line{"custom.Flag = bool 1",
                 "test.cfg: line 1: key \"custom.Flag\": expected true or false, found \"1\""},
        Bad_Line{"custom. = long 1", "test.cfg: line 1: key \"custom.\": an item key is made "
                                     "of letters, digits and '_'"},
        Bad_Line{"custom.A-B = long 1", "test.cfg: line 1: key \"custom.A-B\": an item key is "
                                        "made of letters, digits and '_'"},
        Bad_Line{"custom.A = long 1\ncustom.A = long 2",
                 "test.cfg: line 2: key \"custom.A\": given twice (first on line 1)"},
        Bad_Line{"# c\r\n\r\nsize = \xFF\r\n", "test.cfg: line 3: not UTF-8 text"},
        Bad_Line{"size = A\x01", "test.cfg: line 1: holds a control character"},
        Bad_Line{std::string("size = A\0B", 10), "test.cfg: line 1: holds a control character"},
        Bad_Line{"size = " + std::string(5000, 'A'), "test.cfg: line 1: longer than 4096 bytes"},
        Bad_Line{std::string((1 << 20) + 1, '\n'), "test.cfg: larger than 1 MiB"}),
    [](const ::testing::TestParamInfo<Bad_Line>& info) {
        // GoogleTest needs unique names of letters, digits and '_', which these texts are not, so
        // the index goes in along with the text.
        return numbered_case_name(info.index, info.param.text);
    });

TEST(Plot_Configuration_File, AFileThatCannotBeReadIsNamed) {
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/plot.cfg", "/nonexistent/plot.cfg: the plot configuration does not exist"},
        {"/", "/: the plot configuration is a folder, not a regular file"}};
    for (const auto& [path, message] : cases) {
        try {
            read_plot_configuration_file(path);
            // Unlike FAIL, this does not return from the test, so the second path is still tried
            // after the first one fails.
            ADD_FAILURE() << path << " was read as a configuration";
        } catch (const Wrong_Input_Error& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(Plot_Configuration_File, TheFileNameLabelsMessages) {
    // A writable array, because mkstemp replaces the six X's in place with the name of the file it
    // creates.
    char path[] = "/tmp/plot_configuration_XXXXXX";
    const int descriptor = mkstemp(path);
    ASSERT_GE(descriptor, 0);
    close(descriptor);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(path) << "copies = 2\ncopies = 3\n";
    try {
        read_plot_configuration_file(path);
        FAIL() << "accepted two copies lines";
    } catch (const Plot_Configuration_Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string(path) + ": line 2: key \"copies\": given twice (first on line 1)");
    }
    unlink(path);
}

} // namespace
