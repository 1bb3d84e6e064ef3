/*
 * Builds the new capability parts from a parsed file and passes them to the plotter capabilities
 * as a second step. Each part starts empty or as a copy, is filled by its own reader, and is
 * handed over once all readers have returned.
 */
#include "capability_parts.h"

#include "capability_readers.h"

#include <heidi/drc_caps_loader.h>

namespace {

template <class Part>
std::unique_ptr<Part> starting_part(const HT_Smart_Pointer<Part>& held,
                                    HT_Caps_Loader::Load_Policy policy) {
    // A clone lets the readers append without changing the held part. Under another policy, or
    // with nothing held, the part starts as a default one.
    if (policy == HT_Caps_Loader::Merge && held)
        return std::unique_ptr<Part>(held->clone());
    return std::make_unique<Part>();
}

} // namespace

Capability_Parts read_capability_parts(const PM_Node& top, std::u16string_view file,
                                       const HT_Plotter_Capabilities& capabilities,
                                       HT_Caps_Loader::Load_Policy policy) {
    Capability_Parts parts{starting_part(capabilities.get_media_capabilities(), policy),
                           starting_part(capabilities.get_res_color_mem_capabilities(), policy),
                           starting_part(capabilities.get_custom_capabilities(), policy)};
    Capability_Block whole(file, top);
    read_media(whole.block(u"media"), *parts.media);
    read_res_color_mem(whole.block(u"resolutions"), whole.block(u"res_color_mem"),
                       *parts.res_color_mem);
    read_custom(whole.block(u"custom"), *parts.custom);
    return parts;
}

void apply_capability_parts(const Capability_Parts& parts, HT_Plotter_Capabilities& capabilities) {
    // The parts still own what get() returns and destroy it with themselves, so a setter has to
    // copy and must not keep the pointer.
    capabilities.set_media_capabilities(parts.media.get());
    capabilities.set_res_color_mem_capabilities(parts.res_color_mem.get());
    capabilities.set_custom_capabilities(parts.custom.get());
}

void PM_Read_Capabilities(const PM_Node& top, std::u16string_view file,
                          HT_Plotter_Capabilities& capabilities,
                          HT_Caps_Loader::Load_Policy policy) {
    // The inner call ends before the first setter runs; an error raised there skips all three.
    apply_capability_parts(read_capability_parts(top, file, capabilities, policy), capabilities);
}
