#include "dxf/dxf_expansion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>

#include "dxf/dxf_clipped_sink.h"
#include "dxf/dxf_colors.h"
#include "dxf/dxf_error.h"
#include "dxf/dxf_gradient.h"
#include "dxf/dxf_placement.h"
#include "dxf/dxf_text.h"
#include "geometry/curve_flattening.h"
#include "geometry/object_coordinates.h"
#include "input/quoted_input.h"

namespace {

const std::string Layer_Zero = "0";
// The layer a CAD program keeps dimensions' definition points on, never plotted.
const std::string Layer_Defpoints = "DEFPOINTS";
const Dxf_Layer Undefined_Layer;
// A gradient's strokes, target units, as printed: twice as far across as they are apart, so
// that no paper shows between them in any direction.
constexpr double Gradient_Stroke_Width = 2;
// What a wipeout fills its area with.
constexpr DWORD Paper_Color = 0xFFFFFF;

// $PDMODE: the figure in its low bits, a circle and a square around it in the next two.
constexpr int Point_Figure_Mask = 7;
constexpr int Point_Nothing = 1;
constexpr int Point_Plus = 2;
constexpr int Point_Cross = 3;
constexpr int Point_Tick = 4;
constexpr int Point_Circle = 32;
constexpr int Point_Square = 64;
// $PDSIZE 0: 5 % of the view's height.
constexpr double Default_Relative_Point_Size = 5;

double distance(Plane_Point a, Plane_Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Where the entities of one block (or of the model space) are drawn, and what they inherit.
// Blocks and the planes of entities are set into each other in space, and only the whole is seen
// from above: a block turned out of the plan shows its level entities askew, and one of its
// entities tilted back is level again.
struct Placement {
    // From the block's coordinates (an entity's own, once its plane is taken in) onto the target:
    // the plan of `in_space`, then `plan_to_target`.
    Plane_Transform to_target;
    // From the block's coordinates into the space the plot shows (the model or a layout's paper).
    Space_Transform in_space;
    // From that space's plan onto the target: the plot's placement on the page, or a viewport's
    // view.
    Plane_Transform plan_to_target;
    // The layer an entity on layer 0 takes: its insert's (none in the model space).
    const std::string* inherited_layer = nullptr;
    // The colour, line weight and linetype of an entity by block: its insert's.
    Dxf_Style by_block;
};

class Expander {
public:
    Expander(const Dxf_Drawing& drawing, Dxf_Flatness flatness, Dxf_Fonts& fonts,
             Dxf_Shape_Sink& sink, const std::string& name, Dxf_Omissions* omitted,
             double view_height)
        : m_drawing(drawing), m_flatness(flatness), m_fonts(fonts), m_sink(&sink), m_name(name),
          m_omitted(omitted), m_point_size(point_size(drawing.header, view_height)) {}

    double expand(const Plane_Transform& to_target, const Dxf_Layout* layout) {
        if (!layout) {
            entities(m_drawing.model, space_placement(to_target));
            return m_slack;
        }
        const auto block = m_drawing.blocks.find(layout->block);
        if (block != m_drawing.blocks.end())
            entities(block->second.entities, space_placement(to_target));
        return m_slack;
    }

private:
    Placement space_placement(const Plane_Transform& plan_to_target) const {
        return Placement{plan_to_target, {}, plan_to_target, nullptr, space_style()};
    }

    // The placement `at` with `into` set between it and what it places.
    static Placement placed_into(const Placement& at, const Space_Transform& into) {
        Placement placement = at;
        placement.in_space = at.in_space.after(into);
        placement.to_target = at.plan_to_target.after(placement.in_space.plan());
        return placement;
    }

    // An entity in a plane of its own: that plane's coordinates, raised to its height.
    static Placement in_plane(const Dxf_Entity& entity, const Placement& at) {
        const Space_Point n = entity.extrusion;
        if (n.x == 0 && n.y == 0 && n.z > 0 && entity.elevation == 0)
            return at;
        return placed_into(at, object_to_world(object_axes(n))
                                   .after(Space_Transform::translation(0, 0, entity.elevation)));
    }

    // What an entity of the model or the paper space by block takes.
    Dxf_Style space_style() const {
        Dxf_Style style;
        style.line_weight = m_drawing.header.default_line_weight;
        return style;
    }

    void entities(const std::vector<Dxf_Entity>& list, const Placement& at) {
        for (const Dxf_Entity& entity : list)
            draw(entity, at);
    }

    void draw(const Dxf_Entity& entity, const Placement& at) {
        const std::string& layer_name =
            at.inherited_layer && dxf_name_key(entity.attributes.layer) == Layer_Zero
                ? *at.inherited_layer
                : entity.attributes.layer;
        const Dxf_Layer& layer = find_layer(layer_name);
        // An insert on a layer that is off still shows its entities on other layers; a
        // dimension, though drawn from a block, is one entity. A viewport on a layer that is off
        // or does not plot still shows its view, as its border is all the layer hides.
        const auto* inserted = std::get_if<Dxf_Insert>(&entity.shape);
        const bool insert = (inserted && !inserted->dimension) ||
                            std::holds_alternative<Dxf_Viewport>(entity.shape);
        if (layer.frozen || (layer.off && !insert) ||
            (m_viewport && m_viewport->frozen_layers.contains(dxf_name_key(layer_name))))
            return;
        if (!insert && (!layer.plotted || dxf_name_key(layer_name) == Layer_Defpoints)) {
            if (m_omitted)
                ++m_omitted->not_plotted;
            return;
        }
        const Dxf_Style style = resolve(entity.attributes, layer, at);
        const Placement own = in_plane(entity, at);
        try {
            std::visit([&](const auto& shape) { draw_shape(shape, style, layer_name, own); },
                       entity.shape);
        } catch (const Dxf_Shape_Refusal& refusal) {
            throw Dxf_Error(m_name + ": the " + quoted_input(entity.kind) + where() + " " +
                            refusal.problem);
        }
    }

    // " in the block "C" (inserted in "B", in "A")", or nothing in the model space.
    std::string where() const {
        if (m_inserting.empty())
            return "";
        std::string outer;
        for (auto b = std::next(m_inserting.rbegin()); b != m_inserting.rend(); ++b)
            outer += (outer.empty() ? "" : ", in ") + quoted_input((*b)->name);
        return " in the block " + quoted_input(m_inserting.back()->name) +
               (outer.empty() ? "" : " (inserted in " + outer + ")");
    }

    const Dxf_Layer& find_layer(const std::string& name) const {
        const auto found = m_drawing.layers.find(dxf_name_key(name));
        return found == m_drawing.layers.end() ? Undefined_Layer : found->second;
    }

    static void set_true_color(Dxf_Style& style, DWORD color) {
        style.color = color;
        style.color_index = Dxf_True_Color_Index;
    }

    // An index without a colour of its own (a layer's that is off) prints black.
    static void set_index_color(Dxf_Style& style, int index) {
        style.color = dxf_index_color(index);
        style.color_index = index >= 1 && index <= 255 ? index : Dxf_Black_Index;
    }

    Dxf_Style resolve(const Dxf_Attributes& a, const Dxf_Layer& layer, const Placement& at) const {
        Dxf_Style style;
        if (a.true_color)
            set_true_color(style, *a.true_color);
        else if (a.color == Dxf_Color_By_Layer && layer.true_color)
            set_true_color(style, *layer.true_color);
        else if (a.color == Dxf_Color_By_Layer)
            set_index_color(style, layer.color);
        else if (a.color == Dxf_Color_By_Block) {
            style.color = at.by_block.color;
            style.color_index = at.by_block.color_index;
        } else
            set_index_color(style, a.color);
        if (a.line_weight == Dxf_Weight_By_Layer)
            style.line_weight = layer.line_weight;
        else if (a.line_weight == Dxf_Weight_By_Block)
            style.line_weight = at.by_block.line_weight;
        else
            style.line_weight = a.line_weight;
        if (style.line_weight == Dxf_Weight_Default || style.line_weight < 0)
            style.line_weight = m_drawing.header.default_line_weight;
        const std::string linetype = dxf_name_key(a.linetype);
        if (linetype == Dxf_Linetype_By_Block) {
            style.linetype = at.by_block.linetype;
            style.linetype_scale = at.by_block.linetype_scale;
        } else {
            style.linetype = find_linetype(
                linetype == Dxf_Linetype_By_Layer ? dxf_name_key(layer.linetype) : linetype);
            style.linetype_scale =
                m_drawing.header.linetype_scale * a.linetype_scale * m_view_linetype_scale;
        }
        return style;
    }

    // None for a continuous line, a name the table lacks, or a pattern that draws nothing.
    const Dxf_Linetype* find_linetype(const std::string& key) const {
        const auto found = m_drawing.linetypes.find(key);
        if (found == m_drawing.linetypes.end() || !found->second.pattern.drawable())
            return nullptr;
        return &found->second;
    }

    static double point_size(const Dxf_Header& header, double view_height) {
        if (header.point_size > 0)
            return header.point_size;
        const double percent =
            header.point_size < 0 ? -header.point_size : Default_Relative_Point_Size;
        return view_height * percent / 100;
    }

    // A curve in the entity's own coordinates, dashed by its linetype, onto the target.
    void stroke(Plane_Path path, double width, const Dxf_Style& style, const Placement& at) {
        if (!style.linetype)
            return m_sink->line(placed(std::move(path), at), width, style);
        if (style.linetype->complex)
            count_in_part("linetype " + quoted_input(style.linetype->name) +
                          " (its shapes and texts)");
        Dash_Pattern scaled = style.linetype->pattern;
        for (double& element : scaled.elements)
            element *= style.linetype_scale;
        for (Plane_Path& piece : dash_path(path, scaled))
            m_sink->line(placed(std::move(piece), at), width, style);
    }

    // The tolerance in the entity's own coordinates for a curve of the given size there.
    double tolerance(double size, const Placement& at) const {
        const double stretch = at.to_target.stretch();
        const double wanted =
            m_flatness.absolute > 0 ? m_flatness.absolute / stretch : m_flatness.relative * size;
        const double tolerance = std::isfinite(wanted) && wanted > 0 ? wanted : 1;
        if (const double slack = tolerance * stretch; std::isfinite(slack))
            m_slack = std::fmax(m_slack, slack);
        return tolerance;
    }

    Plane_Path placed(Plane_Path path, const Placement& at) const {
        for (Plane_Point& p : path)
            p = at.to_target(p);
        return path;
    }

    void draw_shape(const Dxf_Line& line, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        stroke({line.from, line.to}, 0, style, at);
    }

    // The figure of $PDMODE, of $PDSIZE, drawn with continuous lines as the CAD program does:
    // the crosses reach the size out from the point, the tick, the circle and the square half
    // of it.
    void draw_shape(const Dxf_Point& point, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        const int mode = m_drawing.header.point_mode;
        const int figure = mode & Point_Figure_Mask;
        const double size = m_point_size, half = size / 2;
        if (mode == 0 || !(size > 0)) {
            if (figure != Point_Nothing)
                m_sink->dot(at.to_target(point.at), style);
            return;
        }
        Dxf_Style solid = style;
        solid.linetype = nullptr;
        const Plane_Point p = point.at;
        const auto line = [&](Plane_Point a, Plane_Point b) { stroke({a, b}, 0, solid, at); };
        if (figure == 0) {
            m_sink->dot(at.to_target(p), style);
        } else if (figure == Point_Plus) {
            line({p.x - size, p.y}, {p.x + size, p.y});
            line({p.x, p.y - size}, {p.x, p.y + size});
        } else if (figure == Point_Cross) {
            line({p.x - size, p.y - size}, {p.x + size, p.y + size});
            line({p.x - size, p.y + size}, {p.x + size, p.y - size});
        } else if (figure == Point_Tick) {
            line(p, {p.x, p.y + half});
        } else if (figure != Point_Nothing) {
            m_sink->dot(at.to_target(p), style);
        }
        if (mode & Point_Circle)
            stroke(flatten_arc(p, half, 0, 2 * std::numbers::pi, tolerance(half, at)), 0, solid,
                   at);
        if (mode & Point_Square)
            stroke({{p.x - half, p.y - half},
                    {p.x + half, p.y - half},
                    {p.x + half, p.y + half},
                    {p.x - half, p.y + half},
                    {p.x - half, p.y - half}},
                   0, solid, at);
    }

    void draw_shape(const Dxf_Arc& arc, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        if (arc.radius == 0)
            return m_sink->dot(at.to_target(arc.center), style);
        stroke(arc_path(arc, at), 0, style, at);
    }

    void draw_shape(const Dxf_Ellipse& ellipse, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        stroke(ellipse_path(ellipse, at), 0, style, at);
    }

    void draw_shape(const Dxf_Spline& spline, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        Plane_Path path = spline_path(spline, at);
        // An inconsistent definition draws nothing, and the summary says so.
        if (path.empty())
            return count_skipped("SPLINE");
        stroke(std::move(path), 0, style, at);
    }

    void draw_shape(const Dxf_Polyline& polyline, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        if (polyline.vertices.empty())
            return;
        // The widths of the vertices that start a segment; an open polyline's last starts none.
        const auto first = polyline.vertices.begin();
        const auto last =
            first + static_cast<std::ptrdiff_t>(std::max<std::size_t>(segments(polyline), 1));
        const double width = first->start_width;
        const bool constant = std::all_of(first, last, [&](const Dxf_Vertex& v) {
            return v.start_width == width && v.end_width == width;
        });
        // A width seen askew (a tilted plane, a block scaled unlike in x and y) is as wide as
        // the plan shows it whichever way the segment runs: the segments are filled outlines.
        if (!constant || (width > 0 && !at.to_target.conformal()))
            return tapered_segments(polyline, style, at);
        const double target_width = width * at.to_target.mean_scale();
        if (!style.linetype || polyline.continuous_pattern)
            return stroke(polyline_path(polyline, at), target_width, style, at);
        for (std::size_t i = 0; i < segments(polyline); ++i)
            stroke(segment_path(polyline, i, at), target_width, style, at);
    }

    void draw_shape(const Dxf_Solid& solid, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        Plane_Path outline;
        for (const Plane_Point& corner : solid.corners)
            outline.push_back(at.to_target(corner));
        m_sink->region({outline}, Fill_Rule::nonzero, style);
    }

    void draw_shape(const Dxf_Wireframe& wireframe, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        for (const Dxf_Line& edge : wireframe.edges)
            stroke({edge.from, edge.to}, 0, style, at);
    }

    void draw_shape(const Dxf_Leader& leader, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        const std::vector<Plane_Point>& v = leader.vertices;
        if (v.size() < 2)
            return count_skipped("LEADER", "fewer than two vertices");
        Plane_Path path = v;
        // Curved, it leaves its first and last vertices along its first and last segments.
        if (leader.curved) {
            Spline_Definition curve;
            curve.fit_points = v;
            curve.start_tangent = v[1] - v[0];
            curve.end_tangent = v.back() - v[v.size() - 2];
            Plane_Box box;
            box.add(v);
            path = flatten_spline(curve, tolerance(distance(box.low, box.high), at));
            if (path.empty())
                path = v;
        }
        stroke(path, 0, style, at);
        const double length = distance(v[0], v[1]);
        if (!leader.arrow_size || !(length > 0))
            return;
        // AutoCAD's closed filled arrow: a tip and a base a sixth of its length either side.
        const double size = *leader.arrow_size;
        const Plane_Point back{(v[1].x - v[0].x) / length, (v[1].y - v[0].y) / length};
        const Plane_Point base{v[0].x + back.x * size, v[0].y + back.y * size};
        const Plane_Point side{-back.y * size / 6, back.x * size / 6};
        Dxf_Style solid = style;
        solid.linetype = nullptr;
        m_sink->region(
            {placed({v[0], {base.x + side.x, base.y + side.y}, {base.x - side.x, base.y - side.y}},
                    at)},
            Fill_Rule::nonzero, solid);
    }

    void draw_shape(const Dxf_Wipeout& wipeout, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        Dxf_Style paper = style;
        paper.color = Paper_Color;
        paper.color_index = Dxf_Paper_Index;
        m_sink->region({placed(wipeout.outline, at)}, Fill_Rule::nonzero, paper);
    }

    // A picture the sink cannot draw shows as its frame, as the CAD program shows one whose file
    // it does not find.
    void draw_shape(const Dxf_Image& image, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        if (!(image.columns > 0 && image.rows > 0))
            return count_skipped("IMAGE", "of no size in pixels");
        const Plane_Transform pixels{image.u.x, image.u.y,      image.v.x,
                                     image.v.y, image.insert.x, image.insert.y};
        Plane_Path frame = image.clip;
        if (frame.empty())
            for (const Plane_Point& corner : {Plane_Point{0, 0},
                                              {image.columns, 0},
                                              {image.columns, image.rows},
                                              {0, image.rows}})
                frame.push_back(pixels(corner));
        Dxf_Placed_Image placed_image{image, at.to_target.after(pixels), placed(frame, at), {}};
        if (!image.clip.empty())
            placed_image.clips.push_back(placed_image.outline);
        std::string problem = "no image definition";
        if (!image.file.empty()) {
            const std::optional<std::string> file_problem = m_sink->image(placed_image);
            if (!file_problem)
                return;
            problem = quoted_input(image.file) + " " + *file_problem;
        }
        count_in_part("IMAGE as its frame (" + problem + ")");
        frame.push_back(frame.front());
        stroke(frame, 0, style, at);
    }

    void draw_shape(const Dxf_Hatch& hatch, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        std::vector<Plane_Path> loops;
        for (const std::vector<Dxf_Boundary_Edge>& path : hatch.paths)
            loops.push_back(boundary_path(path, at));
        loops = filled_loops(std::move(loops), hatch.style);
        // Measuring the extents needs only the boundary.
        if (hatch.gradient && m_flatness.absolute > 0)
            return gradient_fill(*hatch.gradient, loops, style, at);
        if (hatch.pattern.empty()) {
            for (Plane_Path& loop : loops)
                loop = placed(std::move(loop), at);
            return m_sink->region(loops, Fill_Rule::even_odd, style);
        }
        const Hatch_Lines lines = hatch_lines(loops, hatch.pattern);
        if (lines.outcome == Hatch_Lines_Outcome::too_dense)
            return count_skipped("HATCH", "a pattern too dense for its boundary");
        if (lines.outcome == Hatch_Lines_Outcome::inconsistent)
            return count_skipped("HATCH", "a pattern whose lines do not repeat");
        for (const Plane_Segment& segment : lines.segments)
            m_sink->line({at.to_target(segment.from), at.to_target(segment.to)}, 0, style);
    }

    // Strokes a device pixel apart, each of one colour, a little wider than their spacing so
    // that no paper shows between them; no more than a pixel apart however the view stretches
    // them.
    void gradient_fill(const Dxf_Gradient& gradient, const std::vector<Plane_Path>& loops,
                       const Dxf_Style& style, const Placement& at) {
        const double scale = at.to_target.largest_scale();
        if (!(scale > 0))
            return;
        const std::vector<Dxf_Gradient_Stroke> strokes =
            gradient_strokes(gradient, loops, 1 / scale, 2 / scale);
        if (strokes.empty())
            return count_skipped("HATCH", "a gradient too large for its boundary");
        Dxf_Style colored = style;
        colored.linetype = nullptr;
        for (const Dxf_Gradient_Stroke& stroke : strokes) {
            colored.color = stroke.color;
            m_sink->line({at.to_target(stroke.from), at.to_target(stroke.to)},
                         Gradient_Stroke_Width, colored);
        }
    }

    // The loops the island detection fills between, by how many other loops hold each.
    static std::vector<Plane_Path> filled_loops(std::vector<Plane_Path> loops,
                                                Dxf_Island_Style style) {
        if (style == Dxf_Island_Style::normal)
            return loops;
        const int deepest = style == Dxf_Island_Style::outer ? 1 : 0;
        std::vector<Plane_Path> kept;
        for (std::size_t i = 0; i < loops.size(); ++i) {
            if (loops[i].empty())
                continue;
            int depth = 0;
            for (std::size_t j = 0; j < loops.size(); ++j)
                depth += j != i && inside(loops[j], loops[i].front());
            if (depth <= deepest)
                kept.push_back(loops[i]);
        }
        return kept;
    }

    // Even-odd, by a ray to the right.
    static bool inside(const Plane_Path& loop, Plane_Point p) {
        bool in = false;
        for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const Plane_Point a = loop[i], b = loop[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    }

    void draw_shape(const Dxf_Text& text, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        const Dxf_Text_Style* text_style = find_text_style(text.text.style);
        DL_TextData data = text.text;
        data.height = text_height(data.height, text_style);
        const Outline_Font& font = style_font(text_style, "TEXT");
        text_region(text_outlines(font, data, tolerance(data.height, at), text.oblique), style, at);
    }

    // Each run in its font and each piece in its colour; a colour by block or by layer is the
    // entity's insert's or layer's, as the entity's own would be.
    void draw_shape(const Dxf_MText& text, const Dxf_Style& style, const std::string& layer,
                    const Placement& at) {
        const Dxf_Text_Style* text_style = find_text_style(text.text.style);
        DL_MTextData data = text.text;
        data.height = text_height(data.height, text_style);
        Mtext_Format style_format;
        if (text_style) {
            style_format.width_factor = text_style->width_factor;
            style_format.oblique = text_style->oblique;
        }
        std::set<std::string> notes;
        const Mtext_Fonts fonts = [&](const Mtext_Format& format) -> const Outline_Font& {
            Dxf_Font_Request request;
            if (!format.family.empty() || !format.font_file.empty())
                request = {format.font_file, format.family, format.bold, format.italic};
            else if (text_style)
                request = {text_style->font_file, text_style->family,
                           text_style->bold || format.bold, text_style->italic || format.italic};
            const Dxf_Used_Font used = m_fonts.font(request);
            if (!used.note.empty())
                notes.insert(used.note);
            return *used.font;
        };
        const std::vector<Mtext_Piece> pieces =
            mtext_outlines(fonts, data, style_format, tolerance(data.height, at));
        for (const std::string& note : notes)
            count_in_part("MTEXT " + note);
        for (const Mtext_Piece& piece : pieces) {
            Dxf_Style piece_style = style;
            if (piece.true_color || piece.color_index) {
                Dxf_Attributes colour;
                colour.true_color = piece.true_color;
                colour.color = piece.color_index.value_or(Dxf_Color_By_Layer);
                piece_style.color = resolve(colour, find_layer(layer), at).color;
            }
            text_region(piece.outlines, piece_style, at);
        }
    }

    const Dxf_Text_Style* find_text_style(const std::string& name) const {
        const auto found = m_drawing.text_styles.find(dxf_name_key(name));
        return found == m_drawing.text_styles.end() ? nullptr : &found->second;
    }

    // A text of no height takes its style's fixed height.
    static double text_height(double height, const Dxf_Text_Style* style) {
        return !(height > 0) && style && style->fixed_height > 0 ? style->fixed_height : height;
    }

    // The style's font; a text drawn in another than it asks for counts in the summary.
    const Outline_Font& style_font(const Dxf_Text_Style* style, const std::string& kind) {
        Dxf_Font_Request request;
        if (style)
            request = {style->font_file, style->family, style->bold, style->italic};
        return used_font(m_fonts.font(request), kind);
    }

    const Outline_Font& used_font(const Dxf_Used_Font& used, const std::string& kind) {
        if (!used.note.empty())
            count_in_part(kind + " " + used.note);
        return *used.font;
    }

    // The model space as the viewport shows it: the view's centre at the viewport's, turned by
    // the twist, scaled so the view's height fills the viewport's, cut to its boundary. The
    // layout's own viewport (id 1) is the paper itself; one that is off shows nothing; a
    // viewport in a block the model space inserts shows nothing either.
    void draw_shape(const Dxf_Viewport& viewport, const Dxf_Style&, const std::string&,
                    const Placement& at) {
        if (viewport.id < 2 || viewport.status < 1 || m_viewport || !(viewport.height > 0) ||
            !(viewport.width > 0) || !(viewport.view_height > 0))
            return;
        const double scale = viewport.height / viewport.view_height;
        const Plane_Transform view =
            at.to_target.after(Plane_Transform::translation(viewport.center.x, viewport.center.y))
                .after(Plane_Transform::scaling(scale, scale))
                .after(
                    Plane_Transform::translation(-viewport.view_center.x, -viewport.view_center.y))
                .after(Plane_Transform::rotation(viewport.twist * std::numbers::pi / 180));
        const double half_width = viewport.width / 2, half_height = viewport.height / 2;
        const Plane_Point c = viewport.center;
        const Plane_Path outline =
            viewport.clip ? boundary_path({*viewport.clip}, at) : Plane_Path{};
        const Plane_Path boundary = outline.size() >= 3
                                        ? outline
                                        : Plane_Path{{c.x - half_width, c.y - half_height},
                                                     {c.x + half_width, c.y - half_height},
                                                     {c.x + half_width, c.y + half_height},
                                                     {c.x - half_width, c.y + half_height}};
        Dxf_Clipped_Sink clipped(*m_sink, placed(boundary, at));
        Dxf_Shape_Sink* const paper = m_sink;
        m_sink = &clipped;
        m_viewport = &viewport;
        m_view_linetype_scale = m_drawing.header.paper_linetype_scaling ? 1 / scale : 1;
        entities(m_drawing.model, space_placement(view));
        m_view_linetype_scale = 1;
        m_viewport = nullptr;
        m_sink = paper;
    }

    // Its parts on its layer, by block of it.
    void draw_shape(const Dxf_Multileader& multileader, const Dxf_Style& style,
                    const std::string& layer, const Placement& at) {
        Placement parts = at;
        parts.inherited_layer = &layer;
        parts.by_block = style;
        entities(multileader.parts, parts);
        for (const std::string& what : multileader.not_drawn)
            count_in_part(what);
    }

    void draw_shape(const Dxf_Skipped& skipped, const Dxf_Style&, const std::string&,
                    const Placement&) {
        count_skipped(skipped.kind, skipped.why);
    }

    void draw_shape(const Dxf_Insert& insert, const Dxf_Style& style, const std::string& layer,
                    const Placement& at) {
        const auto found = m_drawing.blocks.find(dxf_name_key(insert.block));
        if (found == m_drawing.blocks.end() && insert.dimension)
            return count_skipped("DIMENSION", "without its block");
        if (found == m_drawing.blocks.end())
            throw Dxf_Error(m_name + ": an INSERT of the block " + quoted_input(insert.block) +
                            ", which the drawing does not define");
        const Dxf_Block& block = found->second;
        if (std::find(m_inserting.begin(), m_inserting.end(), &block) != m_inserting.end())
            throw Dxf_Error(m_name + ": the block " + quoted_input(block.name) + " inserts itself" +
                            through(block));
        if (m_inserting.size() >= Max_Insert_Depth)
            throw Dxf_Error(m_name + ": blocks inserted in blocks more than " +
                            std::to_string(Max_Insert_Depth) + " deep (at the block " +
                            quoted_input(block.name) + ")");
        m_inserting.push_back(&block);
        const int columns = std::max(insert.columns, 1), rows = std::max(insert.rows, 1);
        const Space_Transform turn =
            Space_Transform::rotation(insert.rotation * std::numbers::pi / 180);
        const Space_Transform scaled =
            Space_Transform::scaling(insert.scale.x, insert.scale.y, insert.scale_z)
                .after(Space_Transform::translation(-block.base.x, -block.base.y, -block.base_z));
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                if (++m_insertions > Max_Block_Insertions)
                    throw Dxf_Error(m_name + ": more than " + std::to_string(Max_Block_Insertions) +
                                    " block insertions (arrays and nesting multiplied out)");
                const Space_Transform into =
                    Space_Transform::translation(insert.at.x, insert.at.y, 0)
                        .after(turn)
                        .after(Space_Transform::translation(column * insert.column_spacing,
                                                            row * insert.row_spacing, 0))
                        .after(scaled);
                Placement inside = placed_into(at, into);
                inside.inherited_layer = &layer;
                inside.by_block = style;
                entities(block.entities, inside);
            }
        m_inserting.pop_back();
    }

    // " (through "B", "C")": the blocks between a block and its insertion of itself.
    std::string through(const Dxf_Block& block) const {
        const auto first = std::find(m_inserting.begin(), m_inserting.end(), &block);
        std::string names;
        for (auto b = std::next(first); b != m_inserting.end(); ++b)
            names += (names.empty() ? "" : ", ") + quoted_input((*b)->name);
        return names.empty() ? "" : " (through " + names + ")";
    }

    // The kind is the drawing's own word, quoted as input; the reason is this program's.
    void count_skipped(const std::string& kind, const std::string& why = "") {
        if (m_omitted)
            ++m_omitted->skipped[quoted_input(kind) + (why.empty() ? "" : " (" + why + ")")];
    }

    void count_in_part(const std::string& what) {
        if (m_omitted)
            ++m_omitted->drawn_in_part[what];
    }

    void text_region(std::vector<Plane_Path> outlines, const Dxf_Style& style,
                     const Placement& at) {
        for (Plane_Path& outline : outlines)
            outline = placed(std::move(outline), at);
        if (!outlines.empty())
            m_sink->region(outlines, Fill_Rule::nonzero, style);
    }

    Plane_Path arc_path(const Dxf_Arc& arc, const Placement& at) const {
        Plane_Path path =
            flatten_arc(arc.center, arc.radius, arc.start, arc.end, tolerance(arc.radius, at));
        if (arc.reversed)
            std::reverse(path.begin(), path.end());
        return path;
    }

    Plane_Path ellipse_path(const Dxf_Ellipse& ellipse, const Placement& at) const {
        const double size = std::hypot(ellipse.major_axis.x, ellipse.major_axis.y);
        Plane_Path path = flatten_ellipse(ellipse.center, ellipse.major_axis, ellipse.ratio,
                                          ellipse.start, ellipse.end, tolerance(size, at));
        if (ellipse.reversed)
            std::reverse(path.begin(), path.end());
        return path;
    }

    Plane_Path spline_path(const Dxf_Spline& spline, const Placement& at) const {
        const std::vector<Plane_Point>& points = spline.definition.control_points.empty()
                                                     ? spline.definition.fit_points
                                                     : spline.definition.control_points;
        Plane_Box box;
        box.add(points);
        const double size = box.empty() ? 0 : distance(box.low, box.high);
        return flatten_spline(spline.definition, tolerance(size, at));
    }

    // The polyline's segment from vertex `i` to the next, its bulge an arc.
    Plane_Path segment_path(const Dxf_Polyline& polyline, std::size_t i,
                            const Placement& at) const {
        const Dxf_Vertex& from = polyline.vertices[i];
        const Dxf_Vertex& to = polyline.vertices[(i + 1) % polyline.vertices.size()];
        return flatten_bulge(from.at, to.at, from.bulge, tolerance(distance(from.at, to.at), at));
    }

    static std::size_t segments(const Dxf_Polyline& polyline) {
        const std::size_t n = polyline.vertices.size();
        return polyline.closed && n > 1 ? n : n - 1;
    }

    Plane_Path polyline_path(const Dxf_Polyline& polyline, const Placement& at) const {
        Plane_Path path{polyline.vertices.front().at};
        for (std::size_t i = 0; i < segments(polyline); ++i) {
            const Plane_Path piece = segment_path(polyline, i, at);
            if (!piece.empty())
                path.insert(path.end(), piece.begin() + 1, piece.end());
        }
        return path;
    }

    // Widths that change from segment to segment or along one: each piece of a segment a filled
    // quadrilateral, its width growing with the length along the segment; a segment of no width
    // is a line of the pen.
    void tapered_segments(const Dxf_Polyline& polyline, const Dxf_Style& style,
                          const Placement& at) {
        for (std::size_t i = 0; i < segments(polyline); ++i) {
            const Dxf_Vertex& vertex = polyline.vertices[i];
            const Plane_Path piece = segment_path(polyline, i, at);
            if (vertex.start_width == 0 && vertex.end_width == 0) {
                stroke(piece, 0, style, at);
                continue;
            }
            double total = 0;
            for (std::size_t k = 1; k < piece.size(); ++k)
                total += distance(piece[k - 1], piece[k]);
            if (!(total > 0))
                continue;
            double along = 0;
            for (std::size_t k = 1; k < piece.size(); ++k) {
                const Plane_Point a = piece[k - 1], b = piece[k];
                const double length = distance(a, b);
                if (!(length > 0))
                    continue;
                const double w0 = width_at(vertex, along / total);
                along += length;
                const double w1 = width_at(vertex, along / total);
                const Plane_Point normal{-(b.y - a.y) / length, (b.x - a.x) / length};
                const Plane_Path quad = {{a.x + normal.x * w0 / 2, a.y + normal.y * w0 / 2},
                                         {b.x + normal.x * w1 / 2, b.y + normal.y * w1 / 2},
                                         {b.x - normal.x * w1 / 2, b.y - normal.y * w1 / 2},
                                         {a.x - normal.x * w0 / 2, a.y - normal.y * w0 / 2}};
                m_sink->region({placed(quad, at)}, Fill_Rule::nonzero, style);
            }
        }
    }

    static double width_at(const Dxf_Vertex& vertex, double fraction) {
        return vertex.start_width + (vertex.end_width - vertex.start_width) * fraction;
    }

    // The edges of a boundary path joined end to start; an edge given the other way round is
    // turned.
    Plane_Path boundary_path(const std::vector<Dxf_Boundary_Edge>& edges,
                             const Placement& at) const {
        Plane_Path outline;
        for (const Dxf_Boundary_Edge& edge : edges) {
            Plane_Path piece = std::visit([&](const auto& e) { return edge_path(e, at); }, edge);
            if (piece.empty())
                continue;
            if (!outline.empty() &&
                distance(outline.back(), piece.back()) < distance(outline.back(), piece.front()))
                std::reverse(piece.begin(), piece.end());
            outline.insert(outline.end(), piece.begin(), piece.end());
        }
        return outline;
    }

    Plane_Path edge_path(const Dxf_Line& line, const Placement&) const {
        return {line.from, line.to};
    }
    Plane_Path edge_path(const Dxf_Arc& arc, const Placement& at) const {
        return arc_path(arc, at);
    }
    Plane_Path edge_path(const Dxf_Ellipse& ellipse, const Placement& at) const {
        return ellipse_path(ellipse, at);
    }
    Plane_Path edge_path(const Dxf_Spline& spline, const Placement& at) const {
        return spline_path(spline, at);
    }
    Plane_Path edge_path(const Dxf_Polyline& polyline, const Placement& at) const {
        if (polyline.vertices.empty())
            return {};
        return polyline_path(polyline, at);
    }

    const Dxf_Drawing& m_drawing;
    Dxf_Flatness m_flatness;
    Dxf_Fonts& m_fonts;
    // The viewport's clipping sink while its view is drawn.
    Dxf_Shape_Sink* m_sink;
    const std::string& m_name;
    Dxf_Omissions* m_omitted;
    // The size of a point's figure, drawing units.
    double m_point_size;
    std::vector<const Dxf_Block*> m_inserting;
    // The layout's viewport whose view is being drawn, and what its linetypes are scaled by.
    const Dxf_Viewport* m_viewport = nullptr;
    double m_view_linetype_scale = 1;
    long m_insertions = 0;
    // The most a flattened curve may fall short of the curve, in target units.
    mutable double m_slack = 0;
};

} // namespace

double expand_dxf(const Dxf_Drawing& drawing, const Plane_Transform& to_target,
                  Dxf_Flatness flatness, Dxf_Fonts& fonts, Dxf_Shape_Sink& sink,
                  const std::string& name, Dxf_Omissions* omitted, double view_height,
                  const Dxf_Layout* layout) {
    return Expander(drawing, flatness, fonts, sink, name, omitted, view_height)
        .expand(to_target, layout);
}
