// The paper the printer knows and the size lists of each device group and paper source: for
// every list entry its paper code and its paper and printable sizes in dots at 300 dots per inch.
// The entry names are the build's (module/media_names.h); entry n of a name list is entry n of the
// geometry list, which may hold entries that no name selects.
#pragma once

#include <windows.h>

#include "module/media_names.h"

struct Media_Size {
    LONG paper_code;
    LONG width;
    LONG length;
};

enum Paper_Size {
    A4,
    A3,
    A2,
    A1,
    A0,
    ANSI_B,
    ANSI_C,
    ANSI_D,
    ANSI_E,
    ARCH_A,
    ARCH_B,
    ARCH_C,
    ARCH_D,
    ARCH_E1,
    ARCH_E,
    Paper_Size_Count
};

extern const Media_Size Media_Size_Table[Paper_Size_Count];

enum Paper_Source { Roll = 0, Economy_Roll = 1, Sheet_Tray = 2, Manual_Feed = 3 };

struct Media_Entry {
    LONG paper_code;
    LONG paper_width;
    LONG paper_length;
    LONG printable_width;
    LONG printable_length;
    // "UserDefined": the geometry is computed from the configured printable area.
    bool user_defined;
};

struct Media_Entry_List {
    const Media_Entry* entries;
    int count;
};

// The lists of the device identifier's group and the source; null for other identifiers and
// sources.
const Media_Entry_List* media_entries(LONG device_id, LONG paper_source);
const Media_Name_List* media_names(LONG device_id, LONG paper_source);
