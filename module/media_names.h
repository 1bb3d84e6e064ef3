// The media size names the driver recognises, by device group and paper source. They are the
// names of the build's own capability data, so each language carries its own; a configured size
// name is matched against them by its beginning.
#pragma once

#include <windows.h>

#include <cstddef>

struct Media_Name_List {
    const WCHAR* const* names;
    int count;
};

template <std::size_t N> constexpr Media_Name_List media_name_list(const WCHAR* const (&names)[N]) {
    return {names, static_cast<int>(N)};
}

constexpr int Media_Device_Groups = 2;
constexpr int Media_Paper_Sources = 4;

// Group A (device identifiers 0 and 1) and B (2); sources roll, economy roll, sheet tray, manual
// feed.
struct Media_Name_Lists {
    Media_Name_List lists[Media_Device_Groups][Media_Paper_Sources];
};

// The list of every group holds this name where a user-defined size can be chosen.
inline constexpr WCHAR User_Defined_Size_Name[] = u"UserDefined";

extern const Media_Name_Lists Media_Size_Names;
