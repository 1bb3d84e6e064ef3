/*
 * Checks where the outlines of single-line and multi-line text land on the page, using DejaVu Sans
 * throughout. Most tests build an entity with a small helper, draw it, reduce the outlines to a
 * bounding box and compare that with a box computed from the measures of a plain "H" and "p".
 * Those measures come from the same drawing code, so the first test pins the size of "H" to fixed
 * numbers. Further tests cover curve flattening, kerning, missing glyphs, colours and unreadable
 * font files.
 */
#include "dxf/dxf_text.h"
#include "dxf/dxf_text_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "scratch_folder.h"
#include "test_case_name.h"

namespace {

// As an alignment coordinate, this means that the entity has no second point.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Pi = std::numbers::pi;

// Starts inside out, with infinite limits, so the first point added sets all four sides. Brace
// initialisation goes by member order: left, bottom, right, top.
struct Box {
    double left = std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double top = -std::numeric_limits<double>::infinity();
};

Box box_of(const std::vector<Plane_Path>& outlines) {
    Box box;
    for (const Plane_Path& path : outlines)
        for (const Plane_Point& p : path) {
            box.left = std::min(box.left, p.x);
            box.bottom = std::min(box.bottom, p.y);
            box.right = std::max(box.right, p.x);
            box.top = std::max(box.top, p.y);
        }
    return box;
}

// A box that received no points still has infinite sides, so it fails here instead of matching by
// accident.
void expect_box_near(const Box& actual, const Box& expected, double within) {
    EXPECT_NEAR(actual.left, expected.left, within);
    EXPECT_NEAR(actual.bottom, expected.bottom, within);
    EXPECT_NEAR(actual.right, expected.right, within);
    EXPECT_NEAR(actual.top, expected.top, within);
}

// The font is loaded on the first call and then shared by the tests; the reference stays valid
// because the static object lives until the program ends.
const Outline_Font& dejavu() {
    static const Outline_Font font(default_font_file());
    return font;
}

// Largest distance allowed between a curve and its chords, in drawing units. It is a quarter of
// the 0.02 that the box comparisons mostly allow, so flattening alone cannot fail them.
constexpr double Tolerance = 0.005;

// The callback is asked for a font per format and returns the same one each time, so font codes in
// a string cannot change the measures.
std::vector<Mtext_Piece> mtext_pieces(const DL_MTextData& text, double tolerance) {
    return mtext_outlines([](const Mtext_Format&) -> const Outline_Font& { return dejavu(); }, text,
                          {}, tolerance);
}

// An MTEXT's outlines in DejaVu Sans whatever fonts its codes ask for, all colours together.
std::vector<Plane_Path> mtext_in_dejavu(const DL_MTextData& text, double tolerance) {
    std::vector<Plane_Path> outlines;
    for (Mtext_Piece& piece : mtext_pieces(text, tolerance))
        outlines.insert(outlines.end(), piece.outlines.begin(), piece.outlines.end());
    return outlines;
}

// Left justified on the baseline, unrotated, with width factor 1 and no alignment point, so the
// insertion point alone places the text.
DL_TextData text(const std::string& string, double x, double y, double height = 10) {
    return DL_TextData(x, y, 0, Nan, Nan, Nan, height, 1, 0, 0, 0, string, "Standard", 0);
}

// Inserted at the origin with a zero direction vector, which leaves the rotation of 0 in charge. A
// width of 0 means that lines are not wrapped.
DL_MTextData mtext(const std::string& string, int attachment = 1, double width = 0,
                   double spacing = 1) {
    return DL_MTextData(0, 0, 0, 0, 0, 0, 10, width, attachment, 1, 1, spacing, string, "Standard",
                        0);
}

// "H" of DejaVu Sans is symmetric: its side bearings are equal, so every alignment's box can be
// told from the side bearing and the inked width of "H" at the insertion point, and the depth of
// "p" below its baseline.
struct H_Measures {
    // All lengths are for height 10. The advance is the bearing on both sides plus the ink, which
    // holds only because "H" is symmetric.
    double bearing;
    double ink;
    double advance() const { return 2 * bearing + ink; }
    double depth;
};

// Drawn at the origin, the left edge of "H" is its side bearing, and the bottom of "p" is
// negative, so its sign is turned to give a positive depth.
H_Measures h_measures() {
    const Box h = box_of(text_outlines(dejavu(), text("H", 0, 0), Tolerance));
    const Box p = box_of(text_outlines(dejavu(), text("p", 0, 0), Tolerance));
    return {h.left, h.right - h.left, -p.bottom};
}

TEST(Text_Outlines, H_At_Height_Ten_Is_Ten_High_And_Starts_At_The_Insertion_Point) {
    const Box h = box_of(text_outlines(dejavu(), text("H", 20, 30), Tolerance));
    // The height of a text is the height of its capitals, and "H" has only straight edges there,
    // so top and bottom are exact but for rounding.
    EXPECT_NEAR(h.bottom, 30, 1e-9);
    EXPECT_NEAR(h.top, 40, 1e-9);
    EXPECT_GT(h.left, 20);
    EXPECT_LT(h.left, 22);
    EXPECT_NEAR(h.right - h.left, 7.6, 0.1);
    EXPECT_GT(h_measures().depth, 1);
}

// The capitals' tops move by the height times the tangent of the angle, however wide the letters.
TEST(Text_Outlines, ObliquingSlantsTheLettersByTheAngleOnThePage) {
    const H_Measures m = h_measures();
    // At 45 degrees the tangent is 1, so the tops move right by the full height of 10 for both
    // width factors. A slant applied before the width scaling would move them by 20 at factor 2.
    // The baseline does not move, so the left edge stays at the scaled bearing.
    for (const double width_factor : {1.0, 2.0}) {
        DL_TextData slanted = text("H", 0, 0);
        slanted.xScaleFactor = width_factor;
        expect_box_near(
            box_of(text_outlines(dejavu(), slanted, Tolerance, 45)),
            Box{width_factor * m.bearing, 0, width_factor * (m.bearing + m.ink) + 10, 10}, 0.02);
    }
}

// One row of the alignment table. The horizontal codes used are 0 left, 1 centre, 2 right, 3
// aligned, 4 middle and 5 fit; the vertical ones are 0 baseline, 1 bottom, 2 middle and 3 top. The
// name becomes the test's name, so it must be unique and made of letters, digits and underscores.
struct Alignment_Case {
    const char* name;
    int horizontal;
    int vertical;
    Plane_Point alignment;
    // Added to the alignment point, in advances of "H".
    Plane_Point in_advances;
    double width_factor;
    double angle;
    int flags;
    const char* string;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they get the
    // measures as an argument when the test runs.
    Box (*expected)(const H_Measures& m);
};

class Text_Alignment : public testing::TestWithParam<Alignment_Case> {};

// Every case puts the insertion point at (20, 30); those that go by the second alignment point
// must not care where the insertion point is.
TEST_P(Text_Alignment, PutsTheGlyphsWhereTheEntitySays) {
    const Alignment_Case& c = GetParam();
    const H_Measures m = h_measures();
    // The advance is known only once the font is loaded, so the table gives offsets in advances
    // and they are turned into units here. A missing alignment point stays NaN through this sum.
    const DL_TextData entity(20, 30, 0, c.alignment.x + c.in_advances.x * m.advance(),
                             c.alignment.y + c.in_advances.y * m.advance(), 0, 10, c.width_factor,
                             c.flags, c.horizontal, c.vertical, c.string, "Standard", c.angle);
    expect_box_near(box_of(text_outlines(dejavu(), entity, Tolerance)), c.expected(m), 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Text_Alignment,
    testing::Values(
        Alignment_Case{"left_baseline_ignores_the_alignment_point",
                       0,
                       0,
                       {100, 50},
                       {0, 0},
                       1,
                       0,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           return Box{20 + m.bearing, 30, 20 + m.bearing + m.ink, 40};
                       }},
        Alignment_Case{"center",
                       1,
                       0,
                       {100, 50},
                       {0, 0},
                       1,
                       0,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           // Centring goes by the advance, but with equal bearings the ink is
                           // centred as well, so half of it lies on either side of 100.
                           return Box{100 - m.ink / 2, 50, 100 + m.ink / 2, 60};
                       }},
        Alignment_Case{"center_without_alignment_point",
                       1,
                       0,
                       {Nan, Nan},
                       {0, 0},
                       1,
                       0,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           // Without an alignment point, the centring is done about the insertion
                           // point's x of 20.
                           return Box{20 - m.ink / 2, 30, 20 + m.ink / 2, 40};
                       }},
        Alignment_Case{"right",
                       2,
                       0,
                       {100, 50},
                       {0, 0},
                       1,
                       0,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           // The end of the advance lies on the point, so the ink stops one
                           // bearing short of it.
                           return Box{100 - m.bearing - m.ink, 50, 100 - m.bearing, 60};
                       }},
        Alignment_Case{"top_left",
                       0,
                       3,
                       {100, 50},
                       {0, 0},
                       1,
                       0,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           // The capitals' top hangs on y = 50, which puts the baseline at 40.
                           return Box{100 + m.bearing, 40, 100 + m.bearing + m.ink, 50};
                       }},
        Alignment_Case{"middle_center",
                       1,
                       2,
                       {100, 50},
                       {0, 0},
                       1,
                       0,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           // Vertical middle halves the capital height alone, so the baseline is 5
                           // below the point; descenders play no part, unlike in horizontal code
                           // 4.
                           return Box{100 - m.ink / 2, 45, 100 + m.ink / 2, 55};
                       }},
        Alignment_Case{
            "bottom_right_puts_the_descenders_on_the_point",
            2,
            1,
            {100, 50},
            {0, 0},
            1,
            0,
            0,
            "H",
            [](const H_Measures& m) {
                return Box{100 - m.bearing - m.ink, 50 + m.depth, 100 - m.bearing, 60 + m.depth};
            }},
        // Middle centres between the descenders' bottom and the capitals' top.
        Alignment_Case{"middle",
                       4,
                       0,
                       {100, 50},
                       {0, 0},
                       1,
                       0,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           // The block runs from the depth below the baseline to 10 above it. With
                           // a depth of 2 the baseline is 50 - 4 = 46, the block runs from 44 to
                           // 56, and its centre is 50.
                           const double baseline = 50 - (10 - m.depth) / 2;
                           return Box{100 - m.ink / 2, baseline, 100 + m.ink / 2, baseline + 10};
                       }},
        Alignment_Case{"width_factor_two_doubles_the_width",
                       0,
                       0,
                       {Nan, Nan},
                       {0, 0},
                       2,
                       0,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           return Box{20 + 2 * m.bearing, 30, 20 + 2 * (m.bearing + m.ink), 40};
                       }},
        Alignment_Case{"rotation_90_turns_it_counter_clockwise",
                       0,
                       0,
                       {Nan, Nan},
                       {0, 0},
                       1,
                       Pi / 2,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           // A quarter turn sends (x, y) to (-y, x): the height of 10 now extends
                           // left from x = 20, and the bearing is measured upwards from y = 30.
                           return Box{10, 30 + m.bearing, 20, 30 + m.bearing + m.ink};
                       }},
        Alignment_Case{"rotation_about_the_alignment_point",
                       2,
                       0,
                       {100, 50},
                       {0, 0},
                       1,
                       Pi,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           // Unrotated, the ink would end one bearing left of 100 and stand on y =
                           // 50. Half a turn about the alignment point puts it one bearing to the
                           // right and hanging below 50.
                           return Box{100 + m.bearing, 40, 100 + m.bearing + m.ink, 50};
                       }},
        // Twice the advance between the two points: aligned doubles the height as well, fit
        // keeps it; the rotation is the direction between the points.
        Alignment_Case{"aligned",
                       3,
                       0,
                       {20, 30},
                       {2, 0},
                       1,
                       1,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           // The points are two advances apart and the text is one advance long,
                           // so it is scaled by 2 and its top rises from 40 to 50. The entity's
                           // own angle of 1 radian must be ignored, since the points lie on a
                           // horizontal line.
                           return Box{20 + 2 * m.bearing, 30, 20 + 2 * (m.bearing + m.ink), 50};
                       }},
        Alignment_Case{"fit",
                       5,
                       0,
                       {20, 30},
                       {2, 0},
                       1,
                       1,
                       0,
                       "H",
                       [](const H_Measures& m) {
                           return Box{20 + 2 * m.bearing, 30, 20 + 2 * (m.bearing + m.ink), 40};
                       }},
        Alignment_Case{"aligned_upwards",
                       3,
                       0,
                       {20, 30},
                       {0, 2},
                       1,
                       0,
                       0,
                       "HH",
                       [](const H_Measures& m) {
                           // "HH" is two advances long and so is the distance, so the scale is 1
                           // and only the direction, straight up, changes the box.
                           return Box{10, 30 + m.bearing, 20, 30 + m.advance() + m.bearing + m.ink};
                       }},
        Alignment_Case{"backwards_mirrors_about_the_insertion_point",
                       0,
                       0,
                       {Nan, Nan},
                       {0, 0},
                       1,
                       0,
                       2,
                       "H",
                       [](const H_Measures& m) {
                           // The mirror line is x = 20, so the bearing and the ink now lie to its
                           // left.
                           return Box{20 - m.bearing - m.ink, 30, 20 - m.bearing, 40};
                       }},
        Alignment_Case{"upside_down",
                       0,
                       0,
                       {Nan, Nan},
                       {0, 0},
                       1,
                       0,
                       4,
                       "H",
                       [](const H_Measures& m) {
                           // The mirror line is the baseline at y = 30, so the letter hangs from
                           // it down to 20.
                           return Box{20 + m.bearing, 20, 20 + m.bearing + m.ink, 30};
                       }}),
    [](const testing::TestParamInfo<Alignment_Case>& info) { return info.param.name; });

