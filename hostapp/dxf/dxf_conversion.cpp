#include "dxf/dxf_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "dxf/dxf_expansion.h"
#include "dxf/dxf_image_colors.h"
#include "dxf/dxf_image_file.h"
#include "dxf/dxf_image_raster.h"
#include "dxf/dxf_strokes.h"
#include "geometry/dot_inset.h"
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
    void line(const Plane_Path& points, double, const Dxf_Style&) override { add(points); }
    void region(const std::vector<Plane_Path>& outlines, Fill_Rule, const Dxf_Style&) override {
        for (const Plane_Path& outline : outlines)
            add(outline);
    }
    void dot(Plane_Point at, const Dxf_Style&) override { add({at}); }
    std::optional<std::string> image(const Dxf_Placed_Image& image) override {
        add(image.outline);
        return std::nullopt;
    }

    Plane_Box box;

private:
    void add(const Plane_Path& points) {
        for (const Plane_Point& p : points)
            if (!(std::fabs(p.x) <= Max_Fitted_Coordinate &&
                  std::fabs(p.y) <= Max_Fitted_Coordinate))
                throw Dxf_Shape_Refusal{"is too large to be fitted on the page: it reaches " +
                                        number_text(std::fmax(std::fabs(p.x), std::fabs(p.y))) +
                                        " drawing units from the origin, more than the " +
                                        number_text(Max_Fitted_Coordinate) +
                                        " a fitted drawing may reach"};
        box.add(points);
    }

    static std::string number_text(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", value);
        return text;
    }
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

// The shapes as the renderer's primitives on the page, each handed on as it is made; without a
// consumer, only checked and counted as the primitives they would be.
class Primitive_Sink : public Dxf_Shape_Sink {
public:
    // A CAD program clears the page before it plots a drawing, so a sheet whose entities are all
    // hidden still comes out, blank, instead of no page at all.
    // Images are drawn within `window`, the page pixels they may reach, and their files looked
    // for beside the drawing in `folder`.
    Primitive_Sink(double dpi, const Dxf_Plot_Style& plot_style, const std::string& name,
                   const Dxf_Primitive_Consumer* consumer,
                   std::shared_ptr<const HT_Contour_Set_Data> clip, const Plane_Box& window,
                   const std::filesystem::path& folder, Dxf_Plot_Bounds bounds)
        : m_dpi(dpi), m_dot(device_dot(dpi)), m_plot_style(plot_style), m_name(name),
          m_consumer(consumer), m_clip(std::move(clip)), m_window(window), m_folder(folder),
          m_bounds(bounds) {
        add(Dxf_Style{}, Plot_Clear{}, 0);
    }

    void line(const Plane_Path& points, double width, const Dxf_Style& style) override {
        if (points.empty())
            return;
        if (!m_consumer) {
            for (const Plane_Point& p : points)
                check(p);
            return count(points.size());
        }
        const Dxf_Style plotted = plotted_style(m_plot_style, style);
        const double weight = width > 0 ? width : pen_pixels(plotted.line_weight);
        // The pieces of one line count as the line, as the check counted it.
        count(points.size());
        for (Plot_Polyline& stroke : dot_strokes(pixels(points), weight, m_dot))
            hand_on(plotted, std::move(stroke));
    }

    void region(const std::vector<Plane_Path>& outlines, Fill_Rule rule,
                const Dxf_Style& style) override {
        for (const Plane_Path& outline : outlines)
            for (const Plane_Point& p : outline)
                check(p);
        const Dxf_Style plotted = plotted_style(m_plot_style, style);
        for (const std::vector<Plane_Path>& group : separate_groups(outlines)) {
            std::size_t outline_points = 0;
            for (const Plane_Path& outline : group)
                outline_points += outline.size();
            if (outline_points > Max_Region_Points)
                throw Dxf_Error(m_name + ": a filled area of " + std::to_string(outline_points) +
                                " outline points that overlap, more than the " +
                                std::to_string(Max_Region_Points) + " of one area");
            dot_insets(region_polygons(group, rule), m_dot, [&](const Dot_Inset& inset) {
                // The check counts the shapes without making them.
                if (!m_consumer)
                    return count(inset.points.size());
                std::vector<HT_DCI_Point> points(inset.points.begin(), inset.points.end());
                add(plotted,
                    inset.filled ? Plot_Shape{Plot_Polygon{std::move(points)}}
                                 : Plot_Polyline{std::move(points), 0},
                    inset.points.size());
            });
        }
    }

    void dot(Plane_Point at, const Dxf_Style& style) override {
        add(plotted_style(m_plot_style, style), Plot_Dot{pixel(at)}, 0);
    }

