// The media sizes of the plug-in as a CUPS queue offers them: one PageSize keyword per paper
// size, taken from the paper source the size is fed from (roll, economy roll, sheet tray, manual
// feed), so that PageSize and InputSlot together pick one size of the capabilities.
#pragma once

#include <heidi/media_size.h>
#include <heidi/plotter_definition.h>

#include <string>
#include <vector>

// The printer models of one plug-in: the 24-inch printer takes sheets up to 609.6 mm across,
// the 44-inch one every size.
enum class Queue_Variant { narrow, wide };

inline constexpr double Narrow_Printer_Width_Mm = 609.6;

struct Queue_Size {
    // The PageSize keyword: the Adobe standard name of the sheet ("A1", "Tabloid"), with
    // "Rotated" for a landscape sheet.
    std::string keyword;
    // The capability file's name of the size.
    std::string name;
    // The paper source of the capabilities, 0 to 3 ("P0" to "P3").
    int source = 0;
    double width_mm = 0;
    double length_mm = 0;
    HT_Printable_Area area;
};

// The sizes of the definition's media capabilities that `variant` prints, in the capabilities'
// order. A size whose name carries no "(W_x_L_mm)" is left out: it has no fixed paper size.
std::vector<Queue_Size> queue_sizes(const HT_Plotter_Definition& definition, Queue_Variant variant);

// The capability file's variant number of the printer ("Device_ID").
long device_id_of(Queue_Variant variant);