TEST(Text_Outlines, AreClosedContoursOfEveryGlyph) {
    const std::vector<Plane_Path> outlines = text_outlines(dejavu(), text("Bo", 0, 0), Tolerance);
    ASSERT_EQ(outlines.size(), 5u); // B: outside and two counters; o: outside and counter.
    for (const Plane_Path& contour : outlines) {
        // The smallest closed contour is a triangle: three corners and the first one repeated.
        ASSERT_GE(contour.size(), 4u);
        EXPECT_DOUBLE_EQ(contour.front().x, contour.back().x);
        EXPECT_DOUBLE_EQ(contour.front().y, contour.back().y);
    }
}

double distance_to_segment(Plane_Point p, Plane_Point a, Plane_Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Position along the segment of the point nearest to p, held between 0 and 1 so that points
    // beyond an end measure to that end. For p = (3, 1) and a segment from (0, 0) to (2, 0), 6 / 4
    // = 1.5 becomes 1 and the distance is the square root of 2. A segment of no length counts as
    // its start point.
    const double t =
        length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Contours repeat their first point at the end, so walking neighbouring pairs includes the closing
// edge. With no outlines the result is infinity, which fails the tolerance check.
double distance_to_outlines(Plane_Point p, const std::vector<Plane_Path>& outlines) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const Plane_Path& path : outlines)
        for (std::size_t i = 1; i < path.size(); ++i)
            nearest = std::min(nearest, distance_to_segment(p, path[i - 1], path[i]));
    return nearest;
}