    // The file is read whole when the plot is checked too, so that a damaged one is found
    // before anything is drawn. The last file read is kept for the images that follow it from
    // the same file (a block of a picture inserted many times), and let go before the next.
    std::optional<std::string> image(const Dxf_Placed_Image& placed) override {
        for (const Plane_Point& p : placed.outline)
            check(p);
        for (const Plane_Path& clip : placed.clips)
            for (const Plane_Point& p : clip)
                check(p);
        const std::optional<std::filesystem::path> file =
            find_image_file(placed.image.file, m_folder);
        if (!file)
            return "is not found";
        if (!m_read_pixels || *file != m_read_file) {
            m_read_pixels.reset();
            try {
                m_read_pixels = read_image_file(*file);
            } catch (const std::runtime_error& failure) {
                return std::string("cannot be read: ") + failure.what();
            }
            m_read_file = *file;
        }
        const auto pieces = [&](Plot_Image&& piece) { add(Dxf_Style{}, std::move(piece), 0); };
        if (!m_consumer) {
            image_pieces(placed, nullptr, m_window, pieces);
            return std::nullopt;
        }
        HT_Pixel_Image pixels = *m_read_pixels;
        adjust_image_colors(pixels, placed.image);
        image_pieces(placed, &pixels, m_window, pieces);
        return std::nullopt;
    }

    long primitives() const { return m_primitives; }

private:
    void add(const Dxf_Style& style, Plot_Shape shape, std::size_t points) {
        count(points);
        if (m_consumer)
            hand_on(style, std::move(shape));
    }

    void hand_on(const Dxf_Style& style, Plot_Shape shape) {
        Plot_Primitive primitive{0, {}, std::move(shape)};
        primitive.rendition.set_color(0xFF000000 | style.color);
        primitive.rendition.set_clip_region(m_clip);
        (*m_consumer)(std::move(primitive));
    }

    // A primitive of `points` points, against the bounds of a plot.
    void count(std::size_t points) {
        m_points += static_cast<long long>(points);
        if (m_primitives >= m_bounds.primitives || m_points > m_bounds.points)
            throw Dxf_Error(m_name + ": the drawing comes to more than " +
                            std::to_string(m_bounds.primitives) + " primitives or " +
                            std::to_string(m_bounds.points) + " points on the page");
        ++m_primitives;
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

    double pen_pixels(int line_weight) const {
        return std::max(line_weight, 0) * m_dpi / Hundredths_Per_Inch;
    }

    double m_dpi;
    // Strokes and fills are drawn so that what the device's dot adds to them keeps their size.
    Device_Dot m_dot;
    const Dxf_Plot_Style& m_plot_style;
    const std::string& m_name;
    const Dxf_Primitive_Consumer* m_consumer;
    std::shared_ptr<const HT_Contour_Set_Data> m_clip;
    Plane_Box m_window;
    const std::filesystem::path& m_folder;
    std::filesystem::path m_read_file;
    std::optional<HT_Pixel_Image> m_read_pixels;
    Dxf_Plot_Bounds m_bounds;
    long m_primitives = 0;
    long long m_points = 0;
};

// The extents of what the drawing draws, dimensions and hatches among it, in its own coordinates;
// and how far the coarse chords they were measured on may fall short of a curve's outermost point.
struct Drawn_Extents {
    Plane_Box box;
    double slack = 0;

    // Widened by what the chords may miss: a drawing fitted to them never reaches past the
    // printable area.
    Plane_Box widened() const {
        Plane_Box wide = box;
        if (!wide.empty()) {
            wide.low = {wide.low.x - slack, wide.low.y - slack};
            wide.high = {wide.high.x + slack, wide.high.y + slack};
        }
        return wide;
    }
};

// The points are within Max_Fitted_Coordinate (the sink refuses the entity that reaches
// farther) and the slack a fraction of a curve's size: the box stays finite.
Drawn_Extents drawn_extents(const Dxf_Drawing& drawing, Dxf_Fonts& fonts, const std::string& name,
                            const Dxf_Layout* layout) {
    Extents_Sink extents;
    const double slack = expand_dxf(drawing, Plane_Transform{}, Dxf_Flatness{0, Extents_Tolerance},
                                    fonts, extents, name, nullptr, 0, layout);
    return Drawn_Extents{extents.box, slack};
}

// A layout's limits are its own, the paper's edges in paper units.
Plane_Box plot_area(const Dxf_Drawing& drawing, const Dxf_Placement_Options& options,
                    const Plane_Box& extents, const std::string& name, const Dxf_Layout* layout) {
    if (options.area == Dxf_Area::window)
        return options.window;
    if (options.area == Dxf_Area::extents)
        return extents;
    const std::optional<Plane_Point>& low = layout ? layout->limits_min : drawing.header.limits_min;
    const std::optional<Plane_Point>& high =
        layout ? layout->limits_max : drawing.header.limits_max;
    if (!low || !high)
        throw Dxf_Error(name + ": " +
                        (layout
                             ? "the layout " + quoted_input(layout->name) + " gives no limits"
                             : std::string("the drawing gives no limits ($LIMMIN and $LIMMAX)")) +
                        " for --area limits");
    const std::string whose = layout ? "the layout " + quoted_input(layout->name) + "'s limits"
                                     : std::string("the drawing's limits ($LIMMIN and $LIMMAX)");
    Plane_Box limits;
    limits.add(*low);
    limits.add(*high);
    if (!(low->x < high->x && low->y < high->y))
        throw Dxf_Error(name + ": " + whose + " enclose no area");
    return limits;
}

// The plot area's outline on the page, half a pixel wider than its edges' pixel centres.
std::shared_ptr<const HT_Contour_Set_Data> clip_of(const Plane_Box& pixels) {
    const auto corner = [](double x, double y) {
        return HT_DC_Point{static_cast<float>(x), static_cast<float>(y), 0.0f};
    };
    const double x0 = pixels.low.x - 0.5, y0 = pixels.low.y - 0.5;
    const double x1 = pixels.high.x + 0.5, y1 = pixels.high.y + 0.5;
    return std::make_shared<HT_Contour_Set_Data>(std::vector<std::vector<HT_DC_Point>>{
        {corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)}});
}

} // namespace

