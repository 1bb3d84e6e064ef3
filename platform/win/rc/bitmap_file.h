// A Windows bitmap file (.bmp) as an RT_BITMAP resource: the file without its 14-byte file
// header, which leaves the info header, the colour table and the pixels, as Windows stores it.
#pragma once

#include "byte_writer.h"

// Throws Script_Error saying what is wrong: not a bitmap, compressed, a colour table or pixels
// that the file does not hold.
Bytes bitmap_resource_data(const Bytes& file);
