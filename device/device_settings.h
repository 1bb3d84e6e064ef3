// The printer-specific settings of a plot configuration, copied from its custom items into the
// device: background colour, colour conversion, device variant, paper kinds, colour correction,
// cartridge and the tuning values of both print modes.
#pragma once

#include <heidi/custom_items.h>

class RASTER_Driver;

// Colour settings are always rewritten (an absent item counts as 0 or false); every other value
// is copied only when its item is present.
void read_device_settings(RASTER_Driver& device, const HT_Custom_Configuration* items);
