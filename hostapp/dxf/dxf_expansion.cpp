#include "dxf/dxf_expansion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "dxf/dxf_colors.h"
#include "dxf/dxf_error.h"
#include "dxf/dxf_placement.h"
#include "dxf/dxf_text.h"
#include "geometry/curve_flattening.h"
#include "input/quoted_input.h"

namespace {

const std::string Layer_Zero = "0";
const Dxf_Layer Undefined_Layer;

double distance(Plane_Point a, Plane_Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Where the entities of one block (or of the model space) are drawn, and what they inherit.
struct Placement {
    Plane_Transform to_target;
    // The layer an entity on layer 0 takes: its insert's (none in the model space).
    const std::string* inherited_layer = nullptr;
    // The colour and line weight of an entity by block: its insert's.
    Dxf_Style by_block;
};

class Expander {
public:
    Expander(const Dxf_Drawing& drawing, Dxf_Flatness flatness, const Outline_Font& font,
             Dxf_Shape_Sink& sink, const std::string& name, std::map<std::string, long>* skipped)
        : m_drawing(drawing), m_flatness(flatness), m_font(font), m_sink(sink), m_name(name),
          m_skipped(skipped) {}

    double expand(const Plane_Transform& to_target) {
        entities(m_drawing.model, Placement{to_target, nullptr, Dxf_Style{}});
        return m_slack;
    }

private:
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
        // An insert on a layer that is off still shows its entities on other layers.
        const bool insert = std::holds_alternative<Dxf_Insert>(entity.shape);
        if (layer.frozen || (layer.off && !insert))
            return;
        const Dxf_Style style = resolve(entity.attributes, layer, at);
        Placement own = at;
        if (entity.seen_from_below)
            own.to_target = at.to_target.after(Plane_Transform::scaling(-1, 1));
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

    static Dxf_Style resolve(const Dxf_Attributes& a, const Dxf_Layer& layer, const Placement& at) {
        Dxf_Style style;
        if (a.true_color)
            style.color = *a.true_color;
        else if (a.color == Dxf_Color_By_Layer)
            style.color = layer.true_color ? *layer.true_color : dxf_index_color(layer.color);
        else if (a.color == Dxf_Color_By_Block)
            style.color = at.by_block.color;
        else
            style.color = dxf_index_color(a.color);
        if (a.line_weight == Dxf_Weight_By_Layer)
            style.line_weight = layer.line_weight;
        else if (a.line_weight == Dxf_Weight_By_Block)
            style.line_weight = at.by_block.line_weight;
        else
            style.line_weight = a.line_weight;
        return style;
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
        m_sink.line(placed({line.from, line.to}, at), 0, style);
    }

    void draw_shape(const Dxf_Point& point, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        m_sink.dot(at.to_target(point.at), style);
    }

    void draw_shape(const Dxf_Arc& arc, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        if (arc.radius == 0)
            return m_sink.dot(at.to_target(arc.center), style);
        m_sink.line(placed(arc_path(arc, at), at), 0, style);
    }

    void draw_shape(const Dxf_Ellipse& ellipse, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        m_sink.line(placed(ellipse_path(ellipse, at), at), 0, style);
    }

    void draw_shape(const Dxf_Spline& spline, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        Plane_Path path = spline_path(spline, at);
        // An inconsistent definition draws nothing, and the summary says so.
        if (path.empty())
            return count_skipped("SPLINE");
        m_sink.line(placed(std::move(path), at), 0, style);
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
        if (constant)
            return m_sink.line(placed(polyline_path(polyline, at), at),
                               width * at.to_target.mean_scale(), style);
        tapered_segments(polyline, style, at);
    }

    void draw_shape(const Dxf_Solid& solid, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        Plane_Path outline;
        for (const Plane_Point& corner : solid.corners)
            outline.push_back(at.to_target(corner));
        m_sink.region({outline}, Fill_Rule::nonzero, style);
    }

    void draw_shape(const Dxf_Hatch& hatch, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        std::vector<Plane_Path> outlines;
        for (const std::vector<Dxf_Boundary_Edge>& path : hatch.paths)
            outlines.push_back(placed(boundary_path(path, at), at));
        m_sink.region(outlines, Fill_Rule::even_odd, style);
    }

    void draw_shape(const Dxf_Text& text, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        text_region(text_outlines(m_font, text.text, tolerance(text.text.height, at)), style, at);
    }

    void draw_shape(const Dxf_MText& text, const Dxf_Style& style, const std::string&,
                    const Placement& at) {
        text_region(mtext_outlines(m_font, text.text, tolerance(text.text.height, at)), style, at);
    }

    void draw_shape(const Dxf_Skipped& skipped, const Dxf_Style&, const std::string&,
                    const Placement&) {
        count_skipped(skipped.kind);
    }

    void draw_shape(const Dxf_Insert& insert, const Dxf_Style& style, const std::string& layer,
                    const Placement& at) {
        const auto found = m_drawing.blocks.find(dxf_name_key(insert.block));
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
        const Plane_Transform turn =
            Plane_Transform::rotation(insert.rotation * std::numbers::pi / 180);
        const Plane_Transform scaled =
            Plane_Transform::scaling(insert.scale.x, insert.scale.y)
                .after(Plane_Transform::translation(-block.base.x, -block.base.y));
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                if (++m_insertions > Max_Block_Insertions)
                    throw Dxf_Error(m_name + ": more than " + std::to_string(Max_Block_Insertions) +
                                    " block insertions (arrays and nesting multiplied out)");
                const Plane_Transform into =
                    Plane_Transform::translation(insert.at.x, insert.at.y)
                        .after(turn)
                        .after(Plane_Transform::translation(column * insert.column_spacing,
                                                            row * insert.row_spacing))
                        .after(scaled);
                entities(block.entities, Placement{at.to_target.after(into), &layer, style});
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

    void count_skipped(const std::string& kind) {
        if (m_skipped)
            ++(*m_skipped)[kind];
    }

    void text_region(std::vector<Plane_Path> outlines, const Dxf_Style& style,
                     const Placement& at) {
        for (Plane_Path& outline : outlines)
            outline = placed(std::move(outline), at);
        if (!outlines.empty())
            m_sink.region(outlines, Fill_Rule::nonzero, style);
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
                m_sink.line(placed(piece, at), 0, style);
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
                m_sink.region({placed(quad, at)}, Fill_Rule::nonzero, style);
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
    const Outline_Font& m_font;
    Dxf_Shape_Sink& m_sink;
    const std::string& m_name;
    std::map<std::string, long>* m_skipped;
    std::vector<const Dxf_Block*> m_inserting;
    long m_insertions = 0;
    // The most a flattened curve may fall short of the curve, in target units.
    mutable double m_slack = 0;
};

} // namespace

double expand_dxf(const Dxf_Drawing& drawing, const Plane_Transform& to_target,
                  Dxf_Flatness flatness, const Outline_Font& font, Dxf_Shape_Sink& sink,
                  const std::string& name, std::map<std::string, long>* skipped) {
    return Expander(drawing, flatness, font, sink, name, skipped).expand(to_target);
}
