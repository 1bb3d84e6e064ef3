/*
 * Checks the two decoders that turn raw drawing strings into Unicode text: one for plain strings,
 * one for strings with inline formatting codes and paragraph breaks. A table row pairs input bytes
 * with the expected characters, and the bytes also give the row its test name. Formatted text
 * comes back as runs grouped by paragraph, which the test joins into one string per paragraph
 * before comparing code points.
 */
#include "dxf/dxf_text_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_case_name.h"

namespace {

// Characters written as their code points, so that a failure shows which one is wrong.
std::vector<unsigned> code_points(const std::u32string& characters) {
    return {characters.begin(), characters.end()};
}

struct Text_Case {
    std::string bytes;
    std::u32string characters;
};

class Text_Characters : public testing::TestWithParam<Text_Case> {};

TEST_P(Text_Characters, AreWhatTheStringSays) {
    EXPECT_EQ(code_points(text_characters(GetParam().bytes)), code_points(GetParam().characters));
}

// An invalid sequence makes the decoder read the bytes as ANSI: C3 announces a second byte, 28
// cannot be one, so the result is "Ã(". The \U+ code takes exactly four hex digits, so in \U+00B0C
// the C stays a letter, while \U+12 is too short and stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Strings, Text_Characters,
    testing::Values(Text_Case{"", U""}, Text_Case{"Plan 1", U"Plan 1"},
                    Text_Case{"\xC3\x89tage \xE2\x82\xAC", U"Étage €"},
                    // Not UTF-8: the ANSI code page of an older drawing.
                    Text_Case{"\xC9tage \x80\x96\x93", U"Étage €–“"}, Text_Case{"\xC3\x28", U"Ã("},
                    // Overlong and surrogate forms are no UTF-8 either.
                    Text_Case{"\xC0\xAF", U"À¯"}, Text_Case{"\xED\xA0\x80", U"í\u00A0€"},
                    Text_Case{"%%c50 %%d %%P0.1 100%%%", U"\u230050 \u00B0 \u00B10.1 100%"},
                    Text_Case{"%%uunder%%u %%o", U"under "}, Text_Case{"%%177%%009%%999", U"±"},
                    Text_Case{"50% %%x %%", U"50% %%x %%"},
                    Text_Case{"\\U+00B0C \\u+2300 \\U+12 \\u", U"°C ⌀ \\U+12 \\u"},
                    Text_Case{"tab\there\r\n", U"tabhere"}),
    [](const testing::TestParamInfo<Text_Case>& info) { return test_case_name(info.param.bytes); });

struct Mtext_Case {
    std::string bytes;
    std::vector<std::u32string> paragraphs;
};

class Mtext_Paragraphs : public testing::TestWithParam<Mtext_Case> {};

TEST_P(Mtext_Paragraphs, AreTheTextWithoutItsFormatting) {
    std::vector<std::u32string> paragraphs;
    for (const std::vector<Mtext_Run>& runs : mtext_paragraphs(GetParam().bytes, {})) {
        paragraphs.emplace_back();
        // A stacked run is flattened to its upper part, a slash and its lower part, so \S1^2;
        // becomes 1/2 whichever separator the string used.
        for (const Mtext_Run& run : runs)
            paragraphs.back() +=
                run.stack == Mtext_Stack::none ? run.text : run.text + U"/" + run.below;
    }
    // This has to stop the test on a mismatch, because the loop below indexes both vectors by the
    // same i.
    ASSERT_EQ(paragraphs.size(), GetParam().paragraphs.size());
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        EXPECT_EQ(code_points(paragraphs[i]), code_points(GetParam().paragraphs[i])) << i;
}

// A break at the end still opens a paragraph, so A\P\P gives three, and an empty string gives one
// empty paragraph. An unterminated \f swallows the rest of the string.
INSTANTIATE_TEST_SUITE_P(
    Strings, Mtext_Paragraphs,
    testing::Values(
        Mtext_Case{"", {U""}}, Mtext_Case{"Room\\PKitchen", {U"Room", U"Kitchen"}},
        Mtext_Case{"A\\P\\P", {U"A", U"", U""}},
        Mtext_Case{"{\\fArial|b1|i0|c0|p34;Wall} {\\H2.5x;\\W0.8;\\C1;\\c255;\\Q15;\\T1.1;\\A1;"
                   "thin}\\pxqc;",
                   {U"Wall thin"}},
        Mtext_Case{"\\LUnder\\l \\OOver\\o \\KStrike\\k", {U"Under Over Strike"}},
        Mtext_Case{"a\\\\b \\{c\\} d\\~e", {U"a\\b {c} d\u00A0e"}},
        Mtext_Case{"\\S1^2; \\S3#4; \\S5/8;", {U"1/2 3/4 5/8"}},
        Mtext_Case{"%%c10\\U+00B2\\Nnext", {U"\u230010²", U"next"}},
        Mtext_Case{"\xC9t\xE9\\P", {U"Été", U""}}, Mtext_Case{"{\\fArial", {U""}},
        Mtext_Case{"\\Zunknown \\u+12\\", {U"\\Zunknown \\u+12\\"}}),
    [](const testing::TestParamInfo<Mtext_Case>& info) {
        return test_case_name(info.param.bytes);
    });

} // namespace
