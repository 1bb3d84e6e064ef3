// A clip region as the host hands it to a device: one or more closed contours of floating-point
// device points. A point is inside when an odd number of contours enclose it (holes are
// contours inside contours); a point on an edge counts as inside, so that clipping to a
// rectangle keeps the pixels of its border.
#pragma once

#include <heidi/geometry.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

class HT_Contour_Set_Data {
public:
    // Every contour closes by itself (its last point joins its first). A contour of no points
    // is left out.
    explicit HT_Contour_Set_Data(const std::vector<std::vector<HT_DC_Point>>& contours);

    // z is carried for the renderer's sake and does not take part. The answer comes from the
    // edges that the row at y meets, found on the first question about that row and kept for
    // the next ones: the renderer asks about whole rows and columns of pixels, so a region of
    // many edges costs about what a rectangle does. Like the renderer, not for two threads at
    // once.
    bool point_inside(float x, float y, float z) const;

    bool is_empty() const { return m_points.empty(); }
    // The points of all contours, one contour after the other.
    const std::vector<HT_DC_Point>& get_points() const { return m_points; }
    // The point count of each contour, in order; they add up to the number of points.
    const std::vector<LONG>& get_contour_lengths() const { return m_lengths; }

    // The two values a shared-image request carries for the region: the number of points, and
    // the address of the contour lengths, so that a supplier can split the point list.
    LONG get_clip_value_1() const { return static_cast<LONG>(m_points.size()); }
    LONG get_clip_value_2() const;

private:
    // An edge and the columns of a row outside which no point of the row is on it.
    struct Edge {
        HT_DC_Point a;
        HT_DC_Point b;
        double low;
        double high;
    };
    // What one row of the region is made of: the edges whose height takes in the row (a point
    // of the row can only lie on those), by their first column, with the furthest column that
    // each edge and those before it reach; and where the edges that cross the row do so, in
    // order.
    struct Row {
        std::vector<Edge> touching;
        std::vector<double> reach;
        std::vector<double> crossings;
    };
    // The rows asked about so far. A copy of the region starts with none, and when they hold
    // too many edges they are all forgotten, so a region asked about everywhere stays small.
    class Row_Cache {
    public:
        Row_Cache() = default;
        Row_Cache(const Row_Cache&) {}
        Row_Cache& operator=(const Row_Cache&) {
            forget();
            return *this;
        }
        const Row* find(float y);
        const Row& keep(float y, Row row);

    private:
        void forget();

        std::unordered_map<float, Row> m_rows;
        std::size_t m_held = 0;
        float m_last_y = 0;
        const Row* m_last = nullptr;
    };

    Row row_at(float y) const;

    std::vector<HT_DC_Point> m_points;
    std::vector<LONG> m_lengths;
    mutable Row_Cache m_rows;
};
