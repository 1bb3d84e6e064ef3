// The PPD of one printer variant and plug-in build: its sizes from the build's capabilities, the
// queue's options, the filter of the build's host interface that takes the drawings, and the build
// the filter plots with.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "queue_sizes.h"

struct Ppd_Description {
    Queue_Variant variant = Queue_Variant::narrow;
    std::vector<Queue_Size> sizes;
    // The plug-in's build ("ORVAN_LW80R62K_ko19_32_15").
    std::string build;
    // The filter program of the build's host interface ("orvan-lw80r62k-15").
    std::string filter;
    std::string version;
};

// Texts are written in ISO Latin 1, the PPD's encoding. Throws std::invalid_argument for a
// description without sizes.
void write_ppd(std::ostream& out, const Ppd_Description& description);

// The build's short name: its language and host interface ("ko15" for ORVAN_LW80R62K_ko19_32_15).
std::string build_tag(const std::string& build);

// The PPD's file name of a variant and build: "ORVAN-LW80R62K-24-fr14.ppd".
std::string ppd_file_name(Queue_Variant variant, const std::string& build);
