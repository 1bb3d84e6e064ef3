#include <heidi/drc_caps_loader.h>

namespace {

HT_Caps_Loader* make_drc_caps_loader(HT_Smart_Pointer<HT_Error_Handler> handler) {
    return new PM_DRC_Caps_Loader(std::move(handler));
}

// The standard class factory hands out this loader once the library is loaded.
[[maybe_unused]] const bool Registered =
    (HT_Register_Standard_Caps_Loader(make_drc_caps_loader), true);

} // namespace
