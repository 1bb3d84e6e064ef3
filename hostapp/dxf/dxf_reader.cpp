/*
 * Builds a drawing from DXF text in two passes over the same memory. scan_dxf_groups first gathers
 * what dxflib does not report, then dxflib parses the text and calls Drawing_Builder as it goes.
 * The two are matched by counting: the n-th polyline, text or hatch takes the n-th record of the
 * scan, so a counter must advance even for an entity that is dropped. Vertices, knots and hatch
 * edges arrive after their owner and reach it through a pointer that the next entity clears.
 * take() comes last, and throws the first fault or merges in what the scan found.
 */
#include "dxf/dxf_reader.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <istream>
#include <map>
#include <numbers>
#include <streambuf>
#include <type_traits>
#include <variant>

#include "dxf/dxf_colors.h"
#include "dxf/dxf_group_scan.h"
#include "geometry/object_coordinates.h"
#include "input/quoted_input.h"
#include "input/regular_file.h"

namespace {

// Bits of the flags dxflib hands over as they stand in the file, tested with &.
constexpr int Layer_Frozen = 1;
constexpr int Polyline_Closed = 1;
constexpr int Polyline_3d = 8;
constexpr int Polyline_Continuous_Pattern = 128;
constexpr int Polyline_Mesh = 16;
constexpr int Polyface_Mesh = 64;
constexpr int Spline_Closed = 1;
// A value no colour has, so that 0 can still mean a true black.
constexpr int No_True_Color = -1;
// The edge types boundary_edge chooses by; an edge of another type is left out of its path.
constexpr int Hatch_Polyline_Edge = 0;
constexpr int Hatch_Line_Edge = 1;
constexpr int Hatch_Arc_Edge = 2;
constexpr int Hatch_Ellipse_Edge = 3;
constexpr int Hatch_Spline_Edge = 4;

// dxflib reads from a stream; this one reads the text in memory without a copy.
class Text_Buffer : public std::streambuf {
public:
    explicit Text_Buffer(std::string_view text) {
        // setg wants a pointer to non-const characters, but the buffer has a get area alone and
        // nothing writes through it. With no underflow of its own, the end of the text is the end
        // of the stream. The text must outlive the buffer.
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Builds the drawing from dxflib's reports. The first fault is kept and the rest of the file
// ignored: an exception must not cross dxflib, which would leak what it holds.
class Drawing_Builder : public DL_CreationAdapter {
public:
    // Both are kept by reference, and pointers to the scan's records are held between calls, so
    // the name and the scan must outlive the builder and the scan must not change meanwhile.
    Drawing_Builder(const std::string& name, Dxf_Group_Scan& scan) : m_name(name), m_scan(scan) {}

    // To be called once, after dxflib has finished: it moves the drawing out. A fault is thrown
    // from here because dxflib is no longer on the call stack.
    Dxf_Drawing take() {
        if (m_fault)
            throw Dxf_Error(m_name + ": " + *m_fault);
        // insert_unread works on blocks that exist, so the active layout's block is made first.
        // Without this, a layout holding nothing but viewports would lose them when dxflib
        // reported no such block.
        if (m_scan.block_unread.contains(Dxf_Active_Paper_Space))
            active_paper_space();
        add_unread();
        add_layouts();
        return std::move(m_drawing);
    }

    void addLayer(const DL_LayerData& data) override {
        Dxf_Layer layer;
        layer.name = data.name;
        // A negative colour marks a layer that is off, with its absolute value as the colour: -3
        // is colour 3, off. An index outside 1 to 255, such as 0 or 256, becomes 7.
        const int color = attributes.getColor();
        layer.off = data.off || color < 0;
        layer.color = std::abs(color) >= 1 && std::abs(color) <= 255 ? std::abs(color) : 7;
        if (attributes.getColor24() != No_True_Color)
            layer.true_color = static_cast<DWORD>(attributes.getColor24()) & 0xFFFFFF;
        // A negative width is no weight but a code, and leaves the layer's weight as Dxf_Layer
        // sets it.
        if (attributes.getWidth() >= 0)
            layer.line_weight = attributes.getWidth();
        layer.frozen = (data.flags & Layer_Frozen) != 0;
        if (!attributes.getLinetype().empty())
            layer.linetype = attributes.getLinetype();
        // The key takes no notice of case, as the names in a DXF file do not either. A layer
        // defined twice keeps its last definition.
        const std::string key = dxf_name_key(data.name);
        layer.plotted = !m_scan.unplotted_layers.contains(key);
        m_drawing.layers[key] = std::move(layer);
    }

    void addLinetype(const DL_LinetypeData& data) override {
        const std::string key = dxf_name_key(data.name);
        Dash_Pattern pattern;
        // The dashes come from the scan, not from dxflib's report. A linetype the scan has no
        // elements for is still entered, with an empty pattern.
        if (const auto found = m_scan.linetype_elements.find(key);
            found != m_scan.linetype_elements.end())
            pattern.elements = found->second;
        for (double& element : pattern.elements)
            element = finite(element);
        m_drawing.linetypes[key] =
            Dxf_Linetype{data.name, std::move(pattern), m_scan.complex_linetypes.contains(key)};
    }

    void addTextStyle(const DL_StyleData& data) override {
        const std::string key = dxf_name_key(data.name);
        Dxf_Text_Style style;
        style.name = data.name;
        style.font_file = data.primaryFontFile;
        if (const auto found = m_scan.style_families.find(key);
            found != m_scan.style_families.end()) {
            style.family = found->second.family;
            style.bold = found->second.bold;
            style.italic = found->second.italic;
        }
        // A height of 0 means that each text brings its own; a negative one is treated the same.
        const double fixed = finite(data.fixedTextHeight);
        style.fixed_height = fixed > 0 ? fixed : 0;
        // A width factor of 0 would flatten the letters to nothing, so anything not above 0 counts
        // as 1.
        const double width = finite(data.widthFactor);
        style.width_factor = width > 0 ? width : 1;
        style.oblique = finite(data.obliqueAngle);
        m_drawing.text_styles[key] = std::move(style);
    }

    void setVariableDouble(const std::string& key, double value, int) override {
        // An unusable header value is passed over and the default stays, while a bad number in an
        // entity is a fault. $PDSIZE may be zero or negative, so it is tested for being finite
        // alone.
        if (key == "$LTSCALE" && std::isfinite(value) && value > 0)
            m_drawing.header.linetype_scale = value;
        else if (key == "$PDSIZE" && std::isfinite(value))
            m_drawing.header.point_size = value;
    }
    void setVariableInt(const std::string& key, int value, int) override {
        // $LWDEFAULT is a weight of the table of weights, hundredths of a millimetre.
        if (key == "$LWDEFAULT" && value >= 0 && value <= 211)
            m_drawing.header.default_line_weight = value;
        else if (key == "$PDMODE")
            m_drawing.header.point_mode = value;
        else if (key == "$PSLTSCALE")
            m_drawing.header.paper_linetype_scaling = value != 0;
    }

    void addBlock(const DL_BlockData& data) override {
        // A second definition of a name replaces the first, entities included. Until endBlock
        // clears m_block, add() puts each entity in here, whatever space its attributes name.
        Dxf_Block& block = m_drawing.blocks[dxf_name_key(data.name)];
        block = Dxf_Block{data.name, point(data.bpx, data.bpy), finite(data.bpz), {}};
        m_block = &block;
    }
    void endBlock() override { m_block = nullptr; }

    // Its ends are the drawing's points. Level, it lies at their height; sloped, in the upright
    // plane through it, whose coordinates give both ends one height: a block set in space shows
    // it where it lies.
    void addLine(const DL_LineData& d) override {
        const Space_Point from{finite(d.x1), finite(d.y1), finite(d.z1)},
            to{finite(d.x2), finite(d.y2), finite(d.z2)};
        if (from.z == to.z) {
            // add() gives an entity the upward extrusion (0, 0, 1), so for a level line the height
            // is all that is left to set.
            add("LINE", Dxf_Line{point(from.x, from.y), point(to.x, to.y)}).elevation = from.z;
            return;
        }
        const Space_Point run{to.x - from.x, to.y - from.y, to.z - from.z};
        const bool upright = run.x == 0 && run.y == 0;
        // The normal is at right angles to the line, which gives both ends the same height along
        // it: a run of (3, 0, 4) has the normal (-12, 0, 9), and 3 * -12 + 4 * 9 is 0. A vertical
        // run would make it (0, 0, 0), which is no direction, so the x axis is taken.
        const Space_Point normal =
            upright ? Space_Point{1, 0, 0}
                    : Space_Point{-run.z * run.x, -run.z * run.y, run.x * run.x + run.y * run.y};
        const Object_Axes axes = object_axes(normal);
        const Space_Point a = world_to_object(axes, from), b = world_to_object(axes, to);
        Dxf_Entity& entity = add("LINE", Dxf_Line{point(a.x, a.y), point(b.x, b.y)});
        entity.extrusion = normal;
        // The height of either end would do; they differ by rounding at most.
        entity.elevation = finite(a.z);
    }

    void addPoint(const DL_PointData& d) override {
        add("POINT", Dxf_Point{point(d.x, d.y)}).elevation = finite(d.z);
    }

    void addArc(const DL_ArcData& d) override {
        // dxflib gives the angles of an ARC in degrees, unlike those of a hatch's arc edge, which
        // boundary_edge takes unconverted.
        add_in_plane("ARC", Dxf_Arc{point(d.cx, d.cy), length(d.radius), radians(finite(d.angle1)),
                                    radians(finite(d.angle2))});
    }

    void addCircle(const DL_CircleData& d) override {
        // A circle is an arc of a full turn, from 0 to 2 pi.
        add_in_plane("CIRCLE",
                     Dxf_Arc{point(d.cx, d.cy), length(d.radius), 0, 2 * std::numbers::pi});
    }

    // Its centre and axis are the drawing's; its extrusion says which way it runs round. In
    // the coordinates of its own plane its minor axis is a quarter turn counter-clockwise from
    // its major one, as the plane shows them.
    void addEllipse(const DL_EllipseData& d) override {
        const Object_Axes axes = object_axes(extrusion());
        const Space_Point center = world_to_object(axes, {d.cx, d.cy, d.cz});
        const Space_Point major = world_to_object(axes, {d.mx, d.my, d.mz});
        Dxf_Entity& entity =
            add("ELLIPSE", Dxf_Ellipse{point(center.x, center.y), point(major.x, major.y),
                                       finite(d.ratio), finite(d.angle1), finite(d.angle2)});
        // The centre was given in the drawing's coordinates, so its height in the plane is the
        // converted z. add_in_plane would set the elevation dxflib read, which is not converted.
        set_plane(entity, center.z);
    }

    void addPolyline(const DL_PolylineData& d) override {
        // Meshes are counted as well, since the scan numbers its widths and mesh edges by the same
        // index.
        const std::size_t index = m_polylines++;
        m_widths = index < m_scan.polyline_widths.size() ? &m_scan.polyline_widths[index] : nullptr;
        // A mesh is drawn by the edges the scan worked out, or recorded as skipped without them.
        // m_polyline stays null after add(), so addVertex ignores the vertices dxflib reports for
        // it next.
        if (d.flags & (Polyline_Mesh | Polyface_Mesh)) {
            const auto mesh = m_scan.mesh_edges.find(index);
            add("POLYLINE", mesh == m_scan.mesh_edges.end() ? Dxf_Shape{Dxf_Skipped{"POLYLINE"}}
                                                            : Dxf_Shape{wireframe(mesh->second)});
            return;
        }
        // dxflib reports both entities through this one call; the scan knows which of them it was.
        // Without a record it counts as a POLYLINE.
        const std::string_view kind = m_widths && m_widths->lightweight ? "LWPOLYLINE" : "POLYLINE";
        Dxf_Polyline polyline{
            {}, (d.flags & Polyline_Closed) != 0, (d.flags & Polyline_Continuous_Pattern) != 0};
        // A 3D polyline's vertices are the drawing's own points.
        m_polyline = &std::get<Dxf_Polyline>((d.flags & Polyline_3d
                                                  ? add(kind, std::move(polyline))
                                                  : add_in_plane(kind, std::move(polyline)))
                                                 .shape);
    }

    void addVertex(const DL_VertexData& d) override {
        if (!m_polyline)
            return;
        // The bulge belongs to the segment that starts at this vertex.
        Dxf_Vertex vertex{point(d.x, d.y), finite(d.bulge)};
        if (m_widths) {
            // The number of vertices so far is the index of this one. A width of its own wins over
            // the polyline's, each end by itself: with 0.5 for the polyline and an own start of 2,
            // the segment runs from 2 to 0.5.
            const std::size_t at = m_polyline->vertices.size();
            const bool own = at < m_widths->vertices.size();
            vertex.start_width = length(own ? m_widths->vertices[at].first.value_or(m_widths->start)
                                            : m_widths->start);
            vertex.end_width =
                length(own ? m_widths->vertices[at].second.value_or(m_widths->end) : m_widths->end);
        }
        m_polyline->vertices.push_back(vertex);
    }

    void addSpline(const DL_SplineData& d) override {
        Spline_Definition spline;
        // The cap comes before the conversion, so that a huge unsigned degree cannot turn into a
        // negative int.
        spline.degree = static_cast<int>(std::min(d.degree, 1000u));
        spline.closed = (d.flags & Spline_Closed) != 0;
        spline.start_tangent = tangent(d.tangentStartX, d.tangentStartY);
        spline.end_tangent = tangent(d.tangentEndX, d.tangentEndY);
        m_spline =
            &std::get<Dxf_Spline>(add("SPLINE", Dxf_Spline{std::move(spline)}).shape).definition;
    }
    void addControlPoint(const DL_ControlPointData& d) override {
        if (!m_spline)
            return;
        // Point and weight are added together, which keeps the two lists the same length, with a
        // weight at each point's index.
        m_spline->control_points.push_back(point(d.x, d.y));
        m_spline->weights.push_back(finite(d.w));
    }
    void addKnot(const DL_KnotData& d) override {
        if (m_spline)
            m_spline->knots.push_back(finite(d.k));
    }
    void addFitPoint(const DL_FitPointData& d) override {
        if (m_spline)
            m_spline->fit_points.push_back(point(d.x, d.y));
    }

    void addInsert(const DL_InsertData& d) override {
        Dxf_Insert insert;
        insert.block = d.name;
        insert.at = point(d.ipx, d.ipy);
        // point() serves for the two scale factors as well, as it checks both numbers. A negative
        // factor is kept, since it mirrors the block.
        insert.scale = point(d.sx, d.sy);
        insert.scale_z = finite(d.sz);
        insert.rotation = finite(d.angle);
        insert.columns = d.cols;
        insert.rows = d.rows;
        insert.column_spacing = finite(d.colSp);
        insert.row_spacing = finite(d.rowSp);
        add_in_plane("INSERT", std::move(insert));
    }

    // The file gives the corners of a SOLID row by row, not round the outline. Taking them as 0,
    // 1, 3, 2 turns (0,0), (1,0), (0,1), (1,1) into the ring (0,0), (1,0), (1,1), (0,1); in the
    // file's order the outline would cross itself.
    void addSolid(const DL_SolidData& d) override { add_in_plane("SOLID", solid(d, {0, 1, 3, 2})); }
    void addTrace(const DL_TraceData& d) override { add_in_plane("TRACE", solid(d, {0, 1, 3, 2})); }
    // Edge i runs from corner i to the next; flag 1 << i hides it.
    void add3dFace(const DL_3dFaceData& d) override {
        // The face is counted before anything is left out, to stay in step with the scan's flags.
        // A face past the end of that list has no hidden edges.
        const std::size_t index = m_faces++;
        const int hidden =
            index < m_scan.face_hidden_edges.size() ? m_scan.face_hidden_edges[index] : 0;
        Dxf_Wireframe face;
        for (int i = 0; i < 4; ++i) {
            const Plane_Point from = point(d.x[i], d.y[i]),
                              to = point(d.x[(i + 1) % 4], d.y[(i + 1) % 4]);
            // Flags of 5 (1 + 4) hide edges 0 and 2. A triangle repeats its third corner as the
            // fourth, which makes an edge of no length that is dropped here; so is an edge that
            // runs straight up, as its ends share x and y.
            if (!(hidden & (1 << i)) && (from.x != to.x || from.y != to.y))
                face.edges.push_back({from, to});
        }
        add("3DFACE", std::move(face));
    }

    void addText(const DL_TextData& d) override {
        const std::size_t index = m_texts++;
        // The slant comes from the scan by the text's number; the rest is dxflib's.
        add_in_plane("TEXT", Dxf_Text{text(d), oblique(m_scan.text_obliques, index)});
    }
    void addAttribute(const DL_AttributeData& d) override {
        // Hidden attributes take a number too. If they returned before the count, each later
        // attribute would get the flag and slant of another.
        const std::size_t index = m_attributes++;
        if (index < m_scan.attributes_hidden.size() && m_scan.attributes_hidden[index])
            return;
        add_in_plane("ATTRIB", Dxf_Text{text(d), oblique(m_scan.attribute_obliques, index)});
    }

    // dxflib hands over the leading pieces of a long text before the MTEXT itself, and addMText
    // joins them with the last one.
    void addMTextChunk(const std::string& chunk) override { m_mtext.append(chunk); }
    void addMText(const DL_MTextData& d) override {
        DL_MTextData data = d;
        // dxflib turns the rotation into radians or not by a version it may leave unset; the
        // drawing's own degrees are taken instead.
        const std::size_t index = m_mtexts++;
        data.angle = index < m_scan.mtext_rotations.size() ? m_scan.mtext_rotations[index] : 0;
        data.text = m_mtext + d.text;
        // Emptied here, or the next MTEXT would begin with this one's text.
        m_mtext.clear();
        for (double* value : {&data.ipx, &data.ipy, &data.ipz, &data.dirx, &data.diry, &data.dirz,
                              &data.height, &data.width, &data.lineSpacingFactor, &data.angle})
            finite(*value);
        // Its insertion point and direction are the drawing's, its rotation is in its plane:
        // all of it is taken into the plane's coordinates.
        const Object_Axes axes = object_axes(extrusion());
        const Space_Point at = world_to_object(axes, {data.ipx, data.ipy, data.ipz});
        const Space_Point direction = world_to_object(axes, {data.dirx, data.diry, data.dirz});
        data.ipx = at.x;
        data.ipy = at.y;
        data.dirx = direction.x;
        data.diry = direction.y;
        // As with an ellipse, the elevation is the converted height of the insertion point.
        set_plane(add("MTEXT", Dxf_MText{std::move(data)}), at.z);
    }

    void addHatch(const DL_HatchData& d) override {
        const std::size_t index = m_hatches++;
        // Null when the scan has no record of this hatch: then it gets no gradient, and a pattern
        // has no lines to draw.
        const Dxf_Hatch_Extra* extra =
            index < m_scan.hatches.size() ? &m_scan.hatches[index] : nullptr;
        Dxf_Hatch hatch;
        if (extra && extra->gradient) {
            hatch.gradient = gradient(*extra);
            if (!hatch.gradient) {
                // add() has cleared m_hatch and it is not set again on this path, so the loops and
                // edges that follow are ignored with the hatch.
                add("HATCH", Dxf_Skipped{"HATCH", "a gradient without its colours"});
                return;
            }
        }
        // A style outside 0 to 2 would be no value of the enumeration; the hatch's default is kept
        // then.
        if (extra && extra->style >= 0 && extra->style <= 2)
            hatch.style = static_cast<Dxf_Island_Style>(extra->style);
        // A solid fill needs no lines. A pattern does, and one that has none is recorded as
        // skipped with its reason rather than printed as an empty outline.
        if (!d.solid) {
            if (extra)
                for (const Dxf_Pattern_Line& line : extra->pattern)
                    hatch.pattern.push_back(pattern_line(line));
            if (hatch.pattern.empty()) {
                add("HATCH", Dxf_Skipped{"HATCH", "a pattern without its lines"});
                return;
            }
        }
        m_hatch = &std::get<Dxf_Hatch>(add_in_plane("HATCH", std::move(hatch)).shape);
    }

    void addLeader(const DL_LeaderData& d) override {
        const std::size_t index = m_leader_count++;
        m_leader_extra = index < m_scan.leaders.size() ? &m_scan.leaders[index] : nullptr;
        m_leader_data = d;
        m_leader =
            &std::get<Dxf_Leader>(add("LEADER", Dxf_Leader{{}, d.leaderPathType == 1, {}}).shape);
        // Called before any vertex is there, this settles the arrow; the hook line has to wait for
        // a point to start from.
        finish_leader();
    }
    void addLeaderVertex(const DL_LeaderVertexData& d) override {
        if (!m_leader)
            return;
        // The end of the hook line was added behind the vertices so far, and now another one
        // follows. With A and its hook end in the list, B removes the hook end, is added after A,
        // and finish_leader puts a new hook end behind B.
        if (!m_leader->vertices.empty() && m_leader_hooked)
            m_leader->vertices.pop_back();
        m_leader->vertices.push_back(point(d.x, d.y));
        finish_leader();
    }

    // Every kind of dimension is drawn from its block.
    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override {
        add_dimension();
    }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override {
        add_dimension();
    }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override {
        add_dimension();
    }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override {
        add_dimension();
    }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override {
        add_dimension();
    }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override {
        add_dimension();
    }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override {
        add_dimension();
    }
    void addHatchLoop(const DL_HatchLoopData&) override {
        // Each loop starts an empty path, and the edges after it go to the last path. Edges before
        // any loop have nowhere to go and are dropped.
        if (m_hatch)
            m_hatch->paths.emplace_back();
    }
    void addHatchEdge(const DL_HatchEdgeData& d) override {
        if (!m_hatch || m_hatch->paths.empty())
            return;
        if (std::optional<Dxf_Boundary_Edge> edge = boundary_edge(d))
            m_hatch->paths.back().push_back(std::move(*edge));
    }

private:
    // The arrow and the hook line from the leader's dimension variables: its overrides, then its
    // dimension style's, then the defaults of the drawing's measurement. Done again after each
    // vertex, as dxflib gives them after the leader.
    void finish_leader() {
        // Stands in for a leader the scan has no record of: no overrides and no hook direction.
        static const Dxf_Leader_Extra No_Extra;
        const Dxf_Leader_Extra& extra = m_leader_extra ? *m_leader_extra : No_Extra;
        const auto style = m_scan.dimension_styles.find(dxf_name_key(extra.dimension_style));
        const Dxf_Dimension_Sizes none;
        const Dxf_Dimension_Sizes& styled =
            style == m_scan.dimension_styles.end() ? none : style->second;
        // Each variable is looked up by itself, so an override of the arrow size leaves the text
        // gap to the style. The fallback's type must be that of the member.
        const auto pick = [&](auto member, auto fallback) {
            return (extra.overrides.*member).value_or((styled.*member).value_or(fallback));
        };
        // The overall scale multiplies the arrow and the gap, so one that is zero, negative or not
        // finite is replaced by 1.
        double scale = pick(&Dxf_Dimension_Sizes::scale, 1.0);
        if (!(std::isfinite(scale) && scale > 0))
            scale = 1;
        const double arrow = pick(&Dxf_Dimension_Sizes::arrow_size, m_scan.metric ? 2.5 : 0.18);
        // Cleared first, since this runs once more for each vertex. In a metric drawing with no
        // sizes of its own and a scale of 2, the arrow becomes 2.5 * 2 = 5.
        m_leader->arrow_size.reset();
        if (m_leader_data.arrowHeadFlag == 1 && std::isfinite(arrow) && arrow > 0)
            m_leader->arrow_size = arrow * scale;
        m_leader_hooked = false;
        const double gap = pick(&Dxf_Dimension_Sizes::text_gap, m_scan.metric ? 0.625 : 0.09);
        const double width = finite(m_leader_data.textAnnotationWidth);
        const Plane_Point direction = extra.hook_direction;
        const double length = std::hypot(direction.x, direction.y);
        const bool text_annotation = m_leader_data.leaderCreationFlag == 0;
        // The hook line underlines the text, so it takes a text annotation with a width, a
        // direction to run in and a vertex to start from. It is left out when the text is not set
        // above the line.
        if (text_annotation && m_leader_data.hooklineFlag == 1 &&
            pick(&Dxf_Dimension_Sizes::text_above, 1) != 0 && width > 0 && length > 0 &&
            !m_leader->vertices.empty()) {
            const double sign = m_leader_data.hooklineDirectionFlag == 1 ? -1 : 1;
            // Dividing by the direction's length makes the line as long as the gap and the text
            // together, however long that vector is. A gap of 0.625 at scale 1 and a width of 10
            // along (2, 0) give a reach of 5.3125, and an end 10.625 to the right of the last
            // vertex.
            const double reach = sign * (gap * scale + width) / length;
            const Plane_Point last = m_leader->vertices.back();
            m_leader->vertices.push_back(
                point(last.x + direction.x * reach, last.y + direction.y * reach));
            m_leader_hooked = true;
        }
    }

    // The block holds the dimension's lines, arrows and text where they are in the drawing.
    void add_dimension() {
        const std::size_t index = m_dimensions++;
        Dxf_Insert insert;
        insert.dimension = true;
        // A dimension past the end of the scan's list is still entered, with no block name.
        if (index < m_scan.dimension_blocks.size())
            insert.block = m_scan.dimension_blocks[index];
        // Added without a plane of its own: the block's contents are in the drawing's coordinates,
        // and the dimension's extrusion would turn them a second time.
        add("DIMENSION", std::move(insert));
    }

    Dxf_Wireframe wireframe(const std::vector<Dxf_Edge>& edges) {
        Dxf_Wireframe shape;
        // point() checks the scan's numbers as it does dxflib's, so a bad one becomes a fault here
        // too.
        for (const auto& [from, to] : edges)
            shape.edges.push_back({point(from.x, from.y), point(to.x, to.y)});
        return shape;
    }

    // A true colour wins over the index. One colour blends towards white by the tint for its
    // other end.
    std::optional<Dxf_Gradient> gradient(const Dxf_Hatch_Extra& extra) {
        std::vector<DWORD> colors;
        // A colour with neither a true colour nor an index from 1 to 255 is left out, which can
        // leave too few colours for the test below.
        for (const Dxf_Gradient_Color& c : extra.gradient_colors)
            if (c.true_color)
                colors.push_back(*c.true_color);
            else if (c.index && *c.index >= 1 && *c.index <= 255)
                colors.push_back(dxf_index_color(*c.index));
        // One colour is enough if the other is a tint of it; otherwise both ends are needed.
        if (colors.empty() || (!extra.one_color && colors.size() < 2))
            return std::nullopt;
        Dxf_Gradient g;
        g.from = colors[0];
        if (extra.one_color) {
            const double tint = std::clamp(finite(extra.tint), 0.0, 1.0);
            DWORD to = 0;
            for (int shift : {0, 8, 16}) {
                // Each channel moves towards 255 by the tint: 64 at a tint of 0.5 becomes 64 +
                // 95.5 = 159.5, rounded to 160. A tint of 0 gives the colour itself, 1 gives
                // white.
                const double channel = (colors[0] >> shift) & 0xFF;
                to |= static_cast<DWORD>(std::lround(channel + (255 - channel) * tint)) << shift;
            }
            g.to = to;
        } else {
            g.to = colors[1];
        }
        g.angle = finite(extra.gradient_angle);
        // Held below 1, so that the shift never reaches the whole of the range.
        g.shift = std::clamp(finite(extra.gradient_shift), 0.0, 0.99);
        std::string name = dxf_name_key(extra.gradient_name);
        // The inverted gradients are named after the plain ones: INVCYLINDER is a cylinder,
        // inverted. A name not listed below counts as linear.
        if (name.rfind("INV", 0) == 0) {
            g.inverted = true;
            name = name.substr(3);
        }
        g.kind = name == "CYLINDER"        ? Dxf_Gradient_Kind::cylinder
                 : name == "SPHERICAL"     ? Dxf_Gradient_Kind::spherical
                 : name == "HEMISPHERICAL" ? Dxf_Gradient_Kind::hemispherical
                 : name == "CURVED"        ? Dxf_Gradient_Kind::curved
                                           : Dxf_Gradient_Kind::linear;
        return g;
    }

    Hatch_Line_Family pattern_line(const Dxf_Pattern_Line& line) {
        Hatch_Line_Family family;
        // The angle is in degrees in the scan's record and in radians in the hatch.
        family.angle = radians(finite(line.angle));
        family.base = point(line.base_x, line.base_y);
        family.offset = point(line.offset_x, line.offset_y);
        for (double dash : line.dashes)
            family.dashes.elements.push_back(finite(dash));
        return family;
    }

    // The entity with the attributes dxflib holds for it, in the block being read, in the model
    // space or in the active layout's.
    Dxf_Entity& add(std::string_view kind, Dxf_Shape shape) {
        // The entity before this one is complete: what points into it is let go before its
        // container grows.
        m_polyline = nullptr;
        m_spline = nullptr;
        m_hatch = nullptr;
        m_leader = nullptr;
        // The attributes are copied now, as dxflib holds them for the current entity alone. The
        // plane is the drawing's own at height 0, until set_plane or the caller says otherwise.
        Dxf_Entity entity{entity_attributes(), std::move(shape), {0, 0, 1}, 0, kind};
        // The order of the tests matters: an entity inside a block belongs to it even when it is
        // marked as being in paper space. The reference returned holds until the same list grows
        // again.
        if (m_block) {
            m_block->entities.push_back(std::move(entity));
            return m_block->entities.back();
        }
        if (attributes.isInPaperSpace()) {
            std::vector<Dxf_Entity>& paper = active_paper_space().entities;
            paper.push_back(std::move(entity));
            return paper.back();
        }
        m_drawing.model.push_back(std::move(entity));
        return m_drawing.model.back();
    }

    // An entity whose coordinates are in its own plane (arcs, circles, 2D polylines, inserts,
    // solids, traces, texts, hatches) rather than the drawing's; its height there is what dxflib
    // reads for its elevation (38 of an LWPOLYLINE, the z of the first point of the others).
    Dxf_Entity& add_in_plane(std::string_view kind, Dxf_Shape shape) {
        Dxf_Entity& entity = add(kind, std::move(shape));
        // The shape is already in the plane's coordinates, so nothing is converted, only the plane
        // is noted.
        set_plane(entity, finite(getExtrusion()->getElevation()));
        return entity;
    }

    void set_plane(Dxf_Entity& entity, double elevation) {
        entity.extrusion = extrusion();
        entity.elevation = finite(elevation);
    }

    Space_Point extrusion() {
        // dxflib keeps the direction for the entity it is reporting, so this must be read during
        // that entity's callback.
        const double* d = getExtrusion()->getDirection();
        return {finite(d[0]), finite(d[1]), finite(d[2])};
    }

    // A tangent of no length is none.
    std::optional<Plane_Point> tangent(double x, double y) {
        // A spline without a tangent has zeros there; returning none leaves its end free instead
        // of giving it a direction that does not exist.
        const Plane_Point t = point(x, y);
        if (t.x == 0 && t.y == 0)
            return std::nullopt;
        return t;
    }

    Dxf_Attributes entity_attributes() const {
        Dxf_Attributes a;
        a.layer = attributes.getLayer();
        a.color = attributes.getColor();
        // An index outside the range falls back to the layer's colour, so what reads it later has
        // no other values to expect.
        if (a.color < 0 || a.color > Dxf_Color_By_Layer)
            a.color = Dxf_Color_By_Layer;
        if (attributes.getColor24() != No_True_Color)
            a.true_color = static_cast<DWORD>(attributes.getColor24()) & 0xFFFFFF;
        a.line_weight = attributes.getWidth();
        // Below Dxf_Weight_Default lie no known codes; such a weight becomes the layer's.
        if (a.line_weight < Dxf_Weight_Default)
            a.line_weight = Dxf_Weight_By_Layer;
        if (!attributes.getLinetype().empty())
            a.linetype = attributes.getLinetype();
        // A scale of 0 would shrink the dashes to nothing, so anything not above 0 counts as 1.
        const double scale = attributes.getLinetypeScale();
        a.linetype_scale = std::isfinite(scale) && scale > 0 ? scale : 1;
        return a;
    }

    Dxf_Solid solid(const DL_TraceData& d, std::array<int, 4> order) {
        Dxf_Solid shape;
        // order[i] is the place in the file of the i-th corner round the outline.
        for (int i = 0; i < 4; ++i)
            shape.corners[i] = point(d.x[order[i]], d.y[order[i]]);
        return shape;
    }

    // dxflib gives no alignment point (not a number) when the entity has none; the text's
    // placement takes the insertion point then.
    DL_TextData text(const DL_TextData& d) {
        // For the check alone, as in addMText. The alignment point is not in the list, because not
        // a number is a proper value there and must not become a fault.
        for (double value : {d.ipx, d.ipy, d.height, d.xScaleFactor, d.angle})
            finite(value);
        return d;
    }

    // The CAD program slants letters by -85 to 85 degrees.
    double oblique(const std::vector<double>& obliques, std::size_t index) {
        return index < obliques.size() ? std::clamp(finite(obliques[index]), -85.0, 85.0) : 0;
    }

    std::optional<Dxf_Boundary_Edge> boundary_edge(const DL_HatchEdgeData& d) {
        switch (d.type) {
        case Hatch_Line_Edge:
            // Edges are in the hatch's plane, like its other coordinates, and so carry no plane of
            // their own.
            return Dxf_Line{point(d.x1, d.y1), point(d.x2, d.y2)};
        case Hatch_Arc_Edge:
            return mirrored_if_clockwise(
                Dxf_Arc{point(d.cx, d.cy), length(d.radius), finite(d.angle1), finite(d.angle2)},
                d.ccw);
        case Hatch_Ellipse_Edge:
            return mirrored_if_clockwise(Dxf_Ellipse{point(d.cx, d.cy), point(d.mx, d.my),
                                                     finite(d.ratio), finite(d.angle1),
                                                     finite(d.angle2)},
                                         d.ccw);
        case Hatch_Spline_Edge:
            return spline_edge(d);
        case Hatch_Polyline_Edge:
            return polyline_edge(d);
        default:
            return std::nullopt;
        }
    }

    // A clockwise edge gives the angles of its mirror image, counter-clockwise.
    template <class Curve> Curve mirrored_if_clockwise(Curve curve, bool counter_clockwise) {
        if (counter_clockwise)
            return curve;
        // Kept because the next line overwrites it. A clockwise edge from 0 to pi/2 becomes the
        // arc from -pi/2 to 0 marked as reversed: the right points, run through from 0 down to
        // -pi/2.
        const double start = curve.start;
        curve.start = -curve.end;
        curve.end = -start;
        curve.reversed = true;
        return curve;
    }

    Dxf_Spline spline_edge(const DL_HatchEdgeData& d) {
        Spline_Definition spline;
        spline.degree = static_cast<int>(std::min(d.degree, 1000u));
        spline.knots = d.knots;
        for (double& knot : spline.knots)
            finite(knot);
        // A point needs x and y; one with fewer numbers is passed over, and further numbers are
        // not used.
        for (const std::vector<double>& p : d.controlPoints)
            if (p.size() >= 2)
                spline.control_points.push_back(point(p[0], p[1]));
        // Without the flag the weights stay empty, whatever dxflib delivers.
        if (d.rational)
            spline.weights = d.weights;
        for (double& weight : spline.weights)
            finite(weight);
        for (const std::vector<double>& p : d.fitPoints)
            if (p.size() >= 2)
                spline.fit_points.push_back(point(p[0], p[1]));
        spline.start_tangent = tangent(d.startTangentX, d.startTangentY);
        spline.end_tangent = tangent(d.endTangentX, d.endTangentY);
        return Dxf_Spline{std::move(spline)};
    }

    Dxf_Polyline polyline_edge(const DL_HatchEdgeData& d) {
        // A boundary given as a polyline encloses an area, so it is closed whatever the file says.
        Dxf_Polyline polyline{{}, true};
        for (const std::vector<double>& v : d.vertices)
            if (v.size() >= 2)
                polyline.vertices.push_back(
                    Dxf_Vertex{point(v[0], v[1]), v.size() >= 3 ? finite(v[2]) : 0});
        return polyline;
    }

    // The block of the active layout, which the CAD program leaves empty and puts its entities
    // in the ENTITIES section instead.
    Dxf_Block& active_paper_space() {
        // Looked up afresh on each call, and made on the first one if dxflib reported no such
        // block; the empty name is the sign that it is new.
        Dxf_Block& block = m_drawing.blocks[Dxf_Active_Paper_Space];
        if (block.name.empty())
            block.name = "*Paper_Space";
        return block;
    }

    // The model space's layout (its block *Model_Space) is no layout of the paper space.
    void add_layouts() {
        // A layout leads to its block in two steps, from the block record's handle to the block's
        // name. One whose handle is unknown has nothing to plot and is left out.
        for (const Dxf_Layout_Record& record : m_scan.layouts) {
            const auto block = m_scan.block_record_handles.find(record.block_record);
            if (block == m_scan.block_record_handles.end())
                continue;
            const std::string key = dxf_name_key(block->second);
            // A prefix is tested, not the whole name: the layouts that are not active have blocks
            // with a number behind the same name, such as *Paper_Space0.
            if (!key.starts_with(Dxf_Active_Paper_Space))
                continue;
            Dxf_Layout& layout = m_drawing.layouts.emplace_back();
            layout.name = record.name;
            layout.block = key;
            layout.tab_order = record.tab_order;
            layout.plot = record.plot;
            const auto& limits = record.limits;
            // Limits count when all four numbers are there; a part of them would make a box with
            // made-up corners.
            if (limits[0][0] && limits[0][1] && limits[1][0] && limits[1][1]) {
                layout.limits_min = point(*limits[0][0], *limits[0][1]);
                layout.limits_max = point(*limits[1][0], *limits[1][1]);
            }
        }
        // Stable, so layouts with the same tab order stay as they come in the file.
        std::stable_sort(
            m_drawing.layouts.begin(), m_drawing.layouts.end(),
            [](const Dxf_Layout& a, const Dxf_Layout& b) { return a.tab_order < b.tab_order; });
    }

    // What the first pass found that dxflib does not report, in its place among the rest.
    void add_unread() {
        // This must come before any insertion, which moves entities from the places the scan
        // counted, and before viewport(), which looks for its clips in m_outlines.
        take_outlines();
        insert_unread(m_scan.model_unread, m_drawing.model);
        // A block that dxflib did not report has no entry, and its unread entities are dropped
        // with it.
        for (const auto& [key, entities] : m_scan.block_unread)
            if (auto block = m_drawing.blocks.find(key); block != m_drawing.blocks.end())
                insert_unread(entities, block->second.entities);
    }

    void insert_unread(const std::vector<Dxf_Unread_Entity>& unread,
                       std::vector<Dxf_Entity>& entities) {
        std::vector<Dxf_Entity> merged;
        merged.reserve(entities.size() + unread.size());
        std::size_t next = 0;
        // The position is the number of dxflib's entities that come before the unread one, and the
        // list must be in rising order. With A, B, C and two unread entities at 1, the result is
        // A, first, second, B, C. A position past the end puts the entity last.
        for (const Dxf_Unread_Entity& u : unread) {
            for (; next < std::min(u.position, entities.size()); ++next)
                merged.push_back(std::move(entities[next]));
            merged.push_back(unread_entity(u));
        }
        for (; next < entities.size(); ++next)
            merged.push_back(std::move(entities[next]));
        // The old list has been moved from, so it is replaced as a whole; pointers into it are
        // void after this.
        entities = std::move(merged);
    }

    Dxf_Entity unread_entity(const Dxf_Unread_Entity& unread) {
        // It starts out as skipped under its own kind, and stays so when no branch below can make
        // a shape of it, such as a WIPEOUT with fewer than three points or a MESH without edges.
        Dxf_Entity entity{{}, Dxf_Skipped{unread.kind}, {0, 0, 1}, 0, {}};
        if (unread.kind == "WIPEOUT" && unread.outline.size() >= 3) {
            Dxf_Wipeout wipeout;
            for (const Plane_Point& p : unread.outline)
                wipeout.outline.push_back(point(p.x, p.y));
            entity.shape = std::move(wipeout);
            entity.kind = "WIPEOUT";
        } else if (unread.kind == "MESH" && !unread.edges.empty()) {
            entity.shape = wireframe(unread.edges);
            entity.kind = "MESH";
        } else if (unread.kind == "VIEWPORT") {
            entity.shape = viewport(unread);
            entity.kind = "VIEWPORT";
        } else if (unread.kind == "MULTILEADER" || unread.kind == "MLEADER") {
            entity.kind = unread.kind == "MLEADER" ? "MLEADER" : "MULTILEADER";
            entity.shape =
                multileader_shape(unread.multileader, entity.kind, m_scan, m_drawing.blocks);
        } else if (unread.kind == "IMAGE") {
            entity.shape = image(unread);
            entity.kind = "IMAGE";
        }
        Dxf_Attributes& a = entity.attributes;
        a.layer = unread.layer;
        // A value that is absent or out of range leaves the default of Dxf_Attributes, much as
        // entity_attributes does for dxflib's entities.
        if (unread.color && *unread.color >= 0 && *unread.color <= Dxf_Color_By_Layer)
            a.color = *unread.color;
        if (unread.true_color)
            a.true_color = *unread.true_color;
        if (unread.line_weight && *unread.line_weight >= Dxf_Weight_Default)
            a.line_weight = *unread.line_weight;
        if (unread.linetype)
            a.linetype = *unread.linetype;
        return entity;
    }

    // The file and, where the IMAGE does not give it, the size in pixels of its definition.
    Dxf_Image image(const Dxf_Unread_Entity& unread) {
        Dxf_Image image = unread.image;
        // The IMAGE names its definition by handle. When that is not found, the image is kept as
        // the scan gave it.
        if (const auto definition = m_scan.image_definitions.find(unread.image_definition);
            definition != m_scan.image_definitions.end()) {
            image.file = definition->second.file;
            // Both sizes are replaced together, even if just one is missing, so that they never
            // come from two sources.
            if (!(image.columns > 0 && image.rows > 0)) {
                image.columns = definition->second.columns;
                image.rows = definition->second.rows;
            }
        }
        return image;
    }

    // The outlines a viewport may be clipped by, by handle, while the entities the reader made
    // are in the places the first pass counted.
    void take_outlines() {
        for (const auto& [handle, place] : m_scan.paper_outlines) {
            const auto block = m_drawing.blocks.find(place.block);
            // The scan may have counted entities that were not made; a place past the end gives no
            // outline.
            if (block == m_drawing.blocks.end() || place.position >= block->second.entities.size())
                continue;
            std::visit(
                [&](const auto& shape) {
                    // Decided for each shape at compile time: what can be a boundary edge is kept
                    // as an outline, such as a circle or a polyline, while inserts or texts
                    // compile to nothing. A line could be an edge, but encloses no area alone.
                    if constexpr (std::is_constructible_v<Dxf_Boundary_Edge, decltype(shape)> &&
                                  !std::is_same_v<std::decay_t<decltype(shape)>, Dxf_Line>)
                        m_outlines.emplace(handle, shape);
                },
                block->second.entities[place.position].shape);
        }
    }

    // A clip by an entity that gives no outline (another kind, or none of that handle) is taken
    // for the viewport's rectangle. A polyline clips by its closed outline.
    Dxf_Viewport viewport(const Dxf_Unread_Entity& unread) {
        // A copy, so that the checks and the clip leave the scan's record as it was.
        Dxf_Viewport viewport = unread.viewport;
        for (double* value : {&viewport.center.x, &viewport.center.y, &viewport.width,
                              &viewport.height, &viewport.view_center.x, &viewport.view_center.y,
                              &viewport.view_height, &viewport.twist})
            *value = finite(*value);
        if (const auto clip = m_outlines.find(unread.clip_handle);
            !unread.clip_handle.empty() && clip != m_outlines.end()) {
            viewport.clip = clip->second;
            if (auto* polyline = std::get_if<Dxf_Polyline>(&*viewport.clip))
                polyline->closed = true;
        }
        // The viewport names its frozen layers by handle; they are kept by what the scan has for
        // that handle, and an unknown handle freezes nothing.
        for (const std::string& handle : unread.frozen_layer_handles)
            if (const auto layer = m_scan.layer_handles.find(handle);
                layer != m_scan.layer_handles.end())
                viewport.frozen_layers.insert(layer->second);
        return viewport;
    }

    Plane_Point point(double x, double y) { return {finite(x), finite(y)}; }

    // For radii and widths, where the sign has no meaning: -5 is taken as 5.
    double length(double value) { return std::fabs(finite(value)); }

    double finite(double value) {
        // The first fault is the one reported. The 0 returned in place of the number merely lets
        // the build run on to take(), which throws.
        if (!std::isfinite(value) && !m_fault)
            m_fault = "a number that is no finite value (in an entity, a block or a layer)";
        return std::isfinite(value) ? value : 0;
    }

    const std::string& m_name;
    Dxf_Group_Scan& m_scan;
    Dxf_Drawing m_drawing;
    // Clip outlines by entity handle, filled by take_outlines and read by viewport().
    std::map<std::string, Dxf_Boundary_Edge> m_outlines;
    // The block being read; null outside a block, where entities go to the model or paper space.
    Dxf_Block* m_block = nullptr;
    // How many of each kind dxflib has reported so far, which is the index of the next one in the
    // scan's list.
    std::size_t m_polylines = 0;
    std::size_t m_attributes = 0;
    std::size_t m_texts = 0;
    std::size_t m_hatches = 0;
    std::size_t m_mtexts = 0;
    std::size_t m_faces = 0;
    std::size_t m_leader_count = 0;
    Dxf_Leader* m_leader = nullptr;
    // Kept with m_leader_data from addLeader on, because finish_leader needs both again at each
    // vertex.
    const Dxf_Leader_Extra* m_leader_extra = nullptr;
    DL_LeaderData m_leader_data{0, 0, 0, 0, 0, 0, 0, 0};
    // The leader's last vertex is its hook line's end, put there for the vertices so far.
    bool m_leader_hooked = false;
    std::size_t m_dimensions = 0;
    const Dxf_Polyline_Widths* m_widths = nullptr;
    // These point into the entity added last, and are null when that is of another kind. add()
    // clears them before a list grows, as growing may move the entities.
    Dxf_Polyline* m_polyline = nullptr;
    Spline_Definition* m_spline = nullptr;
    Dxf_Hatch* m_hatch = nullptr;
    std::string m_mtext;
    std::optional<std::string> m_fault;
};

} // namespace

std::string dxf_name_key(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

Dxf_Drawing read_dxf(std::string_view text, const std::string& name) {
    // The scan has to be complete before dxflib starts, as the builder's callbacks read from it.
    Dxf_Group_Scan scan = scan_dxf_groups(text, name);
    Drawing_Builder builder(name, scan);
    Text_Buffer buffer(text);
    std::istream stream(&buffer);
    DL_Dxf dxf;
    // This is for a text dxflib gives up on; a bad number inside a text it can read comes out of
    // take() instead.
    if (!dxf.in(stream, &builder))
        throw Dxf_Error(name + ": dxflib could not read the drawing");
    Dxf_Drawing drawing = builder.take();
    const auto& limits = scan.limits;
    // Like a layout's, the drawing's limits are set when all four numbers were found, and are
    // otherwise left unset.
    if (limits[0][0] && limits[0][1] && limits[1][0] && limits[1][1]) {
        drawing.header.limits_min = Plane_Point{*limits[0][0], *limits[0][1]};
        drawing.header.limits_max = Plane_Point{*limits[1][0], *limits[1][1]};
    }
    drawing.header.insertion_units = scan.insertion_units;
    return drawing;
}

Dxf_Drawing read_dxf_file(const std::filesystem::path& path) {
    Dxf_Drawing drawing =
        read_dxf(read_regular_file(path, "the DXF drawing", Max_Dxf_File_Bytes), path.string());
    // Text alone has no place on disk, so read_dxf leaves the folder empty and it is set here from
    // the path.
    drawing.folder = path.parent_path();
    return drawing;
}
