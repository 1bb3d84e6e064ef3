/*
 * Collects where the polygon's edges cross one row, sorts those x values and pairs them into runs
 * of columns; common_spans then intersects two such lists in a single pass, relying on both being
 * in ascending order.
 */
#include "geometry/row_spans.h"

#include <algorithm>
#include <cmath>

std::vector<Row_Span> polygon_row_spans(const Plane_Path& polygon, double y) {
    std::vector<double> crossings;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Plane_Point a = polygon[j], b = polygon[i];
        // Counting one end as above and the other not makes a shared corner count once per edge
        // that leaves it upwards, and skips level edges, which would divide by zero.
        if ((a.y > y) != (b.y > y))
            crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    std::vector<Row_Span> spans;
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        // Crossings at 1.2 and 4.0 give columns 2 to 3.
        const auto first = static_cast<long>(std::ceil(crossings[k]));
        const auto last = static_cast<long>(std::ceil(crossings[k + 1])) - 1;
        if (first > last)
            continue;
        if (!spans.empty() && spans.back().last + 1 >= first)
            spans.back().last = std::max(spans.back().last, last);
        else
            spans.push_back({first, last});
    }
    return spans;
}

std::vector<Row_Span> common_spans(const std::vector<Row_Span>& a, const std::vector<Row_Span>& b) {
    std::vector<Row_Span> common;
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        const long first = std::max(a[i].first, b[j].first);
        const long last = std::min(a[i].last, b[j].last);
        if (first <= last)
            common.push_back({first, last});
        // The run that ends first can meet nothing further in the other list.
        if (a[i].last < b[j].last)
            ++i;
        else
            ++j;
    }
    return common;
}
