#include "dxf/dxf_strokes.h"

#include <algorithm>

namespace {

// The renderer draws a polyline of at most this weight one dot across.
constexpr double Hairline_Weight = 1;
// Segments asked for widths within this of each other share a polyline, asked for the middle of
// them: a curve's chords turn a little from one to the next.
constexpr double Shared_Width_Spread = 0.25;

// The polyline being gathered and the widths its segments ask for.
struct Gathered {
    Plot_Polyline line;
    double least = 0;
    double most = 0;

    bool takes(double asked) const {
        if (most <= Hairline_Weight && asked <= Hairline_Weight)
            return true;
        return std::max(most, asked) - std::min(least, asked) <= Shared_Width_Spread &&
               std::min(least, asked) > Hairline_Weight;
    }
};

Plot_Polyline finished(Gathered gathered) {
    gathered.line.weight_pixels = std::max(0.0, (gathered.least + gathered.most) / 2);
    return std::move(gathered.line);
}

} // namespace

std::vector<Plot_Polyline> dot_strokes(std::vector<HT_DCI_Point> points, double width,
                                       const Device_Dot& dot) {
    if (width <= Hairline_Weight || points.empty())
        return {Plot_Polyline{std::move(points), width}};
    // A point is the renderer's square; a single segment is one polyline whatever it asks.
    if (points.size() <= 2) {
        const double asked = width - stroke_widening(dot, points.front(), points.back());
        return {Plot_Polyline{std::move(points), std::max(0.0, asked)}};
    }
    std::vector<Plot_Polyline> strokes;
    Gathered gathered;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double asked = width - stroke_widening(dot, points[i], points[i + 1]);
        if (i > 0 && gathered.takes(asked)) {
            gathered.line.points.push_back(points[i + 1]);
            gathered.least = std::min(gathered.least, asked);
            gathered.most = std::max(gathered.most, asked);
            continue;
        }
        if (i > 0)
            strokes.push_back(finished(std::move(gathered)));
        gathered = Gathered{Plot_Polyline{{points[i], points[i + 1]}, 0}, asked, asked};
    }
    strokes.push_back(finished(std::move(gathered)));
    return strokes;
}
