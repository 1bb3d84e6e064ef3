/*
 * Keeps one process-wide maker for the standard caps loader; registering again replaces it, and
 * until then creation gives null.
 */
#include <heidi/caps_loader.h>

#include "standard_caps_loader.h"

#include <atomic>

namespace {

std::atomic<HT_Caps_Loader_Maker> Standard_Maker{nullptr};

} // namespace

HT_Caps_Loader::~HT_Caps_Loader() = default;

void HT_Register_Standard_Caps_Loader(HT_Caps_Loader_Maker maker) {
    Standard_Maker = maker;
}

HT_Caps_Loader* make_standard_caps_loader(HT_Smart_Pointer<HT_Error_Handler> handler) {
    // Read once, so the test and the call see the same maker.
    HT_Caps_Loader_Maker maker = Standard_Maker;
    return maker ? maker(std::move(handler)) : nullptr;
}
