// The PPD of one printer variant: its sizes from the plug-in's capabilities, the queue's options,
// the filter that takes the drawings and the plug-in the filter plots with.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "queue_sizes.h"

struct Ppd_Description {
    Queue_Variant variant = Queue_Variant::narrow;
    std::vector<Queue_Size> sizes;
    // The plug-in as the filter finds it on the print server.
    std::string plugin;
    std::string version;
};

// Texts are written in ISO Latin 1, the PPD's encoding. Throws std::invalid_argument for a
// description without sizes.
void write_ppd(std::ostream& out, const Ppd_Description& description);

// The PPD's file name of a variant: "ORVAN-LW80R62K-24.ppd", "ORVAN-LW80R62K-44.ppd".
std::string ppd_file_name(Queue_Variant variant);