// "O" is all curves (quadratic in DejaVu Sans): a coarse flattening stays within its tolerance
// of the curve (a fine flattening stands for it) and has far fewer points.
TEST(Text_Outlines, FlattenCurvesWithinTheTolerance) {
    for (const double tolerance : {0.5, 0.05}) {
        const auto fine = text_outlines(dejavu(), text("O", 0, 0, 100), 1e-4);
        const auto coarse = text_outlines(dejavu(), text("O", 0, 0, 100), tolerance);
        std::size_t coarse_points = 0, fine_points = 0;
        double worst = 0;
        for (const Plane_Path& path : fine) {
            fine_points += path.size();
            for (const Plane_Point& p : path)
                worst = std::max(worst, distance_to_outlines(p, coarse));
        }
        for (const Plane_Path& path : coarse)
            coarse_points += path.size();
        // The fine points are measured against the coarse chords, with one percent of slack. The
        // two point counts below guard the other side: the coarse outline must save at least three
        // quarters of the points without collapsing to a few chords.
        EXPECT_LE(worst, tolerance * 1.01) << tolerance;
        EXPECT_LT(coarse_points * 4, fine_points) << tolerance;
        EXPECT_GT(coarse_points, 16u) << tolerance;
    }
}

// A tolerance of nothing, or far below the font's own precision, costs a bounded number of
// points.
TEST(Text_Outlines, BoundTheirPointsWhateverTheTolerance) {
    // Comparisons with NaN are false, so a subdivision that stops only once its error is below the
    // tolerance would never end for it, nor for 0 or -1. The letter is a million units high, so
    // the cap on chords per curve has to limit the count.
    for (const double tolerance : {0.0, -1.0, 1e-300, Nan}) {
        std::size_t points = 0;
        for (const Plane_Path& path : text_outlines(dejavu(), text("O", 0, 0, 1e6), tolerance))
            points += path.size();
        EXPECT_GT(points, 100u);
        EXPECT_LE(points, 100u * Max_Glyph_Curve_Chords);
    }
}

