// Mutated TEXT and MTEXT strings drawn with DejaVu Sans. The mutations are deterministic (a
// fixed seed), so a finding reproduces; a crash, a sanitizer report, an exception or an outline
// that is not a closed path of finite points is a fault.
#include "dxf/dxf_text.h"
#include "support/text_mutation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Besides whole codes, the list has pieces that break off early: \U+ without digits, the first
// byte or two of a longer UTF-8 sequence, and F4 90 80 80, which would encode a value beyond
// U+10FFFF.
const std::vector<std::string> Tokens = {
    "\\P", "\\N",  "\\S",      "^",        "#",  "/",    ";",     "{",        "}",
    "\\",  "\\U+", "\\U+FFFF", "\\U+0000", "%%", "%%c",  "%%999", "%",        "\\f",
    "\\H", "\\~",  "\\\\",     " ",        "  ", "\xC3", "\xFF",  "\xE2\x82", "\xF4\x90\x80\x80",
    "0",   "9",    "A",        "V",        "\t", "\n"};

// A fatal assertion here leaves only this helper, so the fuzz loop goes on to the next string.
void expect_closed_and_finite(const std::vector<Plane_Path>& outlines, const std::string& text) {
    for (const Plane_Path& path : outlines) {
        // Must come before front() and back(), which are undefined on an empty path.
        ASSERT_GE(path.size(), 3u) << text;
        EXPECT_EQ(path.front().x, path.back().x) << text;
        EXPECT_EQ(path.front().y, path.back().y) << text;
        for (const Plane_Point& p : path)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << text;
    }
}

TEST(Dxf_Text_Fuzz, MutatedStringsGiveClosedFiniteOutlines) {
    const Outline_Font font(default_font_file());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string seed = "{\\fArial|b1;\\H2x;Wall} \\S1^2;\\P%%c50 \\U+00B0 AV\\~x";
    std::mt19937 random(18);
    std::uniform_int_distribution<int> justification(-1, 6);
    std::uniform_int_distribution<int> attachment(0, 10);
    std::uniform_real_distribution<double> width(0, 60);
    for (int i = 0; i < 5000; ++i) {
        // Mutation starts from the same seed string each time, so damage does not pile up over the
        // 5000 rounds.
        const std::string text = mutate(seed, Tokens, random);
        // Every third entity has no alignment x, and the justifications run one past either end of
        // 0 to 5, so fallback paths are drawn too.
        const DL_TextData entity(1, 2, 0, i % 3 ? 30 : nan, 4, 0, 5, 1 + i % 3, i % 7,
                                 justification(random), justification(random), text, "", i);
        expect_closed_and_finite(text_outlines(font, entity, 0.05), text);
        // Even rounds have a zero direction vector, and every fourth has a line spacing factor of
        // 0.
        const DL_MTextData paragraphs(1, 2, 0, i % 2, 0, 0, 5, width(random), attachment(random), 1,
                                      1, i % 4, text, "", i);
        for (const Mtext_Piece& piece :
             mtext_outlines([&](const Mtext_Format&) -> const Outline_Font& { return font; },
                            paragraphs, {}, 0.05))
            expect_closed_and_finite(piece.outlines, text);
    }
}

} // namespace
