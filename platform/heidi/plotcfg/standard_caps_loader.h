// The standard caps loader, when the capability-file library has registered one.
#pragma once

#include <heidi/caps_loader.h>

// Null while no loader is registered.
HT_Caps_Loader* make_standard_caps_loader(HT_Smart_Pointer<HT_Error_Handler> handler);
