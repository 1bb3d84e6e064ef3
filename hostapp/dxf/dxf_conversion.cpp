#include "dxf/dxf_conversion.h"

#include <algorithm>
#include <cmath>

#include "dxf/dxf_expansion.h"
#include "geometry/pixel_rounding.h"
#include "input/quoted_input.h"

namespace {

// The page's pixels are renderer coordinates: far beyond any page, and well inside what the
// renderer's arithmetic takes.
constexpr double Max_Coordinate = 1 << 28;
constexpr double Pixel_Tolerance = 0.25;
// Of a curve's own size, for the extents, which are widened by what the chords may miss.
constexpr double Extents_Tolerance = 1e-3;
constexpr double Hundredths_Per_Inch = 2540;

class Extents_Sink : public Dxf_Shape_Sink {
public:
    void line(const Plane_Path& points, double, const Dxf_Style&) override { box.add(points); }
    void region(const std::vector<Plane_Path>& outlines, Fill_Rule, const Dxf_Style&) override {
        for (const Plane_Path& outline : outlines)
            box.add(outline);
    }
    void dot(Plane_Point at, const Dxf_Style&) override { box.add(at); }

    Plane_Box box;
};

Plane_Box box_of(const Plane_Path& outline) {
    Plane_Box box;
    box.add(outline);
    return box;
}

// The outlines cut into groups along one axis, where no box of a group overlaps a box of
// another.
std::vector<std::vector<std::size_t>> groups_along(const std::vector<Plane_Box>& boxes,
                                                   std::vector<std::size_t> members,
                                                   double Plane_Point::*axis) {
    std::sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
        return boxes[a].low.*axis < boxes[b].low.*axis;
    });
    std::vector<std::vector<std::size_t>> groups;
    double reach = 0;
    for (std::size_t member : members) {
        if (groups.empty() || boxes[member].low.*axis > reach) {
            groups.emplace_back();
            reach = boxes[member].high.*axis;
        }
        groups.back().push_back(member);
        reach = std::fmax(reach, boxes[member].high.*axis);
    }
    return groups;
}

// Outlines whose boxes do not overlap cannot change each other's fill: a long text or a hatch of
// many islands is filled group by group, each within the bound of one area.
std::vector<std::vector<Plane_Path>> separate_groups(const std::vector<Plane_Path>& outlines) {
    std::vector<Plane_Box> boxes;
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        boxes.push_back(box_of(outlines[i]));
        if (!outlines[i].empty())
            all.push_back(i);
    }
    std::vector<std::vector<Plane_Path>> groups;
    for (const std::vector<std::size_t>& across : groups_along(boxes, all, &Plane_Point::x))
        for (const std::vector<std::size_t>& group : groups_along(boxes, across, &Plane_Point::y)) {
            groups.emplace_back();
            for (std::size_t member : group)
                groups.back().push_back(outlines[member]);
        }
    return groups;
}

class Script_Sink : public Dxf_Shape_Sink {
public:
    // A CAD program clears the page before it plots a drawing, so a sheet whose entities are all
    // hidden still comes out, blank, instead of no page at all.
    Script_Sink(double dpi, const std::string& name) : m_dpi(dpi), m_name(name) {
        m_script.primitives.push_back(Plot_Primitive{0, {}, Plot_Clear{}});
    }

    void line(const Plane_Path& points, double width, const Dxf_Style& style) override {
        if (points.empty())
            return;
        const double weight =
            width > 0 ? width : std::max(style.line_weight, 0) * m_dpi / Hundredths_Per_Inch;
        add(style, Plot_Polyline{pixels(points), weight});
    }

    void region(const std::vector<Plane_Path>& outlines, Fill_Rule rule,
                const Dxf_Style& style) override {
        for (const Plane_Path& outline : outlines)
            for (const Plane_Point& p : outline)
                check(p);
        for (const std::vector<Plane_Path>& group : separate_groups(outlines)) {
            std::size_t count = 0;
            for (const Plane_Path& outline : group)
                count += outline.size();
            if (count > Max_Region_Points)
                throw Dxf_Error(m_name + ": a filled area of " + std::to_string(count) +
                                " outline points that overlap, more than the " +
                                std::to_string(Max_Region_Points) + " of one area");
            for (std::vector<HT_DCI_Point>& polygon : region_polygons(group, rule))
                add(style, Plot_Polygon{std::move(polygon)});
        }
    }

    void dot(Plane_Point at, const Dxf_Style& style) override { add(style, Plot_Dot{pixel(at)}); }

