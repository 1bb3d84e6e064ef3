/*
 * Checks what read_dxf makes of DXF text: the entities of the model space in file order, the
 * tables of layers, text styles, blocks and layouts, and the errors for files it refuses. The
 * input is written as a row of group codes and values, one after the other, which dxf_drawing or
 * dxf_groups turns into lines; the first also adds the sections around them. Results are reached
 * through model_shape, which demands the expected kind of shape, or through the upper-case names
 * that key the tables. Malformed input goes through failure, and its messages are compared whole,
 * line number included.
 */
#include "dxf/dxf_reader.h"

#include "dxf/dxf_group_scan.h"
#include "support/dxf_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

namespace {

// Puts the groups into their sections of a complete file, so that a test writes only the part it
// is about.
Dxf_Drawing read(std::string_view entities, std::string_view blocks = "",
                 std::string_view layers = "") {
    return read_dxf(dxf_drawing(entities, blocks, layers), "test.dxf");
}

// Throws when the index is past the end or the entity is of another kind, so a wrong reading fails
// the test instead of handing back a stray reference.
template <typename Shape> const Shape& model_shape(const Dxf_Drawing& drawing, std::size_t at) {
    return std::get<Shape>(drawing.model.at(at).shape);
}

std::string failure(const std::string& text) {
    try {
        read_dxf(text, "bad.dxf");
    } catch (const Dxf_Error& error) {
        return error.what();
    }
    // No message looks like this, so input that should have been refused shows up as "read" in the
    // comparison.
    return "read";
}

// Groups 10, 20 and 30 are x, y and z of the first point, 11, 21 and 31 those of the second. The
// 9s given as heights in the LINE must not turn up in the plane coordinates.
TEST(Dxf_Reader, LinesArcsAndPointsKeepTheirPlaneCoordinates) {
    const Dxf_Drawing d = read("0 LINE 8 Walls 62 1 10 1 20 2 30 9 11 3 21 4 31 9 "
                               "0 ARC 10 5 20 6 40 2 50 90 51 180 "
                               "0 CIRCLE 10 -1 20 -2 40 3 "
                               "0 POINT 10 7 20 8");
    ASSERT_EQ(d.model.size(), 4u);
    const Dxf_Line& line = model_shape<Dxf_Line>(d, 0);
    EXPECT_EQ(line.from.x, 1);
    EXPECT_EQ(line.to.y, 4);
    EXPECT_EQ(d.model[0].attributes.layer, "Walls");
    EXPECT_EQ(d.model[0].attributes.color, 1);
    const Dxf_Arc& arc = model_shape<Dxf_Arc>(d, 1);
    // The file gives angles in degrees, and an arc holds them in radians: 90 becomes pi / 2.
    EXPECT_NEAR(arc.start, std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(arc.end, std::numbers::pi, 1e-12);
    // A circle is read as an arc over a full turn, so there is no separate shape for it.
    const Dxf_Arc& circle = model_shape<Dxf_Arc>(d, 2);
    EXPECT_EQ(circle.radius, 3);
    EXPECT_NEAR(circle.end - circle.start, 2 * std::numbers::pi, 1e-12);
    EXPECT_EQ(model_shape<Dxf_Point>(d, 3).at.y, 8);
    // Left out, an entity is by layer in colour and line weight.
    EXPECT_EQ(d.model[1].attributes.color, Dxf_Color_By_Layer);
    EXPECT_EQ(d.model[1].attributes.line_weight, Dxf_Weight_By_Layer);
}

// An entity in a plane of its own keeps the plane's normal and its height along it, where each
// kind gives its height; one in the drawing's coordinates (a LINE, a 3D polyline) whatever its
// extrusion keeps the drawing's axes, a level LINE its height.
TEST(Dxf_Reader, EntitiesInPlanesOfTheirOwnKeepTheirNormalAndHeight) {
    // (0.6, 0, 0.8) has length 1, so its components can be compared exactly; normalising a longer
    // one could change their last digits.
    const std::string normal = " 210 0.6 220 0 230 0.8";
    const Dxf_Drawing d =
        read("0 LWPOLYLINE 90 2 70 0 38 3 10 0 20 0 10 1 20 0" + normal +
                 " 0 POLYLINE 66 1 70 0 10 0 20 0 30 4" + normal +
                 " 0 VERTEX 10 0 20 0 0 VERTEX 10 1 20 0 0 SEQEND"
                 " 0 CIRCLE 10 1 20 2 30 5 40 1" +
                 normal + " 0 TEXT 10 1 20 2 30 6 40 1 1 T" + normal +
                 " 0 INSERT 2 B 10 1 20 2 30 7" + normal + " 0 LINE 10 0 20 0 30 8 11 1 21 0 31 8" +
                 normal + " 0 POLYLINE 66 1 70 8 10 0 20 0 30 0" + normal +
                 " 0 VERTEX 10 0 20 0 30 9 70 32 0 VERTEX 10 1 20 0 30 9 70 32 0 SEQEND",
             "0 BLOCK 2 B 70 0 10 0 20 0 0 ENDBLK");
    ASSERT_EQ(d.model.size(), 7u);
    // The height has a different source per kind: group 38 for the LWPOLYLINE, group 30 of the
    // POLYLINE itself and not of its vertices, and the z of the centre or insertion point for the
    // other three.
    const double heights[] = {3, 4, 5, 6, 7};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d.model[i].extrusion.x, 0.6) << d.model[i].kind;
        EXPECT_EQ(d.model[i].extrusion.z, 0.8) << d.model[i].kind;
        EXPECT_EQ(d.model[i].elevation, heights[i]) << d.model[i].kind;
    }
    for (std::size_t i = 5; i < 7; ++i) {
        EXPECT_EQ(d.model[i].extrusion.x, 0) << d.model[i].kind;
        EXPECT_EQ(d.model[i].extrusion.z, 1) << d.model[i].kind;
    }
    // Both ends of the LINE lie at 8, so it has one height although its extrusion is ignored.
    EXPECT_EQ(d.model[5].elevation, 8);
}

