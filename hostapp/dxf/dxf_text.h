// DXF TEXT and MTEXT entities drawn with an outline font: the closed outlines of their glyphs in
// the entity's drawing coordinates, to be filled with the nonzero rule. The entity's height is
// the height of its capitals; width factor, rotation, alignment and line spacing are the
// entity's own. Characters the font lacks are drawn as its notdef glyph.
#pragma once

#include "dxf/dxf_text_codes.h"
#include "dxf/outline_font.h"
#include "geometry/plane_point.h"

#include <dl_entities.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// TEXT: insertion point, height, width factor (41), rotation (`angle`, radians), generation
// flags (71: 2 backwards, 4 upside down), horizontal (72: left, center, right, aligned, middle,
// fit) and vertical (73: baseline, bottom, middle, top) alignment about the second alignment
// point (11); aligned and fit run from the insertion point to the alignment point; the letters
// slanted by `oblique` degrees (51). Curves are flattened within `tolerance` drawing units.
// Nothing for a height that is not positive.
std::vector<Plane_Path> text_outlines(const Outline_Font& font, const DL_TextData& text,
                                      double tolerance, double oblique = 0);

// What an MTEXT draws in one colour: the colour its \C or \c codes give, none for the entity's.
struct Mtext_Piece {
    std::vector<Plane_Path> outlines;
    std::optional<int> color_index;
    std::optional<std::uint32_t> true_color;
};

// The font a run of an MTEXT is drawn in.
using Mtext_Fonts = std::function<const Outline_Font&(const Mtext_Format&)>;

// MTEXT: insertion point, height, attachment point (71: 1..9, top left to bottom right),
// direction (the x-axis direction `dirx`, `diry` when it is not zero, else `angle` in degrees,
// as dxflib hands group 50 of MTEXT over), line spacing factor (44, of the standard spacing of
// 5/3 of the height of a line's highest run), paragraphs, word wrap at the reference width (41)
// when it is positive, and the formatting codes (dxf_text_codes.h), from the style's width factor
// and obliquing angle in `style_format`. A run lower than its line stands on its baseline, in its
// middle or at its top as its \A says; stacked parts are 0.7 of the height around them, a
// fraction's parts centred over each other about a bar, a tolerance's one over the other from the
// left, a diagonal fraction's either side of a slash; underlines and overlines lie 0.2 of the
// height below the baseline and above the capitals.
std::vector<Mtext_Piece> mtext_outlines(const Mtext_Fonts& fonts, const DL_MTextData& text,
                                        const Mtext_Format& style_format, double tolerance);
