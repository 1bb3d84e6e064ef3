#include "dxf/dxf_multileader.h"

#include "dxf/dxf_expansion.h"
#include "dxf/dxf_reader.h"
#include "support/dxf_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

// A text style, a linetype, the record of a block and of an arrowhead block by handle, and a
// MLEADERSTYLE whose leaders are dashed curves with the dot arrowhead of 2.5, in a true colour.
const std::string Tables = "0 TABLE 2 STYLE 0 STYLE 5 30 2 Notes 70 0 40 0 41 1 50 0 71 0 42 1 "
                           "3 DejaVuSans.ttf 0 ENDTAB "
                           "0 TABLE 2 BLOCK_RECORD 0 BLOCK_RECORD 5 40 2 Tag "
                           "0 BLOCK_RECORD 5 41 2 _Dot 0 BLOCK_RECORD 5 42 2 Gone 0 ENDTAB";
const std::string Linetypes = "0 LTYPE 5 50 2 DASHED 70 0 3 - 72 65 73 2 40 1 49 0.5 74 0 49 "
                              "-0.5 74 0";
const std::string Blocks = "0 BLOCK 2 Tag 70 0 10 0 20 0 0 CIRCLE 10 0 20 0 40 1 0 ENDBLK "
                           "0 BLOCK 2 _Dot 70 0 10 0 20 0 0 CIRCLE 10 0 20 0 40 0.25 0 ENDBLK";
const std::string Styles = "0 MLEADERSTYLE 5 60 100 AcDbMLeaderStyle 173 2 91 -1023442944 "
                           "341 41 44 2.5 142 1 340 50";

// A leader from (0, 0) to its landing at (30, 40), its dogleg 6 long to the right.
const std::string Leader = "302 LEADER{ 290 1 291 1 10 30 20 40 11 1 21 0 90 0 40 6 "
                           "304 LEADER_LINE{ 10 0 20 0 91 0 305 } 271 0 303 }";

// An MTEXT content "Note" at (40, 45), 5 high, right aligned, in the style "Notes", red.
const std::string Note = "290 1 304 Note 340 30 12 40 22 45 13 1 23 0 43 0 45 1 170 1 "
                         "90 -1023410175 171 3 296 0";

std::string multileader(const std::string& context, const std::string& own = "",
                        const std::string& kind = "MULTILEADER") {
    return "0 " + kind + " 330 1F 100 AcDbEntity 8 0 100 AcDbMLeader 270 2 300 CONTEXT_DATA{ " +
           context + " 301 } " + own + " ";
}

Dxf_Drawing read(const std::string& entities) {
    return read_dxf(dxf_drawing(entities, Blocks, "", Linetypes, "", Tables, Styles), "test.dxf");
}

const Dxf_Multileader& multileader_of(const Dxf_Drawing& drawing, std::size_t at = 0) {
    return std::get<Dxf_Multileader>(drawing.model.at(at).shape);
}

template <class Shape> std::vector<const Dxf_Entity*> parts_of(const Dxf_Multileader& m) {
    std::vector<const Dxf_Entity*> found;
    for (const Dxf_Entity& part : m.parts)
        if (std::holds_alternative<Shape>(part.shape))
            found.push_back(&part);
    return found;
}

