/*
 * Lists the Korean names of the paper sizes and gathers them in Media_Size_Names, by group and
 * then by feed. Each array matches its French counterpart entry for entry, in sizes, orientations
 * and order, so a change to one language calls for the same change in the other.
 */
#include "module/media_names.h"

namespace {

// The word in brackets is the orientation, portrait first. The group's largest sizes, A1, ANSI_D
// and ARCH_D, have no landscape entry, which leaves 19 names and the user-defined one.
constexpr const WCHAR* Group_A_Roll[] = {
    u"A4_롤_용지(세로)",     u"A4_롤_용지(가로)",     u"A3_롤_용지(세로)",
    u"A3_롤_용지(가로)",     u"A2_롤_용지(세로)",     u"A2_롤_용지(가로)",
    u"A1_롤_용지(세로)",     u"ANSI_B_롤_용지(세로)", u"ANSI_B_롤_용지(가로)",
    u"ANSI_C_롤_용지(세로)", u"ANSI_C_롤_용지(가로)", u"ANSI_D_롤_용지(세로)",
    u"ARCH_A_롤_용지(세로)", u"ARCH_A_롤_용지(가로)", u"ARCH_B_롤_용지(세로)",
    u"ARCH_B_롤_용지(가로)", u"ARCH_C_롤_용지(세로)", u"ARCH_C_롤_용지(가로)",
    u"ARCH_D_롤_용지(세로)", User_Defined_Size_Name,
};

// No orientation and no user-defined size, so positions here do not match those of the roll list:
// A3 is at 1 here and at 2 there.
constexpr const WCHAR* Group_A_Economy_Roll[] = {
    u"A4_롤_용지_절약_",     u"A3_롤_용지_절약_",     u"A2_롤_용지_절약_",
    u"A1_롤_용지_절약_",     u"ANSI_B_롤_용지_절약_", u"ANSI_C_롤_용지_절약_",
    u"ANSI_D_롤_용지_절약_", u"ARCH_A_롤_용지_절약_", u"ARCH_B_롤_용지_절약_",
    u"ARCH_C_롤_용지_절약_", u"ARCH_D_롤_용지_절약_",
};

constexpr const WCHAR* Group_A_Sheet_Tray[] = {
    u"A4_낱장_급지함",
    u"A3_낱장_급지함",
    u"ANSI_B_낱장_급지함",
    u"ARCH_A_낱장_급지함",
};

// Follows the economy list position for position, with the user-defined size added at 11.
constexpr const WCHAR* Group_A_Manual_Feed[] = {
    u"A4_수동_급지",     u"A3_수동_급지",     u"A2_수동_급지",     u"A1_수동_급지",
    u"ANSI_B_수동_급지", u"ANSI_C_수동_급지", u"ANSI_D_수동_급지", u"ARCH_A_수동_급지",
    u"ARCH_B_수동_급지", u"ARCH_C_수동_급지", u"ARCH_D_수동_급지", User_Defined_Size_Name,
};

// Here the sizes without landscape are A0, ANSI_E, ARCH_E1 and ARCH_E.
constexpr const WCHAR* Group_B_Roll[] = {
    u"A4_롤_용지(세로)",      u"A4_롤_용지(가로)",     u"A3_롤_용지(세로)",
    u"A3_롤_용지(가로)",      u"A2_롤_용지(세로)",     u"A2_롤_용지(가로)",
    u"A1_롤_용지(세로)",      u"A1_롤_용지(가로)",     u"A0_롤_용지(세로)",
    u"ANSI_B_롤_용지(세로)",  u"ANSI_B_롤_용지(가로)", u"ANSI_C_롤_용지(세로)",
    u"ANSI_C_롤_용지(가로)",  u"ANSI_D_롤_용지(세로)", u"ANSI_D_롤_용지(가로)",
    u"ANSI_E_롤_용지(세로)",  u"ARCH_A_롤_용지(세로)", u"ARCH_A_롤_용지(가로)",
    u"ARCH_B_롤_용지(세로)",  u"ARCH_B_롤_용지(가로)", u"ARCH_C_롤_용지(세로)",
    u"ARCH_C_롤_용지(가로)",  u"ARCH_D_롤_용지(세로)", u"ARCH_D_롤_용지(가로)",
    u"ARCH_E1_롤_용지(세로)", u"ARCH_E_롤_용지(세로)", User_Defined_Size_Name,
};

// ARCH_E1 stands before ARCH_E, as in the group's roll and manual feed lists.
constexpr const WCHAR* Group_B_Economy_Roll[] = {
    u"A4_롤_용지_절약_",     u"A3_롤_용지_절약_",      u"A2_롤_용지_절약_",
    u"A1_롤_용지_절약_",     u"A0_롤_용지_절약_",      u"ANSI_B_롤_용지_절약_",
    u"ANSI_C_롤_용지_절약_", u"ANSI_D_롤_용지_절약_",  u"ANSI_E_롤_용지_절약_",
    u"ARCH_A_롤_용지_절약_", u"ARCH_B_롤_용지_절약_",  u"ARCH_C_롤_용지_절약_",
    u"ARCH_D_롤_용지_절약_", u"ARCH_E1_롤_용지_절약_", u"ARCH_E_롤_용지_절약_",
};

// Three sizes; ARCH_A is in group A's tray alone.
constexpr const WCHAR* Group_B_Sheet_Tray[] = {
    u"A4_낱장_급지함",
    u"A3_낱장_급지함",
    u"ANSI_B_낱장_급지함",
};

// The 15 economy sizes at the same positions, then the user-defined one at 15.
constexpr const WCHAR* Group_B_Manual_Feed[] = {
    u"A4_수동_급지",     u"A3_수동_급지",      u"A2_수동_급지",     u"A1_수동_급지",
    u"A0_수동_급지",     u"ANSI_B_수동_급지",  u"ANSI_C_수동_급지", u"ANSI_D_수동_급지",
    u"ANSI_E_수동_급지", u"ARCH_A_수동_급지",  u"ARCH_B_수동_급지", u"ARCH_C_수동_급지",
    u"ARCH_D_수동_급지", u"ARCH_E1_수동_급지", u"ARCH_E_수동_급지", User_Defined_Size_Name,
};

} // namespace

// The outer index is the group, the inner one the feed.
const Media_Name_Lists Media_Size_Names = {{
    {media_name_list(Group_A_Roll), media_name_list(Group_A_Economy_Roll),
     media_name_list(Group_A_Sheet_Tray), media_name_list(Group_A_Manual_Feed)},
    {media_name_list(Group_B_Roll), media_name_list(Group_B_Economy_Roll),
     media_name_list(Group_B_Sheet_Tray), media_name_list(Group_B_Manual_Feed)},
}};