TEST(Text_Outlines, KernAPairOfGlyphs) {
    const Outline_Font& font = dejavu();
    const double kerning = font.kerning(font.glyph_index(U'A'), font.glyph_index(U'V'));
    // Without real kerning between these two letters the final comparison would prove nothing.
    ASSERT_LT(kerning, 0);
    // Font units become drawing units by making the capital height equal to the text height of 10.
    const double scale = 10 / font.cap_height();
    const Box pair = box_of(text_outlines(font, text("AV", 0, 0), Tolerance));
    // "V" is placed by hand where the advance of "A" ends, that is without kerning. The right edge
    // of the pair must differ from it by exactly the scaled kerning.
    const Box v_alone = box_of(
        text_outlines(font, text("V", font.advance(font.glyph_index(U'A')) * scale, 0), Tolerance));
    EXPECT_NEAR(pair.right, v_alone.right + kerning * scale, 1e-9);
}

// A character the font has no glyph for is its notdef box, with its advance, and the text goes
// on after it.
TEST(Text_Outlines, DrawAMissingGlyphAsTheNotdefBox) {
    const auto without = text_outlines(dejavu(), text("AB", 0, 0), Tolerance);
    // The code takes four digits, E000, so the B after it is drawn as a letter although it is a
    // hex digit too. The notdef box adds two contours, its outer and inner edge.
    const auto with = text_outlines(dejavu(), text("A\\U+E000B", 0, 0), Tolerance);
    EXPECT_EQ(with.size(), without.size() + 2);
    EXPECT_GT(box_of(with).right, box_of(without).right + 2);
}