double distance(Plane_Point a, Plane_Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The text is an MTEXT at the content's location of the context's height, aligned on its top
// row as the content's alignment says, in the style and the colour it names.
TEST(Dxf_Multileader, ItsTextIsAnMtextOfTheContent) {
    const Dxf_Drawing d = read(multileader("40 1 41 5 140 3 " + Note + " " + Leader, "170 1"));
    const auto texts = parts_of<Dxf_MText>(multileader_of(d));
    ASSERT_EQ(texts.size(), 1u);
    const DL_MTextData& text = std::get<Dxf_MText>(texts[0]->shape).text;
    EXPECT_EQ(text.text, "Note");
    EXPECT_EQ(text.ipx, 40);
    EXPECT_EQ(text.ipy, 45);
    EXPECT_EQ(text.height, 5);
    EXPECT_EQ(text.attachmentPoint, 3);
    EXPECT_EQ(text.dirx, 1);
    EXPECT_EQ(dxf_name_key(text.style), "NOTES");
    EXPECT_EQ(texts[0]->attributes.color, 1);
    // On layer 0, which is the multileader's layer wherever it is drawn.
    EXPECT_EQ(texts[0]->attributes.layer, "0");
}

// A straight leader runs from the arrowhead's base through its vertices to the landing point
// and on along the dogleg; the closed filled arrowhead is as long as the context says, a sixth
// of that wide either side of the line.
TEST(Dxf_Multileader, AStraightLeaderRunsFromItsArrowheadToItsDoglegsEnd) {
    const Dxf_Drawing d = read(multileader("40 1 41 5 140 3 " + Note + " " + Leader, "170 1"));
    const Dxf_Multileader& m = multileader_of(d);
    const auto lines = parts_of<Dxf_Polyline>(m);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<Dxf_Vertex>& v = std::get<Dxf_Polyline>(lines[0]->shape).vertices;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0].at.x, 3 * 0.6, 1e-12);
    EXPECT_NEAR(v[0].at.y, 3 * 0.8, 1e-12);
    EXPECT_EQ(v[1].at.x, 30);
    EXPECT_EQ(v[1].at.y, 40);
    EXPECT_EQ(v[2].at.x, 36);
    EXPECT_EQ(v[2].at.y, 40);
    const auto arrows = parts_of<Dxf_Solid>(m);
    ASSERT_EQ(arrows.size(), 1u);
    const Dxf_Solid& arrow = std::get<Dxf_Solid>(arrows[0]->shape);
    EXPECT_EQ(arrow.corners[0].x, 0);
    EXPECT_EQ(arrow.corners[0].y, 0);
    EXPECT_NEAR(distance(arrow.corners[1], arrow.corners[2]), 2 * 3.0 / 6, 1e-12);
    EXPECT_NEAR(distance(arrow.corners[1], v[0].at), 3.0 / 6, 1e-12);
}

// What the entity leaves out its style gives: here curved leaders, the dot arrowhead's block
// turned to point back along the leader, 2.5 times the scale of 2, the leaders' colour and
// linetype. An arrowhead the entity gives the leader line by its index wins over the style's; a
// linetype by a handle the table lacks is solid.
TEST(Dxf_Multileader, WhatTheEntityLeavesOutComesFromItsStyle) {
    const Dxf_Drawing d =
        read(multileader("40 2 41 5 " + Note + " " + Leader, "340 60") +
             multileader("40 2 41 5 " + Note + " " + Leader, "340 60 94 0 345 0 341 99"));
    const Dxf_Multileader& styled = multileader_of(d, 0);
    const auto curves = parts_of<Dxf_Spline>(styled);
    ASSERT_EQ(curves.size(), 1u);
    const std::vector<Plane_Point>& fit =
        std::get<Dxf_Spline>(curves[0]->shape).definition.fit_points;
    ASSERT_EQ(fit.size(), 2u);
    EXPECT_EQ(fit[1].x, 30);
    EXPECT_EQ(curves[0]->attributes.true_color, 0xFF8000u);
    EXPECT_EQ(curves[0]->attributes.linetype, "DASHED");
    // A curved leader keeps its dogleg straight.
    const auto doglegs = parts_of<Dxf_Line>(styled);
    ASSERT_EQ(doglegs.size(), 1u);
    EXPECT_EQ(std::get<Dxf_Line>(doglegs[0]->shape).to.x, 36);
    const auto arrows = parts_of<Dxf_Insert>(styled);
    ASSERT_EQ(arrows.size(), 1u);
    const Dxf_Insert& arrow = std::get<Dxf_Insert>(arrows[0]->shape);
    EXPECT_EQ(arrow.block, "_Dot");
    EXPECT_EQ(arrow.scale.x, 5);
    EXPECT_NEAR(arrow.rotation, std::atan2(40, 30) * 180 / std::numbers::pi + 180, 1e-9);
    EXPECT_TRUE(parts_of<Dxf_Solid>(styled).empty());
    const Dxf_Multileader& own = multileader_of(d, 1);
    EXPECT_TRUE(parts_of<Dxf_Insert>(own).empty());
    EXPECT_EQ(parts_of<Dxf_Solid>(own).size(), 1u);
    EXPECT_EQ(parts_of<Dxf_Spline>(own).at(0)->attributes.linetype, Dxf_Linetype_Continuous);
}

// Where each leader line ends: along the dogleg when the multileader has one, at the landing
// point without it and for a leader attached at the top or the bottom of the content.
struct Ending_Case {
    const char* name;
    std::string own;
    std::string leader;
    std::size_t lines;
    double end_x;
};

class Dxf_Multileader_Ending_Test : public ::testing::TestWithParam<Ending_Case> {};

