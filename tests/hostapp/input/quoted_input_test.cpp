#include "input/quoted_input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Quote_Case {
    std::string name;
    std::string input;
    std::string shown;
};

class Quoted_Input : public testing::TestWithParam<Quote_Case> {};

TEST_P(Quoted_Input, ShowsOneLineOfAtMostEightyCharacters) {
    EXPECT_EQ(quoted_input(GetParam().input), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Quoted_Input,
    testing::Values(
        Quote_Case{"plain", "A4_Portrait", "\"A4_Portrait\""}, Quote_Case{"empty", "", "\"\""},
        // A terminal escape sequence, a NUL that would cut the message, line ends and tabs.
        Quote_Case{"escape_sequence", "\x1B[2J", "\"\\x1B[2J\""},
        Quote_Case{"nul", std::string("a\0b", 3), "\"a\\x00b\""},
        Quote_Case{"line_ends_and_tab", "a\r\nb\tc\x7F", "\"a\\r\\nb\\tc\\x7F\""},
        Quote_Case{"quotes_and_backslash", "say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
        // UTF-8 characters count as one each and are never cut; C1 controls and stray bytes are
        // escaped.
        Quote_Case{"c1_control",
                   "Étage\xC2\x9B"
                   "1",
                   "\"Étage\\xC2\\x9B1\""},
        Quote_Case{"stray_bytes", "\xFF\xC3", "\"\\xFF\\xC3\""},
        // Characters that show nothing: a byte-order mark before a word, a zero-width space, a
        // right-to-left override that would turn the rest of the message around.
        Quote_Case{"byte_order_mark",
                   "\xEF\xBB\xBF"
                   "dot",
                   "\"\\xEF\\xBB\\xBFdot\""},
        Quote_Case{"zero_width_space",
                   "a\xE2\x80\x8B"
                   "b",
                   "\"a\\xE2\\x80\\x8Bb\""},
        Quote_Case{"direction_override",
                   "\xE2\x80\xAE"
                   "fdp.exe",
                   "\"\\xE2\\x80\\xAEfdp.exe\""},
        Quote_Case{"visible_three_bytes",
                   "\xE2\x82\xAC"
                   "5",
                   "\"€5\""},
        Quote_Case{"eighty_characters", std::string(80, 'x'), "\"" + std::string(80, 'x') + "\""},
        Quote_Case{"two_megabytes", std::string(2000000, 'x'),
                   "\"" + std::string(80, 'x') + "\"... (2000000 bytes)"},
        Quote_Case{"cut_after_a_whole_character", std::string(79, 'x') + "éé",
                   "\"" + std::string(79, 'x') + "é\"... (83 bytes)"}),
    [](const testing::TestParamInfo<Quote_Case>& info) { return info.param.name; });

} // namespace