// Turns outlines into nested vectors of numbers, which compare exactly and print their values on a
// failure. Each contour keeps its own vector, so a different split into contours also shows.
std::vector<std::vector<double>> coordinates(const std::vector<Plane_Path>& outlines) {
    std::vector<std::vector<double>> all;
    for (const Plane_Path& path : outlines) {
        all.emplace_back();
        for (const Plane_Point& p : path) {
            all.back().push_back(p.x);
            all.back().push_back(p.y);
        }
    }
    return all;
}

TEST(Text_Outlines, ReadAnAnsiStringAsItsCharacters) {
    EXPECT_EQ(coordinates(text_outlines(dejavu(), text("\xC9t\xE9", 0, 0), Tolerance)),
              coordinates(text_outlines(dejavu(), text("\xC3\x89t\xC3\xA9", 0, 0), Tolerance)));
}

// Spaces advance the pen but have no contours, and paragraph breaks or colour codes alone draw
// nothing. A height that is zero, negative or not a number gives no outlines.
TEST(Text_Outlines, AreNothingForNoTextOrNoHeight) {
    EXPECT_TRUE(text_outlines(dejavu(), text("", 0, 0), Tolerance).empty());
    EXPECT_TRUE(text_outlines(dejavu(), text("  ", 0, 0), Tolerance).empty());
    for (const double height : {0.0, -10.0, Nan})
        EXPECT_TRUE(text_outlines(dejavu(), text("H", 0, 0, height), Tolerance).empty());
    EXPECT_TRUE(mtext_in_dejavu(mtext(""), Tolerance).empty());
    EXPECT_TRUE(mtext_in_dejavu(mtext("\\P{\\C1;}"), Tolerance).empty());
}

// One line of "H" at the insertion point (0, 0), at height 10, by attachment point: the text's
// block runs from the capitals' top to the descenders' bottom, as the CAD program lays it out.
struct Attachment_Case {
    // Counts along rows: 1 to 3 are top, 4 to 6 middle and 7 to 9 bottom, with left, centre and
    // right within each row.
    int attachment;
    Box (*expected)(const H_Measures& m);
};

class Mtext_Attachment : public testing::TestWithParam<Attachment_Case> {};

