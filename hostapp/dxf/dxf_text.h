// DXF TEXT and MTEXT entities drawn with an outline font: the closed outlines of their glyphs in
// the entity's drawing coordinates, to be filled with the nonzero rule. The entity's height is
// the height of its capitals; width factor, rotation, alignment and line spacing are the
// entity's own. Characters the font lacks are drawn as its notdef glyph.
#pragma once

#include "dxf/outline_font.h"
#include "geometry/plane_point.h"

#include <dl_entities.h>

#include <vector>

// TEXT: insertion point, height, width factor (41), rotation (`angle`, radians), generation
// flags (71: 2 backwards, 4 upside down), horizontal (72: left, center, right, aligned, middle,
// fit) and vertical (73: baseline, bottom, middle, top) alignment about the second alignment
// point (11); aligned and fit run from the insertion point to the alignment point. Curves are
// flattened within `tolerance` drawing units. Nothing for a height that is not positive.
std::vector<Plane_Path> text_outlines(const Outline_Font& font, const DL_TextData& text,
                                      double tolerance);

// MTEXT: insertion point, height, attachment point (71: 1..9, top left to bottom right),
// direction (the x-axis direction `dirx`, `diry` when it is not zero, else `angle` in degrees,
// as dxflib hands group 50 of MTEXT over), line spacing factor (44, of the standard spacing of
// 5/3 of the height), paragraphs, and word wrap at the reference width (41) when it is positive.
std::vector<Plane_Path> mtext_outlines(const Outline_Font& font, const DL_MTextData& text,
                                       double tolerance);