Dxf_Checked_Plot::Dxf_Checked_Plot(const Dxf_Drawing& drawing, const Dxf_Placement_Options& options,
                                   const Dxf_Page& page, Dxf_Fonts& fonts, const std::string& name,
                                   Dxf_Plot_Style plot_style, const Dxf_Layout* layout,
                                   Dxf_Plot_Bounds bounds)
    : m_drawing(drawing), m_fonts(fonts), m_name(name), m_dpi(page.dpi),
      m_plot_style(std::move(plot_style)), m_layout(layout), m_bounds(bounds) {
    const Drawn_Extents drawn = drawn_extents(drawing, fonts, name, layout);
    const Plane_Box& extents = drawn.box;
    m_placed.units =
        options.units
            ? *options.units
            : dxf_units_of(drawing.header.insertion_units).value_or(Dxf_Units::millimetres);
    m_placed.area = plot_area(drawing, options, drawn.widened(), name, layout);
    m_placement = dxf_placement(options, m_placed.units, m_placed.area, page);
    // What the summary names and what runs off the sheet are what is drawn, not the margin of
    // the fitting.
    if (options.area == Dxf_Area::extents)
        m_placed.area = extents;
    m_placed.scale = millimetres_per(m_placed.units) * page.dpi / Millimetres_Per_Inch /
                     m_placement.mean_scale();
    // Paper length per drawing length, as placed, for line weights that scale with the plot.
    m_plot_style.plot_scale = 1 / m_placed.scale;
    const bool clipped = options.area != Dxf_Area::extents;
    const Plane_Box plotted = clipped ? common_box(extents, m_placed.area) : extents;
    const Plane_Box pixels = transformed_box(plotted, m_placement);
    m_placed.overhang = dxf_overhang(pixels, page);
    if (m_placed.overhang.outside) {
        std::string sides;
        for (const std::string& side : dxf_overhang_sides(m_placed.overhang))
            sides += (sides.empty() ? "" : " and ") + side;
        throw Dxf_Error(name +
                        ": nothing of the drawing falls on the printable area as it is "
                        "placed: it runs " +
                        sides + " it");
    }
    // Points sized by the view take its height, the drawing's as the plot turns it.
    const Plane_Box turned = transformed_box(extents, dxf_turn(options.rotation));
    m_view_height = turned.empty() ? 0 : turned.high.y - turned.low.y;
    m_window.add(Plane_Point{0, 0});
    m_window.add(Plane_Point{page.width, page.height});
    if (clipped) {
        const Plane_Box area_pixels = transformed_box(m_placed.area, m_placement);
        m_clip = clip_of(area_pixels);
        m_window = common_box(m_window, area_pixels);
    }
    Primitive_Sink sink(m_dpi, m_plot_style, m_name, nullptr, m_clip, m_window, drawing.folder,
                        m_bounds);
    expand_dxf(m_drawing, m_placement, Dxf_Flatness{Pixel_Tolerance, 0}, m_fonts, sink, m_name,
               &m_omitted, m_view_height, m_layout);
    m_primitives = sink.primitives();
}

void Dxf_Checked_Plot::draw(const Dxf_Primitive_Consumer& consumer) const {
    Primitive_Sink sink(m_dpi, m_plot_style, m_name, &consumer, m_clip, m_window, m_drawing.folder,
                        m_bounds);
    expand_dxf(m_drawing, m_placement, Dxf_Flatness{Pixel_Tolerance, 0}, m_fonts, sink, m_name,
               nullptr, m_view_height, m_layout);
}

Dxf_Plot convert_dxf(const Dxf_Drawing& drawing, const Dxf_Placement_Options& options,
                     const Dxf_Page& page, Dxf_Fonts& fonts, const std::string& name,
                     const Dxf_Plot_Style& plot_style, const Dxf_Layout* layout) {
    const Dxf_Checked_Plot checked(drawing, options, page, fonts, name, plot_style, layout);
    Dxf_Plot plot{{}, checked.omitted(), checked.placed(), checked.plot_scale()};
    plot.script.primitives.reserve(static_cast<std::size_t>(checked.primitives()));
    checked.draw([&](Plot_Primitive&& primitive) {
        plot.script.primitives.push_back(std::move(primitive));
    });
    return plot;
}

std::string skipped_text(const std::map<std::string, long>& skipped) {
    std::string text;
    for (const auto& [kind, count] : skipped)
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
    return text.empty() ? "none" : text;
}
