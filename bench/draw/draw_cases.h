// The measured cases: the device's installed actions against a plain-memory baseline doing the
// same work in the same run. Each runs in its own child process (its peak memory is its own).
#pragma once

#include <cstdint>

#include "draw_device.h"

struct Case_Figures {
    bool created;
    double peak_mb;        // VmHWM once the action has drawn
    std::uint64_t work;    // pixels (dots, fills) or source bytes (images)
    double action_seconds; // through the device's action table
    double baseline_seconds;
};

// Random lines dot by dot through action 87, against plain stores of the same pixels (16 per dot
// when the device draws 4 x 4 blocks).
Case_Figures run_dot_case(const Sheet& sheet, int lines);
// The parts of the dot path of a filled area at 600 dpi, each measured per call against a floor
// measured in the same run: a loop calling, through a function pointer, a function that stores a
// 4 x 4 block into a page of plain memory, for the dots of the top `fill_percent` of the window's
// rows, in the order of the part measured. The cancel query of the device's plot status; the joins
// of the pending dots alone (no page), of the area filled along rows and along columns; the
// plug-in's 4 x 4 dot through the action table, into the page image, along rows and along
// columns; the host's fill of the area as triangles, with the floor's block store as its dot
// action.
enum class Dot_Path_Part { Query, Joins, Column_Joins, Dot, Column_Dot, Host_Fill };
Case_Figures run_dot_path_case(const Sheet& sheet, Dot_Path_Part part, int fill_percent);
// The top `fill_percent` of the window's rows, full width, covered by triangle strips through
// action 13, against storing each of those page pixels once.
Case_Figures run_fill_case(const Sheet& sheet, int fill_percent);
// The whole page drawn band by band through the image action of the colour system, against a
// memcpy of the same bytes into a plain page.
Case_Figures run_image_case(const Sheet& sheet);
// The same with three colour substitution rules in use, against the page drawn without them.
Case_Figures run_conversion_case(const Sheet& sheet);
