// What a DXF TEXT or MTEXT entity's string says, as characters to draw: its bytes decoded, its
// special codes replaced by the characters they stand for and its formatting codes taken out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// UTF-8, as DXF files of 2007 and later hold it; a string that is not valid UTF-8 comes from an
// older file in the Windows ANSI code page (1252) and is read as such, never refused.
std::u32string decoded_dxf_string(std::string_view bytes);

// A TEXT string: %%c (diameter), %%d (degree), %%p (plus-minus), %%% and %%nnn (the character
// of that decimal code) replaced, the underline and overline switches %%u / %%o dropped, and
// \U+XXXX read as that character.
std::u32string text_characters(std::string_view bytes);

// How an MTEXT's characters are drawn where its formatting codes leave them. Codes inside braces
// hold to the closing brace.
struct Mtext_Format {
    // \H: the height of capitals, drawing units ("\H2.5;"), or a multiple of the current one
    // ("\H0.5x;").
    double height = 1;
    // \W (a multiple with "x" too), \T (the distance from one character to the next, as a
    // multiple of the font's, 0.75 to 4), \Q (degrees, -85 to 85).
    double width_factor = 1;
    double tracking = 1;
    double oblique = 0;
    // \f: a family, bold (|b1) and italic (|i1); \F: a font file. Both empty: the style's font.
    std::string family;
    std::string font_file;
    bool bold = false;
    bool italic = false;
    // \L \l, \O \o.
    bool underline = false;
    bool overline = false;
    // \A: where a run lower than its line stands in it: 0 on its baseline, 1 centred, 2 at its
    // top.
    int alignment = 0;
    // \C: 0 by block, 256 by layer, else the index; \c: 0xRRGGBB (the string holds it as a
    // Windows colour value, red in the low byte).
    std::optional<int> color_index;
    std::optional<std::uint32_t> true_color;

    bool operator==(const Mtext_Format&) const = default;
};

// \Sa/b; a fraction over a bar, \Sa#b; a diagonal fraction, \Sa^b; a tolerance (one over the
// other without a bar, either may be empty).
enum class Mtext_Stack { none, fraction, diagonal, tolerance };

struct Mtext_Run {
    Mtext_Format format;
    // A stack's upper part.
    std::u32string text;
    Mtext_Stack stack = Mtext_Stack::none;
    std::u32string below;
};

// An MTEXT string cut into its paragraphs at \P (and at column breaks, \N), each cut into runs of
// one format, starting from `initial`; \\ \{ \} \~ are the characters they escape, the TEXT codes
// above apply too; the codes hdiplot does not draw (\K strike-through, \p paragraph settings, \X)
// are taken out. The string's own controls (tabs, line feeds) are left out.
std::vector<std::vector<Mtext_Run>> mtext_paragraphs(std::string_view bytes,
                                                     const Mtext_Format& initial);
