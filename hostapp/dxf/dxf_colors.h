// The standard table of the 256 DXF colour indices, as CAD programs show them on screen, for
// printing on white paper.
#pragma once

#include <windows.h>

// 0xRRGGBB of the index 1 to 255; 7, white on a dark screen, prints black. 0 (by block) and 256
// (by layer) have no colour of their own and give black.
DWORD dxf_index_color(int index);
