// The readers of the three parts of the plotter capabilities that a capability file fills. Each
// adds what it reads to the part it is given and raises, naming the line and column, on the
// first node it cannot use.
#pragma once

#include "capability_block.h"

#include <heidi/custom_items.h>
#include <heidi/media_capabilities.h>
#include <heidi/res_color_mem_capabilities.h>

// "media": sources, sizes (each also an element of the size-name list) and the default size.
void read_media(const Capability_Block& media, HT_Media_Capabilities& part);

// "resolutions" and the "res_color_mem" entries that refer to them by name.
void read_res_color_mem(const Capability_Block& resolutions, const Capability_Block& entries,
                        HT_Res_Color_Mem_Capabilities& part);

// "custom": every key with its kind and default value.
void read_custom(const Capability_Block& custom, HT_Custom_Capabilities& part);