// An ELLIPSE and an MTEXT give their points in the drawing's coordinates: they are taken into
// their plane's, the height with them. Seen from below, x runs the other way.
TEST(Dxf_Reader, EllipsesAndMtextsAreTakenIntoTheirPlanes) {
    // The plane's x axis is (-1, 0, 0), its y axis (0, 1, 0) and its normal (0, 0, -1). The point
    // (5, 6, -2) therefore becomes (-5, 6) at height 2, and the major axis (3, 0) becomes (-3, 0).
    const std::string below = " 210 0 220 0 230 -1";
    const Dxf_Drawing d = read("0 ELLIPSE 10 5 20 6 30 -2 11 3 21 0 31 0 40 0.5 41 0 42 1" + below +
                               " 0 MTEXT 10 5 20 6 30 -2 11 1 21 0 31 0 40 1 1 M" + below);
    ASSERT_EQ(d.model.size(), 2u);
    const Dxf_Ellipse& ellipse = model_shape<Dxf_Ellipse>(d, 0);
    EXPECT_EQ(ellipse.center.x, -5);
    EXPECT_EQ(ellipse.center.y, 6);
    EXPECT_EQ(ellipse.major_axis.x, -3);
    EXPECT_EQ(d.model[0].elevation, 2);
    const DL_MTextData& text = model_shape<Dxf_MText>(d, 1).text;
    EXPECT_EQ(text.ipx, -5);
    EXPECT_EQ(text.ipy, 6);
    EXPECT_EQ(text.dirx, -1);
    EXPECT_EQ(d.model[1].elevation, 2);
}

// The tangents of a spline given by its fit points, where the file gives them.
TEST(Dxf_Reader, SplinesKeepTheirEndTangents) {
    // Groups 12, 22 and 32 hold the start tangent and 13, 23 and 33 the end tangent. The second
    // spline has the same fit points without them.
    const Dxf_Drawing d = read("0 SPLINE 70 8 71 3 72 0 73 0 74 3 12 0 22 2 32 0 13 1 23 1 33 0 "
                               "11 0 21 0 31 0 11 5 21 5 31 0 11 10 21 0 31 0 "
                               "0 SPLINE 70 8 71 3 72 0 73 0 74 3 "
                               "11 0 21 0 31 0 11 5 21 5 31 0 11 10 21 0 31 0");
    ASSERT_EQ(d.model.size(), 2u);
    const Spline_Definition& given = model_shape<Dxf_Spline>(d, 0).definition;
    // Asserted, not just expected, since the next lines dereference both.
    ASSERT_TRUE(given.start_tangent && given.end_tangent);
    EXPECT_EQ(given.start_tangent->y, 2);
    EXPECT_EQ(given.end_tangent->x, 1);
    EXPECT_EQ(given.fit_points.size(), 3u);
    const Spline_Definition& estimated = model_shape<Dxf_Spline>(d, 1).definition;
    // Missing tangents stay empty; a zero vector here would look like a direction that the file
    // gave.
    EXPECT_FALSE(estimated.start_tangent);
    EXPECT_FALSE(estimated.end_tangent);
}

TEST(Dxf_Reader, PolylinesKeepBulgesAndWidths) {
    // Group 43 is the width of the whole LWPOLYLINE, and 40 and 41 are the widths of one vertex.
    // In the POLYLINE, 40 and 41 before the first VERTEX are the default for its vertices.
    const Dxf_Drawing d = read("0 LWPOLYLINE 90 3 70 1 43 0.5 10 0 20 0 42 1 10 10 20 0 "
                               "40 2 41 3 10 10 20 10 "
                               "0 POLYLINE 66 1 70 0 40 0.25 41 0.25 10 0 20 0 30 0 "
                               "0 VERTEX 10 1 20 1 "
                               "0 VERTEX 10 2 20 1 40 4 41 5 0 SEQEND");
    const Dxf_Polyline& light = model_shape<Dxf_Polyline>(d, 0);
    ASSERT_EQ(light.vertices.size(), 3u);
    EXPECT_TRUE(light.closed);
    EXPECT_EQ(light.vertices[0].bulge, 1);
    EXPECT_EQ(light.vertices[0].start_width, 0.5);
    // The vertex's own 2 and 3 win over the common 0.5, for this vertex only: the next one falls
    // back to 0.5.
    EXPECT_EQ(light.vertices[1].start_width, 2);
    EXPECT_EQ(light.vertices[1].end_width, 3);
    EXPECT_EQ(light.vertices[2].end_width, 0.5);
    const Dxf_Polyline& heavy = model_shape<Dxf_Polyline>(d, 1);
    ASSERT_EQ(heavy.vertices.size(), 2u);
    EXPECT_FALSE(heavy.closed);
    // The first VERTEX names no width and takes the 0.25 of its POLYLINE.
    EXPECT_EQ(heavy.vertices[0].start_width, 0.25);
    EXPECT_EQ(heavy.vertices[1].start_width, 4);
    EXPECT_EQ(heavy.vertices[1].end_width, 5);
}

TEST(Dxf_Reader, SolidCornersComeInTheirOrderRoundTheOutline) {
    // A SOLID lists its corners in a zigzag, here (0, 0), (1, 0), (0, 1), (1, 1). The last two
    // must change places, or the filled outline would cross itself like a bow tie.
    const Dxf_Drawing d = read("0 SOLID 10 0 20 0 11 1 21 0 12 0 22 1 13 1 23 1");
    const Dxf_Solid& solid = model_shape<Dxf_Solid>(d, 0);
    EXPECT_EQ(solid.corners[2].x, 1);
    EXPECT_EQ(solid.corners[2].y, 1);
    EXPECT_EQ(solid.corners[3].x, 0);
    EXPECT_EQ(solid.corners[3].y, 1);
}

