// The page a job prints: the paper and, inside it, the printable area the bands fill, in dots.
#pragma once

#include "record_view.h"

struct Page_Geometry {
    std::int32_t x_resolution;
    std::int32_t y_resolution;
    std::int32_t paper_width;
    std::int32_t paper_length;
    std::int32_t printable_width;
    std::int32_t printable_length;
    // Where the printable area starts on the paper, from the top left corner: centred across
    // the paper, the margin down from its top edge.
    std::int32_t left;
    std::int32_t top;
    // Which paper the driver chose, for the messages of a refused page.
    std::int32_t paper_size_code;

    double width_in_points() const { return paper_width * 72.0 / x_resolution; }
    double length_in_points() const { return paper_length * 72.0 / y_resolution; }
};

// Fails with Result_Unidentified when the settings describe no page the printer can print.
Page_Geometry page_geometry(const Record_View& job_settings);