TEST_P(Mtext_Attachment, PutsTheTextBesideTheInsertionPoint) {
    expect_box_near(box_of(mtext_in_dejavu(mtext("H", GetParam().attachment), Tolerance)),
                    GetParam().expected(h_measures()), 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Points, Mtext_Attachment,
    testing::Values(
        Attachment_Case{1,
                        [](const H_Measures& m) {
                            return Box{m.bearing, -10, m.advance() - m.bearing, 0};
                        }},
        Attachment_Case{2,
                        [](const H_Measures& m) {
                            return Box{-m.ink / 2, -10, m.ink / 2, 0};
                        }},
        Attachment_Case{3,
                        [](const H_Measures& m) {
                            return Box{-m.advance() + m.bearing, -10, -m.bearing, 0};
                        }},
        Attachment_Case{
            4,
            [](const H_Measures& m) {
                // The block from capitals' top to descenders' bottom is centred on y = 0. With a
                // depth of 2 it is 12 high and runs from 6 to -6, so the baseline is at -4, which
                // is -5 + 2 / 2.
                return Box{m.bearing, -5 + m.depth / 2, m.advance() - m.bearing, 5 + m.depth / 2};
            }},
        Attachment_Case{5,
                        [](const H_Measures& m) {
                            return Box{-m.ink / 2, -5 + m.depth / 2, m.ink / 2, 5 + m.depth / 2};
                        }},
        Attachment_Case{
            6,
            [](const H_Measures& m) {
                return Box{-m.advance() + m.bearing, -5 + m.depth / 2, -m.bearing, 5 + m.depth / 2};
            }},
        Attachment_Case{7,
                        [](const H_Measures& m) {
                            // The descenders' bottom is on y = 0, which lifts the baseline by the
                            // depth even though "H" has no descender.
                            return Box{m.bearing, m.depth, m.advance() - m.bearing, 10 + m.depth};
                        }},
        Attachment_Case{8,
                        [](const H_Measures& m) {
                            return Box{-m.ink / 2, m.depth, m.ink / 2, 10 + m.depth};
                        }},
        Attachment_Case{9,
                        [](const H_Measures& m) {
                            return Box{-m.advance() + m.bearing, m.depth, -m.bearing, 10 + m.depth};
                        }},
        // Outside 1..9: top left.
        Attachment_Case{0,
                        [](const H_Measures& m) {
                            return Box{m.bearing, -10, m.advance() - m.bearing, 0};
                        }}),
    [](const testing::TestParamInfo<Attachment_Case>& info) {
        return "attachment_" + std::to_string(info.param.attachment);
    });

// The line count includes empty lines, because they take up height; lines_with_text counts those
// that begin with an "H".
struct Lines_Case {
    const char* name;
    const char* string;
    double width;
    double spacing_factor;
    std::size_t lines;
    std::size_t lines_with_text;
};

class Mtext_Lines : public testing::TestWithParam<Lines_Case> {};

// Lines one line spacing (5/3 of the height times the factor) apart, each starting at the left.
TEST_P(Mtext_Lines, AreOneLineSpacingApart) {
    const Lines_Case& c = GetParam();
    const auto outlines = mtext_in_dejavu(mtext(c.string, 1, c.width, c.spacing_factor), Tolerance);
    // At height 10 and factor 1 this is 16.67; factor 2 gives 33.33, so the second baseline is at
    // -43.33.
    const double spacing = 10 * 5.0 / 3.0 * c.spacing_factor;
    const Box all = box_of(outlines);
    EXPECT_NEAR(all.top, 0, 1e-9);
    EXPECT_NEAR(all.bottom, -10 - spacing * double(c.lines - 1), 1e-9);
    const double bearing = h_measures().bearing;
    for (const Plane_Path& path : outlines) {
        const Box box = box_of({path});
        // The top of an "H" lies a whole number of spacings below zero, so this quotient must be
        // an integer. It works only for strings made of capitals with flat tops.
        const double line = -box.top / spacing;
        EXPECT_NEAR(line, std::round(line), 1e-9);
    }
    // Every line's first "H" starts at the left.
    std::size_t starts = 0;
    // A contour counts as the start of a line when its left edge is exactly one bearing from the
    // margin and it is as tall as a capital.
    for (const Plane_Path& path : outlines)
        if (std::abs(box_of({path}).left - bearing) < 1e-9 &&
            box_of({path}).top - box_of({path}).bottom > 9)
            ++starts;
    EXPECT_EQ(starts, c.lines_with_text);
}

// At width 30 the first two letters fit and the third wraps. A word wider than the limit is not
// broken: HHHH stays whole at width 5 and only the next word moves down.
INSTANTIATE_TEST_SUITE_P(
    Texts, Mtext_Lines,
    testing::Values(Lines_Case{"one_line", "H H H", 0, 1, 1, 1},
                    Lines_Case{"two_paragraphs", "H\\PH", 0, 1, 2, 2},
                    Lines_Case{"double_spacing", "H\\PH", 0, 2, 2, 2},
                    Lines_Case{"an_empty_paragraph_between", "H\\P\\PH", 0, 0.5, 3, 2},
                    // "H H" is about 25 wide at height 10, "H H H" about 40.
                    Lines_Case{"wrapped_at_the_width", "H H H", 30, 1, 2, 2},
                    Lines_Case{"a_word_per_line", "H H H", 12, 1, 3, 3},
                    Lines_Case{"a_word_wider_than_the_width", "HHHH H", 5, 1, 2, 2}),
    [](const testing::TestParamInfo<Lines_Case>& info) { return info.param.name; });

// Each code's effect on one "H" of height 10 at the top left, against the box of a plain "H".
struct Code_Case {
    const char* name;
    const char* string;
    Box (*expected)(const H_Measures& m);
};

class Mtext_Code : public testing::TestWithParam<Code_Case> {};

TEST_P(Mtext_Code, ShapesTheGlyphsAsTheCadProgramDoes) {
    expect_box_near(box_of(mtext_in_dejavu(mtext(GetParam().string), Tolerance)),
                    GetParam().expected(h_measures()), 0.02);
}

// For height 10: distance of the centre of an underline or overline from the baseline or the
// capitals' top, and half its thickness. An underline therefore reaches down to -10 - 2 - 0.33 =
// -12.33.
constexpr double Line_Below = 2, Line_Half = 10.0 / 30;

INSTANTIATE_TEST_SUITE_P(
    Codes, Mtext_Code,
    testing::Values(
        Code_Case{"height_times", "\\H2x;H",
                  [](const H_Measures& m) {
                      // With top attachment the capitals' top stays at 0, so doubling the height
                      // moves the baseline down to -20.
                      return Box{2 * m.bearing, -20, 2 * (m.bearing + m.ink), 0};
                  }},
        Code_Case{"height_absolute", "{\\H4;H}",
                  [](const H_Measures& m) {
                      return Box{0.4 * m.bearing, -4, 0.4 * (m.bearing + m.ink), 0};
                  }},
        Code_Case{"width", "\\W2;H",
                  [](const H_Measures& m) {
                      return Box{2 * m.bearing, -10, 2 * (m.bearing + m.ink), 0};
                  }},
        Code_Case{"obliquing", "\\Q45;H",
                  [](const H_Measures& m) {
                      return Box{m.bearing, -10, m.bearing + m.ink + 10, 0};
                  }},
        Code_Case{"tracking", "\\T2;HH",
                  [](const H_Measures& m) {
                      // Tracking multiplies the advance, not the glyph: the second "H" starts at
                      // two advances and keeps its own width.
                      return Box{m.bearing, -10, 2 * m.advance() + m.bearing + m.ink, 0};
                  }},
        Code_Case{"underline", "\\LH\\l",
                  [](const H_Measures& m) {
                      // The line spans the whole advance, including the bearings, so the box
                      // starts at 0 and not at the ink of "H".
                      return Box{0, -10 - Line_Below - Line_Half, m.advance(), 0};
                  }},
        Code_Case{"overline", "\\OH",
                  [](const H_Measures& m) {
                      return Box{0, -10, m.advance(), Line_Below + Line_Half};
                  }},
        // The small run stands on the line's baseline, in its middle, at its top.
        Code_Case{"bottom", "H{\\H0.5x;H}",
                  [](const H_Measures& m) {
                      // The half-size "H" starts where the full advance of the first ends, and its
                      // own bearing and ink are halved. It stays within the height of the first,
                      // so it only widens the box.
                      return Box{m.bearing, -10, m.advance() + 0.5 * (m.bearing + m.ink), 0};
                  }},
        Code_Case{"top", "{\\A2;H\\H0.5x;H}",
                  [](const H_Measures& m) {
                      return Box{m.bearing, -10, m.advance() + 0.5 * (m.bearing + m.ink), 0};
                  }},
        // Parts of 7 a bar of 0.67 between them, each 1.4 from it: the stack is 16.8 high.
        Code_Case{"fraction", "\\SH/H;",
                  [](const H_Measures& m) {
                      // The 1.4 is measured from the bar's centre line, so the sum is 7 + 1.4 +
                      // 1.4 + 7 = 16.8. The bar spans the full advance of the parts, which is why
                      // the sides are free of bearings.
                      return Box{0, -16.8, 0.7 * m.advance(), 0};
                  }},
        Code_Case{"diagonal", "\\SH#H;",
                  [](const H_Measures& m) {
                      // The slash's ends stand out by its half thickness across it.
                      const double out = Line_Half * 7 / std::hypot(7, 14);
                      // Parts and slash are scaled by 0.7, and the slash is 7 wide and 14 high.
                      // The lower part therefore starts at 0.7 advances plus 7, and its ink ends
                      // one scaled bearing before its advance does. The ends of the slash stand
                      // out by 0.33 * 7 / 15.65, about 0.15, above and below.
                      return Box{0.7 * m.bearing, -14 - out,
                                 0.7 * (2 * m.advance() + 10 - m.bearing), out};
                  }}),
    [](const testing::TestParamInfo<Code_Case>& info) { return info.param.name; });

TEST(Mtext_Code, CutsTheTextIntoPiecesOfOneColour) {
    // Text of the same colour is gathered into one piece even when other colours come between, and
    // pieces are ordered by first use. The first piece holds the first and fourth "H", hence its
    // width of three advances plus the ink.
    const std::vector<Mtext_Piece> pieces =
        mtext_pieces(mtext("{\\C1;H}H{\\c16711680;H}{\\C1;H}"), Tolerance);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].color_index, 1);
    EXPECT_EQ(pieces[1].color_index, std::nullopt);
    EXPECT_EQ(pieces[1].true_color, std::nullopt);
    // The string holds blue in the high byte.
    EXPECT_EQ(pieces[2].true_color, 0x0000FFu);
    EXPECT_NEAR(box_of(pieces[0].outlines).right - box_of(pieces[0].outlines).left,
                3 * h_measures().advance() + h_measures().ink, 1e-9);
}