TEST_P(Dxf_Multileader_Ending_Test, ALeaderLineEndsWhereItsLeaderSays) {
    const Ending_Case& c = GetParam();
    const Dxf_Drawing d = read(multileader("40 1 41 5 140 3 " + Note + " " + c.leader, c.own));
    const auto lines = parts_of<Dxf_Polyline>(multileader_of(d));
    ASSERT_EQ(lines.size(), c.lines);
    for (const Dxf_Entity* line : lines) {
        const std::vector<Dxf_Vertex>& v = std::get<Dxf_Polyline>(line->shape).vertices;
        EXPECT_EQ(v.back().at.x, c.end_x);
        EXPECT_EQ(v.back().at.y, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, Dxf_Multileader_Ending_Test,
    ::testing::Values(
        Ending_Case{"Dogleg", "170 1 291 1", Leader, 1, 36},
        Ending_Case{"NoDogleg", "170 1 291 0", Leader, 1, 30},
        Ending_Case{"Vertical", "170 1",
                    "302 LEADER{ 10 30 20 40 40 6 304 LEADER_LINE{ 10 0 20 0 "
                    "305 } 271 1 303 }",
                    1, 30},
        Ending_Case{"TwoLines", "170 1",
                    "302 LEADER{ 10 30 20 40 11 -1 21 0 40 4 304 LEADER_LINE{ 10 0 20 0 305 } "
                    "304 LEADER_LINE{ 10 0 20 90 10 10 20 80 305 } 303 }",
                    2, 26},
        Ending_Case{"Invisible", "170 0", Leader, 0, 0},
        Ending_Case{"NoVertices", "170 1", "302 LEADER{ 10 30 20 40 304 LEADER_LINE{ 305 } 303 }",
                    0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A block content is an insert of the block its record's handle names, at its position, scaled
// and turned (radians in the file) as stored, in its own colour.
TEST(Dxf_Multileader, ItsBlockIsInsertedAsTheContentSays) {
    const Dxf_Drawing d = read(
        multileader("40 1 140 3 290 0 296 1 341 40 15 50 25 60 16 2 26 3 46 1.5707963267948966 "
                    "93 -1073741824 47 1 " +
                        Leader,
                    "170 1"));
    const auto inserts = parts_of<Dxf_Insert>(multileader_of(d));
    ASSERT_EQ(inserts.size(), 1u);
    const Dxf_Insert& insert = std::get<Dxf_Insert>(inserts[0]->shape);
    EXPECT_EQ(insert.block, "Tag");
    EXPECT_EQ(insert.at.x, 50);
    EXPECT_EQ(insert.at.y, 60);
    EXPECT_EQ(insert.scale.x, 2);
    EXPECT_EQ(insert.scale.y, 3);
    EXPECT_NEAR(insert.rotation, 90, 1e-9);
    EXPECT_EQ(inserts[0]->attributes.color, Dxf_Color_By_Layer);
}

// What is not drawn of a multileader is named with its kind: a block the drawing lacks, a
// frame around its text, its block's attributes, a line the text's attachment draws under it.
TEST(Dxf_Multileader, WhatIsNotDrawnOfItIsNamed) {
    const std::string missing_block = "40 1 140 3 290 0 296 1 341 42 15 0 20 0 " + Leader;
    const Dxf_Drawing d =
        read(multileader(missing_block, "170 1 330 70 177 0 44 1 302 Value") +
             multileader("40 1 41 5 140 3 " + Note + " " + Leader, "170 1 292 1") +
             multileader("40 1 41 5 140 3 174 5 175 1 " + Note + " " + Leader, "170 1", "MLEADER"));
    using Notes = std::vector<std::string>;
    EXPECT_EQ(
        multileader_of(d, 0).not_drawn,
        (Notes{"MULTILEADER without its block", "MULTILEADER without its block's attributes"}));
    EXPECT_TRUE(parts_of<Dxf_Insert>(multileader_of(d, 0)).empty());
    EXPECT_EQ(multileader_of(d, 1).not_drawn, (Notes{"MULTILEADER without its text's frame"}));
    EXPECT_EQ(multileader_of(d, 2).not_drawn, (Notes{"MLEADER without the line under its text"}));
}

// Context data that is missing or cut short skips the multileader, with the reason, and the
// entities after it are read as ever; a file that ends inside it is refused at its line.
struct Malformed_Case {
    const char* name;
    std::string entity;
    std::string why;
};

class Dxf_Multileader_Malformed_Test : public ::testing::TestWithParam<Malformed_Case> {};

TEST_P(Dxf_Multileader_Malformed_Test, ItIsSkippedWithTheReason) {
    const Malformed_Case& c = GetParam();
    const Dxf_Drawing d = read(c.entity + " 0 LINE 10 0 20 0 11 1 21 1");
    ASSERT_EQ(d.model.size(), 2u);
    const Dxf_Skipped& skipped = std::get<Dxf_Skipped>(d.model[0].shape);
    EXPECT_EQ(skipped.kind, "MULTILEADER");
    EXPECT_EQ(skipped.why, c.why);
    EXPECT_TRUE(std::holds_alternative<Dxf_Line>(d.model[1].shape));
}

const std::string Start = "0 MULTILEADER 100 AcDbEntity 8 0 100 AcDbMLeader 300 CONTEXT_DATA{ "
                          "40 1 140 3 ";
const std::string Cut = "its context data cut short";

INSTANTIATE_TEST_SUITE_P(
    Malformed, Dxf_Multileader_Malformed_Test,
    ::testing::Values(
        Malformed_Case{"NoContext", "0 MULTILEADER 100 AcDbMLeader 170 1",
                       "without its context data"},
        Malformed_Case{"ContextNotClosed", Start + Leader + " 340 60", Cut},
        Malformed_Case{"LeaderNotClosed",
                       Start + "302 LEADER{ 10 30 20 40 304 LEADER_LINE{ 10 0 20 0 305 } 301 }",
                       Cut},
        Malformed_Case{"LineNotClosed",
                       Start + "302 LEADER{ 10 30 20 40 304 LEADER_LINE{ 10 0 20 0", Cut},
        Malformed_Case{"StrayClose", Start + Leader + " 305 } 301 }", Cut}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dxf_Multileader, AFileEndingInsideItsContextDataIsRefusedAtItsLine) {
    std::string text = dxf_drawing(multileader("40 1 140 3 " + Leader));
    text.resize(text.find("LEADER_LINE{") + std::string("LEADER_LINE{\n10\n").size());
    try {
        read_dxf(text, "cut.dxf");
        FAIL() << "read";
    } catch (const Dxf_Error& error) {
        EXPECT_NE(std::string(error.what()).find("cut.dxf: line "), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("truncated"), std::string::npos) << error.what();
    }
}

// What the expansion gives the sink, with the colour and weight of each.
class Recording_Sink : public Dxf_Shape_Sink {
public:
    struct Shape {
        bool filled = false;
        DWORD color = 0;
        int line_weight = 0;
    };

    void line(const Plane_Path&, double, const Dxf_Style& style) override {
        shapes.push_back({false, style.color, style.line_weight});
    }
    void region(const std::vector<Plane_Path>&, Fill_Rule, const Dxf_Style& style) override {
        shapes.push_back({true, style.color, style.line_weight});
    }
    void dot(Plane_Point, const Dxf_Style& style) override {
        shapes.push_back({false, style.color, style.line_weight});
    }
    std::optional<std::string> image(const Dxf_Placed_Image&) override { return std::nullopt; }

    std::vector<Shape> shapes;
};

// Parts by block are drawn in the multileader's own colour and weight; a multileader on a layer
// that is off draws nothing; what is not drawn of it, or all of it, is counted for the summary.
TEST(Dxf_Multileader, ItsPartsByBlockTakeItsLooksAndItsOmissionsAreCounted) {
    const std::string layers = "0 LAYER 2 Off 70 0 62 -1";
    const Dxf_Drawing d = read_dxf(
        dxf_drawing("0 MULTILEADER 100 AcDbEntity 8 0 62 5 370 50 100 AcDbMLeader 300 "
                    "CONTEXT_DATA{ 40 1 41 5 140 3 290 1 304 N 12 40 22 45 296 0 " +
                        Leader + " 301 } 170 1 292 1 " +
                        "0 MULTILEADER 100 AcDbEntity 8 Off 100 AcDbMLeader 300 CONTEXT_DATA{ " +
                        Leader + " 301 } 170 1 " + Start + Leader,
                    Blocks, layers, Linetypes, "", Tables, Styles),
        "test.dxf");
    Dxf_Fonts fonts;
    Recording_Sink sink;
    Dxf_Omissions omitted;
    expand_dxf(d, Plane_Transform{}, Dxf_Flatness{0.01, 0}, fonts, sink, "test.dxf", &omitted);
    // The text and the arrowhead filled, the leader line stroked.
    std::size_t filled = 0;
    for (const Recording_Sink::Shape& shape : sink.shapes) {
        EXPECT_EQ(shape.color, 0x0000FFu);
        EXPECT_EQ(shape.line_weight, 50);
        filled += shape.filled;
    }
    EXPECT_EQ(filled, 2u);
    EXPECT_EQ(sink.shapes.size(), 3u);
    EXPECT_EQ(omitted.drawn_in_part,
              (std::map<std::string, long>{{"MULTILEADER without its text's frame", 1}}));
    EXPECT_EQ(omitted.skipped,
              (std::map<std::string, long>{{"\"MULTILEADER\" (its context data cut short)", 1}}));
}

} // namespace
