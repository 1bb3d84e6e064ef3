// The parts of the plotter capabilities that a capability file fills, read in full before any
// of them is handed to the capabilities, so that a malformed file leaves them untouched.
#pragma once

#include <heidi/caps_loader.h>
#include <heidi/pm_node.h>

#include <memory>
#include <string_view>

struct Capability_Parts {
    std::unique_ptr<HT_Media_Capabilities> media;
    std::unique_ptr<HT_Res_Color_Mem_Capabilities> res_color_mem;
    std::unique_ptr<HT_Custom_Capabilities> custom;
};

// New parts read from the file; with Merge, copies of the held parts with the file's content
// added. Raises HT_Error naming the line and column of the first node it cannot use.
Capability_Parts read_capability_parts(const PM_Node& top, std::u16string_view file,
                                       const HT_Plotter_Capabilities& capabilities,
                                       HT_Caps_Loader::Load_Policy policy);

// Hands the parts to the capabilities' setters, which keep copies.
void apply_capability_parts(const Capability_Parts& parts, HT_Plotter_Capabilities& capabilities);