// The rows describe the same quarter turn in four ways: by rotation alone, by a direction not of
// unit length, by a direction that overrides a rotation of 45, and by a rotation used because the
// direction is not a number.
struct Direction_Case {
    Plane_Point direction;
    double angle;
};

class Mtext_Direction : public testing::TestWithParam<Direction_Case> {};

// A quarter turn about the insertion point, by the x-axis direction or, without one, by the
// rotation in degrees; the direction wins over the rotation.
TEST_P(Mtext_Direction, TurnsTheTextAboutTheInsertionPoint) {
    // Bottom-left attachment puts the baseline one depth above the insertion point. After the
    // quarter turn that offset points left, so the letter's foot is at 20 minus the depth.
    DL_MTextData turned = mtext("H", 7);
    turned.ipx = 20;
    turned.ipy = 30;
    turned.dirx = GetParam().direction.x;
    turned.diry = GetParam().direction.y;
    turned.angle = GetParam().angle;
    const H_Measures m = h_measures();
    expect_box_near(box_of(mtext_in_dejavu(turned, Tolerance)),
                    Box{10 - m.depth, 30 + m.bearing, 20 - m.depth, 30 + m.bearing + m.ink}, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Directions, Mtext_Direction,
                         testing::Values(Direction_Case{{0, 0}, 90}, Direction_Case{{0, 5}, 0},
                                         Direction_Case{{0, 1}, 45}, Direction_Case{{Nan, 0}, 90}),
                         [](const testing::TestParamInfo<Direction_Case>& info) {
                             // Test names must be unique. The four directions differ, so the angle
                             // can be left out.
                             std::ostringstream name;
                             name << "x " << info.param.direction.x << " y "
                                  << info.param.direction.y;
                             return test_case_name(name.str());
                         });

TEST(Outline_Font, NamesTheFileItCannotRead) {
    // The process id keeps test processes running side by side from sharing a folder.
    const std::filesystem::path folder =
        scratch_root() / ("outline_font_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path junk = folder / "junk.ttf";
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the font is opened.
    std::ofstream(junk) << "not a font";
    // Three ways to fail: no such file, a file that is no font, and a folder in place of a file.
    for (const std::filesystem::path& file : {folder / "missing.ttf", junk, folder}) {
        try {
            Outline_Font font(file);
            // Reached only when the constructor does not throw. The failure is not fatal, so the
            // remaining files are still tried and the folder is removed.
            ADD_FAILURE() << file;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos)
                << error.what();
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
