/*
 * Builds the size lists at compile time and finds the one for a device and paper source. Each list
 * entry is derived from one base table of paper sizes by a helper for upright, turned or economy
 * roll paper. A lookup turns the device identifier into a group, checks the source and returns a
 * pointer to static data, which callers must not free. The position of an entry is its identity:
 * the selected size is kept as an index, found in the name list and used in the geometry list.
 */
#include "media_tables.h"

#include <cstddef>

#include "module/media_names.h"

namespace {

// The printer's margin: 35 dots on each side at 300 dots per inch.
constexpr LONG Margins = 70;
// Turned and user-defined sizes have no paper code of their own.
constexpr LONG Free_Paper_Code = 256;

// A4 is 2480 x 3508 dots, which leaves 2410 x 3438 printable.
constexpr Media_Entry portrait(Paper_Size size) {
    const Media_Size& s = Media_Size_Table[size];
    return {s.paper_code, s.width, s.length, s.width - Margins, s.length - Margins, false};
}

// Width and length change places, so A4 becomes 3508 x 2480 with 3438 x 2410 printable.
constexpr Media_Entry landscape(Paper_Size size) {
    const Media_Size& s = Media_Size_Table[size];
    return {Free_Paper_Code, s.length, s.width, s.length - Margins, s.width - Margins, false};
}

// The economy roll has no margin along the length.
constexpr Media_Entry economy(Paper_Size size) {
    const Media_Size& s = Media_Size_Table[size];
    return {s.paper_code, s.width, s.length, s.width - Margins, s.length, false};
}

// The zero sizes are placeholders: fill_paper_geometry sees the flag and computes the sizes
// instead of scaling these.
constexpr Media_Entry User_Defined{Free_Paper_Code, 0, 0, 0, 0, true};

} // namespace

// Indexed by Paper_Size, so the rows must keep the order of that enumeration. The table has to
// stand above the lists, whose constant expressions read it through the helpers.
constexpr Media_Size Media_Size_Table[Paper_Size_Count] = {
    {9, 2480, 3508},       // A4
    {8, 3508, 4961},       // A3
    {0x101, 4961, 7016},   // A2
    {0x25E, 7016, 9933},   // A1
    {0x25D, 9933, 14043},  // A0
    {0x106, 3300, 5100},   // ANSI_B
    {0x105, 5100, 6600},   // ANSI_C
    {0x263, 6600, 10200},  // ANSI_D
    {0x262, 10200, 13200}, // ANSI_E
    {0x270, 2700, 3600},   // ARCH_A
    {0x271, 3600, 5400},   // ARCH_B
    {0x272, 5400, 7200},   // ARCH_C
    {0x273, 7200, 10800},  // ARCH_D
    {0x294, 9000, 12600},  // ARCH_E1
    {0x274, 10800, 14400}, // ARCH_E
};

