#include "input/quoted_input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Quote_Case {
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
        Quote_Case{"A4_Portrait", "\"A4_Portrait\""}, Quote_Case{"", "\"\""},
        // A terminal escape sequence, a NUL that would cut the message, line ends and tabs.
        Quote_Case{"\x1B[2J", "\"\\x1B[2J\""}, Quote_Case{std::string("a\0b", 3), "\"a\\x00b\""},
        Quote_Case{"a\r\nb\tc\x7F", "\"a\\r\\nb\\tc\\x7F\""},
        Quote_Case{"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
        // UTF-8 characters count as one each and are never cut; C1 controls and stray bytes are
        // escaped.
        Quote_Case{"Étage\xC2\x9B"
                   "1",
                   "\"Étage\\xC2\\x9B1\""},
        Quote_Case{"\xFF\xC3", "\"\\xFF\\xC3\""},
        Quote_Case{std::string(80, 'x'), "\"" + std::string(80, 'x') + "\""},
        Quote_Case{std::string(2000000, 'x'),
                   "\"" + std::string(80, 'x') + "\"... (2000000 bytes)"},
        Quote_Case{std::string(79, 'x') + "éé",
                   "\"" + std::string(79, 'x') + "é\"... (83 bytes)"}));

} // namespace
