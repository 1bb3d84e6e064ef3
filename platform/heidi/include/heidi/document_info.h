// What the host tells a device about the drawing it is about to plot.
#pragma once

#include <heidi/string.h>
#include <windows.h>

struct HT_Document_Info {
    // The path of the drawing file.
    HT_String document_name;
    HT_String layout_name;
    LONG sheet_number = 0;
    BYTE flags[4] = {};
};