namespace {

// Inserting or moving an entry shifts the indexes after it, so the matching name list must change
// with it. No paper here is wider than 7200 dots, or 24 inches; A1, ANSI_D and ARCH_D therefore
// appear upright only.
constexpr Media_Entry Group_A_Roll[] = {
    portrait(A4),      landscape(A4),    portrait(A3),      landscape(A3),     portrait(A2),
    landscape(A2),     portrait(A1),     portrait(ANSI_B),  landscape(ANSI_B), portrait(ANSI_C),
    landscape(ANSI_C), portrait(ANSI_D), portrait(ARCH_A),  landscape(ARCH_A), portrait(ARCH_B),
    landscape(ARCH_B), portrait(ARCH_C), landscape(ARCH_C), portrait(ARCH_D),  User_Defined,
};

// Economy rolls offer no turned sizes, so an index from the plain roll list means another size
// here.
constexpr Media_Entry Group_A_Economy_Roll[] = {
    economy(A4),     economy(A3),     economy(A2),     economy(A1),
    economy(ANSI_B), economy(ANSI_C), economy(ANSI_D), economy(ARCH_A),
    economy(ARCH_B), economy(ARCH_C), economy(ARCH_D), User_Defined,
};

constexpr Media_Entry Group_A_Sheet_Tray[] = {
    portrait(A4), portrait(A3), portrait(ANSI_B), portrait(ARCH_A), User_Defined,
};

constexpr Media_Entry Group_A_Manual_Feed[] = {
    portrait(A4),     portrait(A3),     portrait(A2),     portrait(A1),
    portrait(ANSI_B), portrait(ANSI_C), portrait(ANSI_D), portrait(ARCH_A),
    portrait(ARCH_B), portrait(ARCH_C), portrait(ARCH_D), User_Defined,
};

// This group reaches 10800 dots, or 36 inches, which admits A0, the E sizes and the turned A1,
// ANSI_D and ARCH_D.
constexpr Media_Entry Group_B_Roll[] = {
    portrait(A4),      landscape(A4),     portrait(A3),      landscape(A3),     portrait(A2),
    landscape(A2),     portrait(A1),      landscape(A1),     portrait(A0),      portrait(ANSI_B),
    landscape(ANSI_B), portrait(ANSI_C),  landscape(ANSI_C), portrait(ANSI_D),  landscape(ANSI_D),
    portrait(ANSI_E),  portrait(ARCH_A),  landscape(ARCH_A), portrait(ARCH_B),  landscape(ARCH_B),
    portrait(ARCH_C),  landscape(ARCH_C), portrait(ARCH_D),  landscape(ARCH_D), portrait(ARCH_E1),
    portrait(ARCH_E),  User_Defined,
};

constexpr Media_Entry Group_B_Economy_Roll[] = {
    economy(A4),     economy(A3),      economy(A2),     economy(A1),
    economy(A0),     economy(ANSI_B),  economy(ANSI_C), economy(ANSI_D),
    economy(ANSI_E), economy(ARCH_A),  economy(ARCH_B), economy(ARCH_C),
    economy(ARCH_D), economy(ARCH_E1), economy(ARCH_E), User_Defined,
};

// The one list without a user-defined entry: its indexes end at 3, and fill_paper_geometry writes
// nothing for a higher one.
constexpr Media_Entry Group_B_Sheet_Tray[] = {
    portrait(A4),
    portrait(A3),
    portrait(ANSI_B),
    portrait(ARCH_A),
};

constexpr Media_Entry Group_B_Manual_Feed[] = {
    portrait(A4),     portrait(A3),      portrait(A2),     portrait(A1),
    portrait(A0),     portrait(ANSI_B),  portrait(ANSI_C), portrait(ANSI_D),
    portrait(ANSI_E), portrait(ARCH_A),  portrait(ARCH_B), portrait(ARCH_C),
    portrait(ARCH_D), portrait(ARCH_E1), portrait(ARCH_E), User_Defined,
};

// The count comes from the array bound, so it follows the list when entries are added.
template <std::size_t N> constexpr Media_Entry_List list(const Media_Entry (&entries)[N]) {
    return {entries, static_cast<int>(N)};
}

// Rows follow the result of device_group and columns the values of Paper_Source; changing either
// order selects the wrong list.
constexpr Media_Entry_List Media_Entry_Lists[Media_Device_Groups][Media_Paper_Sources] = {
    {list(Group_A_Roll), list(Group_A_Economy_Roll), list(Group_A_Sheet_Tray),
     list(Group_A_Manual_Feed)},
    {list(Group_B_Roll), list(Group_B_Economy_Roll), list(Group_B_Sheet_Tray),
     list(Group_B_Manual_Feed)},
};

// Identifiers 0 and 1 are group A, 2 is group B; -1 for any other.
int device_group(LONG device_id) {
    if (device_id == 0 || device_id == 1)
        return 0;
    return device_id == 2 ? 1 : -1;
}

bool known_source(LONG paper_source) {
    return paper_source >= 0 && paper_source < Media_Paper_Sources;
}

} // namespace

const Media_Entry_List* media_entries(LONG device_id, LONG paper_source) {
    const int group = device_group(device_id);
    // Both checks come before the indexing, which has no bounds of its own. Device 2 with source 1
    // gives the economy roll list of group B.
    if (group < 0 || !known_source(paper_source))
        return nullptr;
    return &Media_Entry_Lists[group][paper_source];
}

const Media_Name_List* media_names(LONG device_id, LONG paper_source) {
    const int group = device_group(device_id);
    // The same checks as in media_entries, so both functions return null for the same arguments.
    if (group < 0 || !known_source(paper_source))
        return nullptr;
    return &Media_Size_Names.lists[group][paper_source];
}