// A 3D face is its visible edges, a triangle's repeated corner adding none.
TEST(Dxf_Reader, FacesAreTheirVisibleEdges) {
    const Dxf_Drawing d = read("0 3DFACE 10 0 20 0 11 1 21 0 12 1 22 1 13 0 23 1 "
                               "0 3DFACE 70 5 10 0 20 0 11 1 21 0 12 1 22 1 13 0 23 1 "
                               "0 3DFACE 10 0 20 0 11 1 21 0 12 1 22 1 13 1 23 1");
    // The start of each edge is enough to tell which edges were kept, as they run round the face
    // in order.
    const auto edges = [&](std::size_t at) {
        std::vector<std::pair<double, double>> starts;
        for (const Dxf_Line& edge : model_shape<Dxf_Wireframe>(d, at).edges)
            starts.emplace_back(edge.from.x, edge.from.y);
        return starts;
    };
    using Starts = std::vector<std::pair<double, double>>;
    EXPECT_EQ(edges(0), (Starts{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    // Flag 5 is 1 + 4, hiding the first and the third edge. Those starting at the second and
    // fourth corner remain.
    EXPECT_EQ(edges(1), (Starts{{1, 0}, {0, 1}}));
    // The fourth corner repeats the third, so the edge between them has no length and is dropped;
    // the closing edge from (1, 1) to (0, 0) stays.
    EXPECT_EQ(edges(2), (Starts{{0, 0}, {1, 0}, {1, 1}}));
}

// Polyface and polygon meshes and MESH entities are wireframes of their faces' edges; a
// polyface's negative vertex number hides the edge that starts there.
TEST(Dxf_Reader, MeshesAreTheirEdges) {
    const Dxf_Drawing d =
        read("0 POLYLINE 66 1 70 64 71 4 72 1 "
             "0 VERTEX 70 192 10 0 20 0 0 VERTEX 70 192 10 2 20 0 0 VERTEX 70 192 10 2 20 2 "
             "0 VERTEX 70 192 10 0 20 2 0 VERTEX 70 128 71 1 72 2 73 -3 74 4 0 SEQEND "
             "0 POLYLINE 66 1 70 16 71 2 72 2 "
             "0 VERTEX 70 64 10 0 20 0 0 VERTEX 70 64 10 0 20 1 0 VERTEX 70 64 10 1 20 0 "
             "0 VERTEX 70 64 10 1 20 1 0 SEQEND "
             "0 MESH 100 AcDbSubDMesh 71 2 72 0 91 0 92 3 10 0 20 0 30 0 10 5 20 0 30 0 10 5 20 5 "
             "30 0 93 4 90 3 90 0 90 1 90 2 94 0 95 0");
    // The face names the vertices 1, 2, -3 and 4, counted from 1. The minus hides the edge from 3
    // to 4, which leaves three of four.
    EXPECT_EQ(model_shape<Dxf_Wireframe>(d, 0).edges.size(), 3u);
    // A mesh of 2 x 2 vertices is a single face with its four sides.
    EXPECT_EQ(model_shape<Dxf_Wireframe>(d, 1).edges.size(), 4u);
    // The MESH lists its faces in one run of numbers, a count followed by that many vertex indexes
    // counted from 0: 3, 0, 1, 2 is one triangle, and 93 gives the run's length of 4. Edge 1 goes
    // from vertex 1, (5, 0), to vertex 2, (5, 5).
    const Dxf_Wireframe& mesh = model_shape<Dxf_Wireframe>(d, 2);
    ASSERT_EQ(mesh.edges.size(), 3u);
    EXPECT_EQ(mesh.edges[1].from.x, 5);
    EXPECT_EQ(mesh.edges[1].to.y, 5);
}

// A leader's arrow is its dimension style's, scaled, unless its XDATA overrides it; a hook line
// runs on from the last vertex by the gap and the text's width when the text sits above it.
TEST(Dxf_Reader, LeadersTakeTheirArrowAndHookLineFromTheirDimensionVariables) {
    // In this style 41 is the arrow's size, 40 the overall scale, 77 puts the text above the line
    // and 147 is the gap. The section is written by hand and put in front of the entities, which
    // refer to the style by name.
    const std::string styles = "0 SECTION 2 TABLES 0 TABLE 2 DIMSTYLE 0 DIMSTYLE 2 Big 41 2 40 3 "
                               "77 1 147 0.5 0 ENDTAB 0 ENDSEC ";
    const Dxf_Drawing d = read_dxf(
        dxf_groups(styles +
                   "0 SECTION 2 ENTITIES "
                   "0 LEADER 3 Big 71 1 72 0 73 0 74 0 75 1 41 10 76 2 10 0 20 0 10 5 20 5 "
                   "211 1 221 0 "
                   "0 LEADER 3 Big 71 1 73 3 76 2 10 0 20 0 10 5 20 5 1001 ACAD 1000 DSTYLE "
                   "1002 { 1070 41 1040 0.5 1002 } "
                   "0 LEADER 3 Nowhere 71 0 76 2 10 0 20 0 10 5 20 5 "
                   "0 ENDSEC 0 EOF"),
        "test.dxf");
    const Dxf_Leader& hooked = model_shape<Dxf_Leader>(d, 0);
    // The size of 2 times the scale of 3.
    EXPECT_EQ(hooked.arrow_size, 6);
    ASSERT_EQ(hooked.vertices.size(), 3u);
    // 0.5 gap times the scale of 3, and the text's 10.
    EXPECT_DOUBLE_EQ(hooked.vertices[2].x, 5 + 1.5 + 10);
    EXPECT_DOUBLE_EQ(hooked.vertices[2].y, 5);
    const Dxf_Leader& overridden = model_shape<Dxf_Leader>(d, 1);
    // The XDATA replaces variable 41 alone: its 0.5 is still multiplied by the style's scale of 3.
    EXPECT_EQ(overridden.arrow_size, 1.5);
    EXPECT_EQ(overridden.vertices.size(), 2u);
    // Group 71 is 0, which switches the arrow off, and the named style is not in the file; reading
    // it must not fail for that.
    EXPECT_FALSE(model_shape<Dxf_Leader>(d, 2).arrow_size);
}

// An entity dxflib does not report keeps its place among the rest: a wipeout hides what comes
// before it only.
TEST(Dxf_Reader, WipeoutsAreMaskedAreasInTheirPlace) {
    // The image starts at (1, 2), its pixel vectors are (4, 0) and (0, 3), and it is one pixel in
    // size. The clip is given as two opposite corners, from -0.5 to 0.5 round the pixel's centre.
    const Dxf_Drawing d =
        read("0 LINE 10 0 20 0 11 1 21 1 "
             "0 WIPEOUT 100 AcDbRasterImage 10 1 20 2 11 4 21 0 12 0 22 3 13 1 23 1 71 1 91 2 "
             "14 -0.5 24 -0.5 14 0.5 24 0.5 "
             "0 LINE 10 0 20 0 11 2 21 2");
    ASSERT_EQ(d.model.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<Dxf_Line>(d.model[0].shape));
    const Dxf_Wipeout& wipeout = model_shape<Dxf_Wipeout>(d, 1);
    // The two corners of the rectangle are expanded to a full outline of four.
    ASSERT_EQ(wipeout.outline.size(), 4u);
    // The pixel's corners from the top left: the image from (1, 2) 4 wide and 3 high.
    EXPECT_EQ(wipeout.outline[0].x, 1);
    EXPECT_EQ(wipeout.outline[0].y, 5);
    // Rows of pixels count downwards, so the clip's (0.5, 0.5) is the lower right corner: x is 1 +
    // 4 and y is 2.
    EXPECT_EQ(wipeout.outline[2].x, 5);
    EXPECT_EQ(wipeout.outline[2].y, 2);
    EXPECT_TRUE(std::holds_alternative<Dxf_Line>(d.model[2].shape));
}

TEST(Dxf_Reader, LayersKeepColourWeightAndVisibility) {
    const Dxf_Drawing d = read("", "",
                               "0 LAYER 2 Shown 70 0 62 5 370 50 "
                               "0 LAYER 2 Hidden 70 0 62 -3 "
                               "0 LAYER 2 Frozen 70 1 62 4 "
                               "0 LAYER 2 True 70 0 62 1 420 1193046");
    // Layers are keyed by upper-case name, since names in a DXF file do not depend on case.
    const Dxf_Layer& shown = d.layers.at("SHOWN");
    EXPECT_EQ(shown.color, 5);
    EXPECT_EQ(shown.line_weight, 50);
    EXPECT_FALSE(shown.off || shown.frozen);
    // A negative colour means that the layer is off; its amount is still the colour, so -3 gives
    // off and 3.
    EXPECT_TRUE(d.layers.at("HIDDEN").off);
    EXPECT_EQ(d.layers.at("HIDDEN").color, 3);
    EXPECT_TRUE(d.layers.at("FROZEN").frozen);
    // 1193046 is 0x123456. The true colour is kept beside the index from group 62.
    EXPECT_EQ(d.layers.at("TRUE").true_color, 0x123456u);
}

TEST(Dxf_Reader, BlocksHoldTheirEntitiesAndInsertsTheirPlacement) {
    const Dxf_Drawing d = read("0 INSERT 2 door 10 5 20 6 41 2 42 3 50 90 70 4 71 2 44 10 45 20",
                               "0 BLOCK 2 Door 70 0 10 1 20 1 0 LINE 10 0 20 0 11 1 21 1 0 ENDBLK");
    // The block table is keyed in upper case, but an insert keeps the name as written in the file,
    // "door" here. Looking up its block therefore needs the name converted first.
    const Dxf_Block& block = d.blocks.at("DOOR");
    EXPECT_EQ(block.base.x, 1);
    ASSERT_EQ(block.entities.size(), 1u);
    const Dxf_Insert& insert = model_shape<Dxf_Insert>(d, 0);
    EXPECT_EQ(insert.block, "door");
    EXPECT_EQ(insert.at.x, 5);
    EXPECT_EQ(insert.scale.y, 3);
    // Kept in degrees, unlike the angles of an arc.
    EXPECT_EQ(insert.rotation, 90);
    EXPECT_EQ(insert.columns, 4);
    EXPECT_EQ(insert.rows, 2);
    EXPECT_EQ(insert.column_spacing, 10);
    EXPECT_EQ(insert.row_spacing, 20);
}

TEST(Dxf_Reader, TextsAndLongMTextsArriveWhole) {
    // Long MTEXT is split in the file: chunks of 250 characters under group 3, then the rest under
    // group 1. They must be joined in that order without anything between them.
    const std::string chunk(250, 'a');
    const Dxf_Drawing d = read(
        "0 TEXT 10 1 20 2 40 3.5 51 20 1 Hello~world 0 MTEXT 10 4 20 5 40 2 3 " + chunk + " 1 end");
    // A tilde stands for a space in these strings, because a space ends a value.
    EXPECT_EQ(model_shape<Dxf_Text>(d, 0).text.text, "Hello world");
    EXPECT_EQ(model_shape<Dxf_Text>(d, 0).oblique, 20);
    EXPECT_EQ(model_shape<Dxf_Text>(d, 0).text.height, 3.5);
    EXPECT_EQ(model_shape<Dxf_MText>(d, 1).text.text, chunk + "end");
}

// The STYLE table stands between the fixture's linetypes and layers.
TEST(Dxf_Reader, TextStylesKeepTheirFontFamilyHeightWidthAndSlant) {
    // The inserted groups first end the table that is open at that place and then start the STYLE
    // table, so they must leave the new one open for the fixture to close.
    const Dxf_Drawing d = read_dxf(
        dxf_drawing("", "", "",
                    "0 ENDTAB 0 TABLE 2 STYLE 0 STYLE 2 Notes 70 0 40 0 41 0.8 50 15 3 arial.ttf "
                    "0 STYLE 2 Titles 70 0 40 5 41 0 50 0 1001 ACAD 1000 Liberation~Serif "
                    "1071 50331682"),
        "test.dxf");
    const Dxf_Text_Style& notes = d.text_styles.at("NOTES");
    EXPECT_EQ(notes.font_file, "arial.ttf");
    EXPECT_EQ(notes.family, "");
    EXPECT_EQ(notes.width_factor, 0.8);
    EXPECT_EQ(notes.oblique, 15);
    EXPECT_EQ(notes.fixed_height, 0);
    const Dxf_Text_Style& titles = d.text_styles.at("TITLES");
    EXPECT_EQ(titles.font_file, "");
    // The family comes from the ACAD XDATA and not from group 3, which this style leaves out. The
    // number in group 1071 carries both the bold and the italic flag.
    EXPECT_EQ(titles.family, "Liberation Serif");
    EXPECT_TRUE(titles.bold);
    EXPECT_TRUE(titles.italic);
    EXPECT_EQ(titles.fixed_height, 5);
    // A width factor of 0 is none: the letters keep their width.
    EXPECT_EQ(titles.width_factor, 1);
}

TEST(Dxf_Reader, AttributesOfInsertsAreTextsUnlessInvisible) {
    // Group 66 announces that ATTRIBs follow the INSERT up to SEQEND. Bit 1 of an attribute's
    // flags in group 70 makes it invisible.
    const Dxf_Drawing d = read("0 INSERT 66 1 2 T 10 0 20 0 "
                               "0 ATTRIB 10 1 20 1 40 1 1 Shown 2 A 70 0 "
                               "0 ATTRIB 10 1 20 3 40 1 1 Secret 2 B 70 1 0 SEQEND",
                               "0 BLOCK 2 T 70 2 10 0 20 0 0 ENDBLK");
    // The insert itself and the visible attribute; the invisible one is dropped, not kept as
    // skipped.
    ASSERT_EQ(d.model.size(), 2u);
    EXPECT_EQ(model_shape<Dxf_Text>(d, 1).text.text, "Shown");
}

TEST(Dxf_Reader, SolidHatchesKeepTheirBoundaryAPatternWithoutItsLinesIsSkipped) {
    // The first boundary is closed by a line from (0, 0) to (10, 0) and a half circle round (5, 0)
    // back to the start. Group 73 is 0 for a clockwise arc. The second hatch is not solid and
    // declares no pattern lines in group 78.
    const Dxf_Drawing d =
        read("0 HATCH 10 0 20 0 2 SOLID 70 1 71 0 91 1 92 1 93 2 "
             "72 1 10 0 20 0 11 10 21 0 72 2 10 5 20 0 40 5 50 0 51 180 73 0 97 0 75 0 76 1 98 0 "
             "0 HATCH 10 0 20 0 2 ANSI31 70 0 71 0 91 1 92 1 93 1 72 1 10 0 20 0 11 1 21 0 97 0 "
             "75 0 76 1 52 0 41 1 77 0 78 0 98 0");
    const Dxf_Hatch& hatch = model_shape<Dxf_Hatch>(d, 0);
    ASSERT_EQ(hatch.paths.size(), 1u);
    ASSERT_EQ(hatch.paths[0].size(), 2u);
    // Clockwise: the mirror image's angles, run backwards.
    const Dxf_Arc& arc = std::get<Dxf_Arc>(hatch.paths[0][1]);
    // A clockwise arc from 0 to 180 is held as -pi to 0 and walked from its end: it leaves (10,
    // 0), passes (5, -5) and reaches (0, 0), which closes the path. Without the flag the arc would
    // start where the line does not end.
    EXPECT_TRUE(arc.reversed);
    EXPECT_NEAR(arc.start, -std::numbers::pi, 1e-9);
    EXPECT_NEAR(arc.end, 0, 1e-9);
    EXPECT_EQ(model_shape<Dxf_Skipped>(d, 1).why, "a pattern without its lines");
}

// The pattern as the hatch stores it, already scaled and turned, and the island detection.
TEST(Dxf_Reader, PatternHatchesKeepTheirLinesAndIslandDetection) {
    // In a pattern line, 53 is the angle, 43 and 44 the base point, 45 and 46 the offset to the
    // next parallel line, and 79 the number of dashes, each in a group 49. For gradients, 453
    // counts the colours that follow.
    const Dxf_Drawing d =
        read("0 HATCH 10 0 20 0 2 ANSI37 70 0 71 0 91 1 92 1 93 1 72 1 10 0 20 0 11 1 21 0 97 0 "
             "75 1 76 1 52 0 41 1 77 0 78 2 "
             "53 45 43 0 44 0 45 -2.2 46 2.2 79 0 "
             "53 135 43 1 44 2 45 -2.2 46 -2.2 79 2 49 3 49 -1.5 98 0 "
             "0 HATCH 10 0 20 0 2 GRADIENT 70 1 71 0 91 0 75 0 76 1 98 0 450 1 470 LINEAR "
             "0 HATCH 10 0 20 0 2 GRADIENT 70 1 71 0 91 0 75 0 76 1 98 0 450 1 452 0 453 2 "
             "460 0.5 461 0.25 463 0 63 1 463 1 63 5 421 65280 470 INVCYLINDER "
             "0 HATCH 10 0 20 0 2 GRADIENT 70 1 71 0 91 0 75 0 76 1 98 0 450 1 452 1 453 1 "
             "462 0.5 463 0 421 255 470 SPHERICAL");
    const Dxf_Hatch& hatch = model_shape<Dxf_Hatch>(d, 0);
    EXPECT_EQ(hatch.style, Dxf_Island_Style::outer);
    ASSERT_EQ(hatch.pattern.size(), 2u);
    EXPECT_NEAR(hatch.pattern[0].angle, std::numbers::pi / 4, 1e-12);
    // No dashes means an unbroken line.
    EXPECT_TRUE(hatch.pattern[0].dashes.elements.empty());
    EXPECT_NEAR(hatch.pattern[1].angle, 3 * std::numbers::pi / 4, 1e-12);
    EXPECT_EQ(hatch.pattern[1].base.x, 1);
    EXPECT_EQ(hatch.pattern[1].base.y, 2);
    EXPECT_EQ(hatch.pattern[1].offset.x, -2.2);
    EXPECT_EQ(hatch.pattern[1].offset.y, -2.2);
    // Lengths keep their sign: 3 is drawn and -1.5 is a gap.
    EXPECT_EQ(hatch.pattern[1].dashes.elements, (std::vector<double>{3, -1.5}));
    // A gradient is no solid fill of the entity's colour: without colours it is not drawn.
    EXPECT_EQ(model_shape<Dxf_Skipped>(d, 1).why, "a gradient without its colours");
    // Two colours, the true colour winning over the index; the kind's name read inverted.
    const Dxf_Gradient two = model_shape<Dxf_Hatch>(d, 2).gradient.value();
    EXPECT_EQ(two.kind, Dxf_Gradient_Kind::cylinder);
    EXPECT_TRUE(two.inverted);
    EXPECT_EQ(two.from, 0xFF0000u);
    EXPECT_EQ(two.to, 0x00FF00u);
    EXPECT_EQ(two.angle, 0.5);
    EXPECT_EQ(two.shift, 0.25);
    // One colour blends towards white by its tint.
    const Dxf_Gradient one = model_shape<Dxf_Hatch>(d, 3).gradient.value();
    EXPECT_EQ(one.kind, Dxf_Gradient_Kind::spherical);
    EXPECT_EQ(one.from, 0x0000FFu);
    // With a tint of 0.5 the blue goes halfway to white: red and green rise from 0 to 127.5,
    // rounded to 128, which is 0x80.
    EXPECT_EQ(one.to, 0x8080FFu);
}

TEST(Dxf_Reader, KindsNotDrawnAreKeptForTheSummaryWithTheirLayer) {
    const Dxf_Drawing d =
        read("0 DIMENSION 8 Dims 2 *D1 0 LINE 10 0 20 0 11 1 21 1 0 OLE2FRAME 8 Pictures "
             "0 VIEWPORT 67 1",
             "0 BLOCK 2 Tag 70 2 10 0 20 0 0 ATTDEF 1 x 0 WIPEOUT 8 W 0 ENDBLK");
    // Collects kind and layer of what was skipped. The layer is kept with the entity's common
    // attributes, so it is there even for a kind whose own groups are not understood.
    std::vector<std::pair<std::string, std::string>> skipped;
    for (const Dxf_Entity& e : d.model)
        if (const auto* s = std::get_if<Dxf_Skipped>(&e.shape))
            skipped.emplace_back(s->kind, e.attributes.layer);
    // The paper space's viewport is no entity of the model space; a dimension is drawn from its
    // block.
    EXPECT_EQ(skipped,
              (std::vector<std::pair<std::string, std::string>>{{"OLE2FRAME", "Pictures"}}));
    // Dimensions become an insert of the block that holds their drawn lines, marked so that they
    // can still be told from ordinary inserts.
    const Dxf_Insert& dimension = model_shape<Dxf_Insert>(d, 0);
    EXPECT_TRUE(dimension.dimension);
    EXPECT_EQ(dimension.block, "*D1");
    // An attribute definition shows in the block's definition only.
    const Dxf_Block& block = d.blocks.at("TAG");
    ASSERT_EQ(block.entities.size(), 1u);
    // This WIPEOUT has no image or clip groups, so it has no outline to mask with and is kept as
    // skipped.
    EXPECT_EQ(std::get<Dxf_Skipped>(block.entities[0].shape).kind, "WIPEOUT");
}

TEST(Dxf_Reader, PaperSpaceEntitiesGoToTheActiveLayoutsBlockInTheirOrder) {
    const Dxf_Drawing d = read("0 LINE 67 1 10 0 20 0 11 1 21 1 0 CIRCLE 10 0 20 0 40 1 "
                               "0 VIEWPORT 67 1 10 5 20 5 40 2 41 2 68 1 69 2 "
                               "0 ARC 67 1 10 0 20 0 40 1 50 0 51 90");
    // Group 67 with 1 sends an entity to paper space, so only the CIRCLE is left in the model.
    ASSERT_EQ(d.model.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<Dxf_Arc>(d.model[0].shape));
    const std::vector<Dxf_Entity>& paper = d.blocks.at(Dxf_Active_Paper_Space).entities;
    // The viewport must stay between the line and the arc: the order in the block is the order of
    // the file, across kinds.
    ASSERT_EQ(paper.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<Dxf_Line>(paper[0].shape));
    EXPECT_TRUE(std::holds_alternative<Dxf_Viewport>(paper[1].shape));
    EXPECT_TRUE(std::holds_alternative<Dxf_Arc>(paper[2].shape));
}

// The block records of the model space and two layouts, the LAYOUT objects naming them: the
// second layout's tab comes first.
constexpr std::string_view Block_Records =
    "0 TABLE 2 BLOCK_RECORD 0 BLOCK_RECORD 5 1F 2 *Model_Space 0 BLOCK_RECORD 5 1E 2 *Paper_Space "
    "0 BLOCK_RECORD 5 2A 2 *Paper_Space0 0 ENDTAB";
// Groups 1, 70 and 330 occur twice in a LAYOUT with different meanings, so the subclass named by
// the last group 100 decides. After AcDbLayout, 1 is the tab's name, 71 its place in the order and
// 330 the handle of its block record; the first 330 is only the owner.
constexpr std::string_view Layouts =
    "0 LAYOUT 5 30 330 1A 100 AcDbPlotSettings 1 ~ 4 ISO_A3 44 420 45 297 46 5 47 6 70 4 72 1 "
    "73 1 74 5 7 mono.ctb 142 1 143 50 100 AcDbLayout 1 Model 70 1 71 0 330 1F "
    "0 LAYOUT 5 31 330 1A 100 AcDbPlotSettings 1 ~ 4 ISO_A4 44 210 45 297 72 0 "
    "100 AcDbLayout 1 Sheet~B 70 1 71 2 330 1E "
    "0 LAYOUT 5 32 330 1A 100 AcDbPlotSettings 1 ~ 4 ISO_A3 40 7 41 8 42 9 43 11 44 420 45 297 "
    "46 5 47 6 48 -10 49 -20 140 300 141 200 70 20 72 1 73 1 74 4 75 25 7 mono.ctb 142 1 143 50 "
    "100 AcDbLayout 1 Sheet~A 70 1 71 1 10 -7 20 -8 11 413 21 289 330 2A";

TEST(Dxf_Reader, LayoutsComeInTabOrderWithTheirBlocksAndPlotSettings) {
    const Dxf_Drawing d =
        read_dxf(dxf_drawing("", "", "", "", "", Block_Records, Layouts), "test.dxf");
    // The Model tab is a LAYOUT object too, but it has no paper and is left out.
    ASSERT_EQ(d.layouts.size(), 2u);
    const Dxf_Layout& a = d.layouts[0];
    EXPECT_EQ(a.name, "Sheet A");
    // Handle 2A leads to the record *Paper_Space0, whose name is given as the block table's
    // upper-case key. Sheet B's handle 1E leads to *Paper_Space in the same way.
    EXPECT_EQ(a.block, "*PAPER_SPACE0");
    EXPECT_EQ(d.layouts[1].name, "Sheet B");
    EXPECT_EQ(d.layouts[1].block, Dxf_Active_Paper_Space);
    // Group 72 is 0 for inches and 1 for millimetres, as on Sheet A.
    EXPECT_EQ(d.layouts[1].plot.units, Dxf_Paper_Units::inches);
    EXPECT_EQ(a.plot.paper_name, "ISO_A3");
    EXPECT_EQ(a.plot.paper_width, 420);
    EXPECT_EQ(a.plot.paper_height, 297);
    EXPECT_EQ(a.plot.offset.x, 5);
    EXPECT_EQ(a.plot.offset.y, 6);
    // The layout's own 70 is not the plot's.
    EXPECT_EQ(a.plot.flags, 20);
    EXPECT_EQ(a.plot.units, Dxf_Paper_Units::millimetres);
    EXPECT_EQ(a.plot.rotation, 1);
    EXPECT_EQ(a.plot.plot_type, Dxf_Plot_Type::window);
    EXPECT_EQ(a.plot.style_table, "mono.ctb");
    // Groups 142 and 143 are 1 on paper for 50 in the drawing, so their quotient is the scale
    // 1:50.
    EXPECT_EQ(a.plot.scale_drawing / a.plot.scale_paper, 50);
    EXPECT_EQ(a.plot.standard_scale, 25);
    // Groups 40 to 43 in their order. Four different numbers are used so that a swapped pair would
    // show.
    EXPECT_EQ((std::vector<double>(std::begin(a.plot.margins), std::end(a.plot.margins))),
              (std::vector<double>{7, 8, 9, 11}));
    const auto xy = [](Plane_Point p) { return std::vector<double>{p.x, p.y}; };
    // The window's x comes from groups 48 and 140 and its y from 49 and 141, so low and high are
    // put together across the two pairs.
    EXPECT_EQ(xy(a.plot.window_low), (std::vector<double>{-10, -20}));
    EXPECT_EQ(xy(a.plot.window_high), (std::vector<double>{300, 200}));
    // Asserted first because the next lines dereference both.
    ASSERT_TRUE(a.limits_min && a.limits_max);
    EXPECT_EQ(xy(*a.limits_min), (std::vector<double>{-7, -8}));
    EXPECT_EQ(xy(*a.limits_max), (std::vector<double>{413, 289}));
    // A layout that gives no limits has none.
    EXPECT_FALSE(d.layouts[1].limits_min);
}

TEST(Dxf_Reader, ViewportsKeepTheirViewTheirClipAndTheLayersFrozenInThem) {
    // Objects refer to each other by handle, group 5, in hexadecimal: the viewport's 340 names the
    // polyline 3C as its clip, and each 331 names a layer frozen in it. 10 is Furniture, and 99
    // belongs to nothing in the file.
    const Dxf_Drawing d = read_dxf(
        dxf_drawing("",
                    "0 BLOCK 2 *Paper_Space0 10 0 20 0 "
                    "0 LWPOLYLINE 5 3C 90 3 70 1 10 0 20 0 10 10 20 0 10 0 20 10 "
                    "0 VIEWPORT 5 3D 10 5 20 6 40 20 41 10 68 1 69 2 12 100 22 200 45 50 51 30 "
                    "90 65536 340 3C 331 10 331 99 "
                    "0 ENDBLK",
                    "0 LAYER 5 10 2 Furniture 70 0 62 7 6 CONTINUOUS "
                    "0 LAYER 5 11 2 Walls 70 0 62 7 6 CONTINUOUS"),
        "test.dxf");
    const std::vector<Dxf_Entity>& paper = d.blocks.at("*PAPER_SPACE0").entities;
    // The clipping polyline stays an entity of the block as well as becoming the viewport's
    // outline.
    ASSERT_EQ(paper.size(), 2u);
    const Dxf_Viewport& v = std::get<Dxf_Viewport>(paper[1].shape);
    EXPECT_EQ(v.center.x, 5);
    EXPECT_EQ(v.center.y, 6);
    EXPECT_EQ(v.width, 20);
    EXPECT_EQ(v.height, 10);
    EXPECT_EQ(v.status, 1);
    EXPECT_EQ(v.id, 2);
    EXPECT_EQ(v.view_center.x, 100);
    EXPECT_EQ(v.view_center.y, 200);
    EXPECT_EQ(v.view_height, 50);
    // The twist stays in degrees.
    EXPECT_EQ(v.twist, 30);
    // Clipped by the polyline's outline, closed.
    ASSERT_TRUE(v.clip);
    // The clip can be one of several shapes, so it is asked for as a polyline; the null check
    // below stops the test before the pointer is used.
    const Dxf_Polyline* clip = std::get_if<Dxf_Polyline>(&*v.clip);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->vertices.size(), 3u);
    EXPECT_TRUE(clip->closed);
    EXPECT_EQ(clip->vertices[1].at.x, 10);
    EXPECT_EQ(clip->vertices[2].at.y, 10);
    // A handle of no layer is let go.
    EXPECT_EQ(v.frozen_layers, std::set<std::string>{"FURNITURE"});
}

TEST(Dxf_Reader, AnMTextsRotationIsTheDrawingsDegrees) {
    // The rotation stands after the text in the first MTEXT, so it must be picked up although the
    // content has been read. The second gives none and gets 0.
    const Dxf_Drawing d = read("0 MTEXT 10 0 20 0 40 2 71 1 1 A 50 30 0 MTEXT 10 0 20 0 40 2 1 B");
    ASSERT_EQ(d.model.size(), 2u);
    EXPECT_EQ(model_shape<Dxf_MText>(d, 0).text.angle, 30);
    EXPECT_EQ(model_shape<Dxf_MText>(d, 1).text.angle, 0);
}

TEST(Dxf_Reader, MalformedFilesSayWhatAndWhere) {
    const std::string good = dxf_drawing("0 LINE 10 0 20 0 11 1 21 1");
    // Cuts before the end of the entities section. If the fixture ended differently, find would
    // give npos, substr would keep the whole text and the case would fail with "read". The line in
    // the message is the last one, so the line breaks are counted.
    const std::string truncated = good.substr(0, good.find("0\nENDSEC\n0\nEOF"));
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {truncated, "bad.dxf: line " +
                        std::to_string(std::count(truncated.begin(), truncated.end(), '\n')) +
                        ": the file ends before its EOF marker: it is truncated"},
        {dxf_groups("0 SECTION 2 ENTITIES x LINE"),
         "bad.dxf: line 5: a group code is expected, found \"x\""},
        {dxf_groups("0 SECTION 2 ENTITIES 0"),
         "bad.dxf: line 5: the group code 0 has no value: the file is truncated"},
        {dxf_groups("0 SECTION 2 ENTITIES 0 TEXT 1 ") + std::string(1023, 'a') + "\n",
         "bad.dxf: line 8: a line of 1023 bytes, more than the 1022 a DXF reader takes"},
        // dxflib would make room for the declared points first.
        {dxf_groups("0 SECTION 2 ENTITIES 0 LWPOLYLINE 90 200000000 10 0 20 0 0 ENDSEC 0 EOF"),
         "bad.dxf: line 8: a LWPOLYLINE declares 200000000 vertices (group 90) but holds 1"},
        {dxf_groups("0 SECTION 2 ENTITIES 0 SPLINE 71 3 72 100000 40 0 0 ENDSEC 0 EOF"),
         "bad.dxf: line 10: a SPLINE declares 100000 knots (group 72) but holds 1"},
        {std::string("AutoCAD Binary DXF\r\n\x1a", 22) + std::string(10, '\0'),
         "bad.dxf: a binary DXF file; hdiplot reads DXF text files"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.text), c.message);
}

// One rule wherever a number is expected: dxflib alone would read a point's "nan" as 0 and a
// width's as not a number.
TEST(Dxf_Reader, NonFiniteNumbersAreRefusedWithTheirEntityAndLine) {
    const struct {
        std::string groups;
        std::string message;
    } cases[] = {
        {"0 LINE 10 0 20 0 11 nan 21 0",
         "line 12: the \"LINE\" from line 6 holds \"nan\" in group 11"},
        {"0 LWPOLYLINE 90 2 70 0 43 NaN 10 0 20 0 10 1 20 0",
         "line 12: the \"LWPOLYLINE\" from line 6 holds \"NaN\" in group 43"},
        {"0 POLYLINE 66 1 70 0 10 0 20 0 30 0 0 VERTEX 10 1 20 1 40 -inf 0 SEQEND",
         "line 24: the \"VERTEX\" from line 18 holds \"-inf\" in group 40"},
        {"0 CIRCLE 10 0 20 0 40 1e999",
         "line 12: the \"CIRCLE\" from line 6 holds \"1e999\" in group 40"},
        {"0 ACME_THING 1040 nan", "line 8: the \"ACME_THING\" from line 6 holds \"nan\" in "
                                  "group 1040"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(dxf_groups("0 SECTION 2 ENTITIES " + c.groups + " 0 ENDSEC 0 EOF")),
                  "bad.dxf: " + c.message + ", which is no finite number");
    // Header values belong to no entity, so the message names the variable instead.
    EXPECT_EQ(failure(dxf_groups("0 SECTION 2 HEADER 9 $EXTMIN 10 0 20 inf 0 ENDSEC 0 EOF")),
              "bad.dxf: line 10: the header variable \"$EXTMIN\" holds \"inf\" in group 20, "
              "which is no finite number");
    // Too small to tell from 0 is a number.
    EXPECT_EQ(read("0 CIRCLE 10 0 20 0 40 1e-999").model.size(), 1u);
}

TEST(Dxf_Reader, TheLongestLineDxflibHoldsIsRead) {
    // The counterpart of the refusal of 1023 bytes above: a value of just the limit must arrive
    // without losing its last character.
    const std::string text(Max_Dxf_Line, 'a');
    const Dxf_Drawing d = read("0 TEXT 10 0 20 0 40 1 1 " + text);
    EXPECT_EQ(model_shape<Dxf_Text>(d, 0).text.text, text);
}

TEST(Dxf_Reader, CarriageReturnLineEndsAreRead) {
    std::string text = dxf_drawing("0 LINE 10 0 20 0 11 4 21 5");
    std::string crlf;
    // Doubles each line end, so every code and value gets a carriage return behind it. One left in
    // place would spoil names and numbers alike.
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Dxf_Drawing d = read_dxf(crlf, "crlf.dxf");
    ASSERT_EQ(d.model.size(), 1u);
    // The last number of the entity is checked, read from a value that also ended in a carriage
    // return.
    EXPECT_EQ(model_shape<Dxf_Line>(d, 0).to.y, 5);
}

} // namespace