    Plot_Script take() { return std::move(m_script); }

private:
    void add(const Dxf_Style& style, Plot_Shape shape) {
        std::visit(
            [&](const auto& s) {
                if constexpr (requires { s.points; })
                    m_points += static_cast<long long>(s.points.size());
            },
            shape);
        if (static_cast<long>(m_script.primitives.size()) >= Max_Dxf_Primitives ||
            m_points > Max_Dxf_Points)
            throw Dxf_Error(m_name + ": the drawing comes to more than " +
                            std::to_string(Max_Dxf_Primitives) + " primitives or " +
                            std::to_string(Max_Dxf_Points) + " points on the page");
        Plot_Primitive primitive{0, {}, std::move(shape)};
        primitive.rendition.set_color(0xFF000000 | style.color);
        m_script.primitives.push_back(std::move(primitive));
    }

    void check(Plane_Point p) const {
        if (!(std::fabs(p.x) <= Max_Coordinate && std::fabs(p.y) <= Max_Coordinate))
            throw Dxf_Error(m_name +
                            ": the drawing reaches too far beyond the printable area (more "
                            "than 2^28 pixels) as it is placed");
    }

    HT_DCI_Point pixel(Plane_Point p) const {
        check(p);
        return HT_DCI_Point{nearest_pixel(p.x), nearest_pixel(p.y), 0};
    }

    std::vector<HT_DCI_Point> pixels(const Plane_Path& points) const {
        std::vector<HT_DCI_Point> result;
        result.reserve(points.size());
        for (const Plane_Point& p : points)
            result.push_back(pixel(p));
        return result;
    }

    double m_dpi;
    const std::string& m_name;
    long long m_points = 0;
    Plot_Script m_script;
};

// The extents of the drawing after the quarter turn, when it is fitted.
Plane_Box fitted_extents(const Dxf_Drawing& drawing, const Dxf_Placement_Options& options,
                         const Outline_Font& font, const std::string& name,
                         const Dxf_Layout* layout) {
    Extents_Sink extents;
    const double slack = expand_dxf(drawing, dxf_turn(options), Dxf_Flatness{0, Extents_Tolerance},
                                    font, extents, name, nullptr, 0, layout);
    // The coarse chords may fall short of a curve's outermost point; widened by what they may
    // miss, the fitted drawing never reaches past the printable area.
    Plane_Box box = extents.box;
    if (!box.empty()) {
        box.low = {box.low.x - slack, box.low.y - slack};
        box.high = {box.high.x + slack, box.high.y + slack};
    }
    if (!box.empty() &&
        !(std::isfinite(box.low.x) && std::isfinite(box.low.y) && std::isfinite(box.high.x) &&
          std::isfinite(box.high.y) && std::isfinite(box.high.x - box.low.x) &&
          std::isfinite(box.high.y - box.low.y)))
        throw Dxf_Error(name + ": the drawing's extents are no finite numbers (blocks scaled "
                               "beyond what can be placed)");
    return box;
}

} // namespace

Dxf_Placement_Options layout_placement(const Dxf_Placement_Options& options,
                                       const Dxf_Layout& layout) {
    Dxf_Placement_Options placed = options;
    if (!placed.scale) {
        const double stored = layout.plot.scale_drawing / layout.plot.scale_paper;
        placed.scale = std::isfinite(stored) && stored > 0 ? stored : 1;
        placed.units = layout.plot.units == Dxf_Paper_Units::inches ? Dxf_Units::inches
                                                                    : Dxf_Units::millimetres;
        placed.origin = Dxf_Origin::lower_left;
    }
    return placed;
}

Dxf_Plot convert_dxf(const Dxf_Drawing& drawing, const Dxf_Placement_Options& given,
                     const Dxf_Page& page, const Outline_Font& font, const std::string& name,
                     const Dxf_Layout* layout) {
    const Dxf_Placement_Options options = layout ? layout_placement(given, *layout) : given;
    // Points sized by the view need its height even when the drawing is not fitted.
    const bool view_sized_points =
        drawing.header.point_mode != 0 && !(drawing.header.point_size > 0);
    const Plane_Box extents = options.scale && !view_sized_points
                                  ? Plane_Box{}
                                  : fitted_extents(drawing, options, font, name, layout);
    const double view_height = extents.empty() ? 0 : extents.high.y - extents.low.y;
    Script_Sink sink(page.dpi, name);
    Dxf_Plot plot;
    expand_dxf(drawing, dxf_placement(options, options.scale ? Plane_Box{} : extents, page),
               Dxf_Flatness{Pixel_Tolerance, 0}, font, sink, name, &plot.omitted, view_height,
               layout);
    plot.script = sink.take();
    return plot;
}

std::string skipped_text(const std::map<std::string, long>& skipped) {
    std::string text;
    for (const auto& [kind, count] : skipped)
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
    return text.empty() ? "none" : text;
}
