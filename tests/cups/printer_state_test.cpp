// The printer's information block as the queue's printer attributes and state reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printer_state.h"

namespace {

// Gives printer_state an information block, fields separated by semicolons, and checks the report
// lines and the message it returns. Each row lists lines that must be there and pieces of text
// that must not. The one test body pads the block, gathers the lines into a single text and
// searches that text for the forbidden pieces, also printing it when a check fails.
struct State_Case {
    std::string name;
    std::string block;
    // Compared as whole lines, in whatever order they come.
    std::vector<std::string> has;
    // Searched as parts of the text, so "ATTR: marker-" rules out all attributes whose names begin
    // that way.
    std::vector<std::string> lacks;
    std::string message;
};

class Printer_State_Block : public ::testing::TestWithParam<State_Case> {};

TEST_P(Printer_State_Block, BecomesTheQueuesAttributesAndReasons) {
    const State_Case& c = GetParam();
    // As the plug-in hands the block on: zero-filled to its 256 bytes.
    std::string block = c.block;
    block.resize(256, '\0');
    const Printer_State state = printer_state(block);
    std::string all;
    for (const std::string& line : state.lines) {
        // CUPS reads a filter's reports line by line, so a line feed inside an entry would split
        // it into two reports.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        all += line + "\n";
    }
    for (const std::string& line : c.has)
        EXPECT_NE(std::find(state.lines.begin(), state.lines.end(), line), state.lines.end())
            << line << " is not in\n"
            << all;
    for (const std::string& text : c.lacks)
        EXPECT_EQ(all.find(text), std::string::npos) << text << " is in\n" << all;
    EXPECT_EQ(state.message, c.message);
}

// The alerts raised go into the STATE line with a plus and the rest of the six into the one with a
// minus: PAPER-LOW and INK-LOW add two and clear four. The single LOW 10 is repeated for each of
// the four inks. Names and levels keep the block's order, so K60 C0 gives Black,Cyan and 60,0. One
// ink that cannot be read drops the whole INK field: with C80 X5 not even cyan is reported, and
// C101 fails because 100 is full. An unknown alert, in contrast, leaves the known one beside it in
// force.
INSTANTIATE_TEST_SUITE_P(
    Blocks, Printer_State_Block,
    ::testing::Values(
        State_Case{"Whole",
                   "LW80R62K;FW 2.14;INK C80 M75 Y90 K5;LOW 10;MSG Roll nearly empty;"
                   "ALERT PAPER-LOW,INK-LOW",
                   {"DEBUG: printer model LW80R62K", "DEBUG: printer firmware 2.14",
                    "ATTR: marker-names=Cyan,Magenta,Yellow,Black",
                    "ATTR: marker-levels=80,75,90,5", "ATTR: marker-low-levels=10,10,10,10",
                    "ATTR: marker-high-levels=100,100,100,100",
                    "ATTR: marker-message=\"Roll nearly empty\"",
                    "STATE: -media-empty-warning media-jam-warning cover-open-warning "
                    "marker-supply-empty-warning",
                    "STATE: +media-low-warning marker-supply-low-warning"},
                   {"not read"},
                   "Roll nearly empty"},
        // The examples' printer: no alert clears every warning an earlier job left.
        State_Case{"ModelAndFirmwareOnly",
                   "LW80R62K;FW 2.14",
                   {"STATE: -media-empty-warning media-low-warning media-jam-warning "
                    "cover-open-warning marker-supply-low-warning marker-supply-empty-warning"},
                   {"ATTR: marker-", "STATE: +"},
                   ""},
        State_Case{"EveryAlert",
                   "LW80R62K;ALERT PAPER-OUT,PAPER-LOW,PAPER-JAM,COVER-OPEN,INK-LOW,INK-OUT",
                   {"STATE: +media-empty-warning media-low-warning media-jam-warning "
                    "cover-open-warning marker-supply-low-warning marker-supply-empty-warning"},
                   {"STATE: -"},
                   ""},
        State_Case{"LevelsWithoutLowMark",
                   "LW80R62K;INK K60 C0",
                   {"ATTR: marker-names=Black,Cyan", "ATTR: marker-levels=60,0",
                    "ATTR: marker-colors=#000000,#00FFFF"},
                   {"marker-low-levels", "marker-high-levels"},
                   ""},
        State_Case{"InkOfNoKnownColour",
                   "LW80R62K;INK C80 X5",
                   {"DEBUG: printer information \"INK C80 X5\" is not read"},
                   {"ATTR: marker-"},
                   ""},
        State_Case{"LevelAboveFull",
                   "LW80R62K;INK C101",
                   {"DEBUG: printer information \"INK C101\" is not read"},
                   {"ATTR: marker-"},
                   ""},
        State_Case{"InkTwice", "LW80R62K;INK C80 C70", {}, {"ATTR: marker-"}, ""},
        State_Case{"UnknownAlert",
                   "LW80R62K;ALERT TONER-LOW,PAPER-OUT",
                   {"DEBUG: the printer warns of TONER-LOW, which the queue has no state for",
                    "STATE: +media-empty-warning"},
                   {},
                   ""},
        // A line break of the printer's would start a report line of its own.
        State_Case{"MessageWithLineBreakAndQuotes",
                   "LW80R62K;MSG Roll \"B\"\nERROR: empty",
                   {"ATTR: marker-message=\"Roll \\\"B\\\" ERROR: empty\""},
                   {},
                   "Roll \"B\" ERROR: empty"}),
    [](const ::testing::TestParamInfo<State_Case>& info) { return info.param.name; });

} // namespace
