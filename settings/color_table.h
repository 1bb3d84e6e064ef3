// The colours of the substitution lists and of the maker's colour picker, as 0x00BBGGRR values.
#pragma once

#include <windows.h>

// The value each of the eight standard entries carries: the entry labelled white carries 0 and
// the one labelled black 0xFFFFFF, as stored configurations hold them.
constexpr int Standard_Color_Count = 8;
extern const LONG Standard_Item_Values[Standard_Color_Count];

// The picker's 256 colours, indexed by the colour index it returns; entries 0 to 7 are white,
// red, yellow, green, cyan, blue, magenta and black, and every entry is distinct.
constexpr int Picker_Color_Count = 256;
extern const DWORD Picker_Color_Table[Picker_Color_Count];

// The standard entry (0 to 7) that carries the value, or -1.
int standard_item_of(LONG value);
// The picker index to start from: the standard colours by their entry, 0 for 0, else the first
// index from 1 whose colour is the value, else 0.
int picker_index_of(LONG value);
