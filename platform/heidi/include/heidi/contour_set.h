// A clip region as the host hands it to a device: one or more closed contours of floating-point
// device points. A point is inside when an odd number of contours enclose it (holes are
// contours inside contours); a point on an edge counts as inside, so that clipping to a
// rectangle keeps the pixels of its border.
#pragma once

#include <heidi/geometry.h>

#include <vector>

class HT_Contour_Set_Data {
public:
    // Every contour closes by itself (its last point joins its first). A contour of no points
    // is left out.
    explicit HT_Contour_Set_Data(const std::vector<std::vector<HT_DC_Point>>& contours);

    // z is carried for the renderer's sake and does not take part.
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
    std::vector<HT_DC_Point> m_points;
    std::vector<LONG> m_lengths;
};
