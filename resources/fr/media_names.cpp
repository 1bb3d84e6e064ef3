/*
 * Lists the French names of the paper sizes, by group and by the way the paper is fed. The arrays
 * are private to the file and go out through Media_Size_Names, which has a row for each group and
 * the four feeds in the same order in both rows. The Korean lists have the same sizes at the same
 * positions, so an entry added, dropped or moved here would set the two languages apart.
 */
#include "module/media_names.h"

namespace {

// Portrait comes before landscape. A1, ANSI_D and ARCH_D, the largest of their series in this
// group, have portrait alone. The last entry is not spelled out here and must be a constant
// expression for the constexpr array to take it.
constexpr const WCHAR* Group_A_Roll[] = {
    u"A4_Portrait_Papier_roul.",     u"A4_Paysage_Papier_roul.",
    u"A3_Portrait_Papier_roul.",     u"A3_Paysage_Papier_roul.",
    u"A2_Portrait_Papier_roul.",     u"A2_Paysage_Papier_roul.",
    u"A1_Portrait_Papier_roul.",     u"ANSI_B_Portrait_Papier_roul.",
    u"ANSI_B_Paysage_Papier_roul.",  u"ANSI_C_Portrait_Papier_roul.",
    u"ANSI_C_Paysage_Papier_roul.",  u"ANSI_D_Portrait_Papier_roul.",
    u"ARCH_A_Portrait_Papier_roul.", u"ARCH_A_Paysage_Papier_roul.",
    u"ARCH_B_Portrait_Papier_roul.", u"ARCH_B_Paysage_Papier_roul.",
    u"ARCH_C_Portrait_Papier_roul.", u"ARCH_C_Paysage_Papier_roul.",
    u"ARCH_D_Portrait_Papier_roul.", User_Defined_Size_Name,
};

// A size has one entry here, without orientation, and there is no user-defined one: 11 names
// against the roll's 20.
constexpr const WCHAR* Group_A_Economy_Roll[] = {
    u"A4_Eco._papier_roul.",     u"A3_Eco._papier_roul.",     u"A2_Eco._papier_roul.",
    u"A1_Eco._papier_roul.",     u"ANSI_B_Eco._papier_roul.", u"ANSI_C_Eco._papier_roul.",
    u"ANSI_D_Eco._papier_roul.", u"ARCH_A_Eco._papier_roul.", u"ARCH_B_Eco._papier_roul.",
    u"ARCH_C_Eco._papier_roul.", u"ARCH_D_Eco._papier_roul.",
};

// The one feed where group A has a size that group B lacks, ARCH_A.
constexpr const WCHAR* Group_A_Sheet_Tray[] = {
    u"A4_Bac_feuille_à_feuille",
    u"A3_Bac_feuille_à_feuille",
    u"ANSI_B_Bac_feuille_à_feuille",
    u"ARCH_A_Bac_feuille_à_feuille",
};

// The 11 economy sizes in the same order, then the user-defined one, 12 in all.
constexpr const WCHAR* Group_A_Manual_Feed[] = {
    u"A4_Alim_manuelle",     u"A3_Alim_manuelle",     u"A2_Alim_manuelle",
    u"A1_Alim_manuelle",     u"ANSI_B_Alim_manuelle", u"ANSI_C_Alim_manuelle",
    u"ANSI_D_Alim_manuelle", u"ARCH_A_Alim_manuelle", u"ARCH_B_Alim_manuelle",
    u"ARCH_C_Alim_manuelle", u"ARCH_D_Alim_manuelle", User_Defined_Size_Name,
};

// Goes a step beyond group A: A1, ANSI_D and ARCH_D gain landscape, while A0, ANSI_E, ARCH_E1 and
// ARCH_E come in portrait alone. That makes 27 entries with the user-defined one.
constexpr const WCHAR* Group_B_Roll[] = {
    u"A4_Portrait_Papier_roul.",      u"A4_Paysage_Papier_roul.",
    u"A3_Portrait_Papier_roul.",      u"A3_Paysage_Papier_roul.",
    u"A2_Portrait_Papier_roul.",      u"A2_Paysage_Papier_roul.",
    u"A1_Portrait_Papier_roul.",      u"A1_Paysage_Papier_roul.",
    u"A0_Portrait_Papier_roul.",      u"ANSI_B_Portrait_Papier_roul.",
    u"ANSI_B_Paysage_Papier_roul.",   u"ANSI_C_Portrait_Papier_roul.",
    u"ANSI_C_Paysage_Papier_roul.",   u"ANSI_D_Portrait_Papier_roul.",
    u"ANSI_D_Paysage_Papier_roul.",   u"ANSI_E_Portrait_Papier_roul.",
    u"ARCH_A_Portrait_Papier_roul.",  u"ARCH_A_Paysage_Papier_roul.",
    u"ARCH_B_Portrait_Papier_roul.",  u"ARCH_B_Paysage_Papier_roul.",
    u"ARCH_C_Portrait_Papier_roul.",  u"ARCH_C_Paysage_Papier_roul.",
    u"ARCH_D_Portrait_Papier_roul.",  u"ARCH_D_Paysage_Papier_roul.",
    u"ARCH_E1_Portrait_Papier_roul.", u"ARCH_E_Portrait_Papier_roul.",
    User_Defined_Size_Name,
};

// Group A's 11 sizes with A0, ANSI_E, ARCH_E1 and ARCH_E added, 15 in all.
constexpr const WCHAR* Group_B_Economy_Roll[] = {
    u"A4_Eco._papier_roul.",     u"A3_Eco._papier_roul.",      u"A2_Eco._papier_roul.",
    u"A1_Eco._papier_roul.",     u"A0_Eco._papier_roul.",      u"ANSI_B_Eco._papier_roul.",
    u"ANSI_C_Eco._papier_roul.", u"ANSI_D_Eco._papier_roul.",  u"ANSI_E_Eco._papier_roul.",
    u"ARCH_A_Eco._papier_roul.", u"ARCH_B_Eco._papier_roul.",  u"ARCH_C_Eco._papier_roul.",
    u"ARCH_D_Eco._papier_roul.", u"ARCH_E1_Eco._papier_roul.", u"ARCH_E_Eco._papier_roul.",
};

constexpr const WCHAR* Group_B_Sheet_Tray[] = {
    u"A4_Bac_feuille_à_feuille",
    u"A3_Bac_feuille_à_feuille",
    u"ANSI_B_Bac_feuille_à_feuille",
};

// The 15 economy sizes in the same order, then the user-defined one.
constexpr const WCHAR* Group_B_Manual_Feed[] = {
    u"A4_Alim_manuelle",     u"A3_Alim_manuelle",      u"A2_Alim_manuelle",
    u"A1_Alim_manuelle",     u"A0_Alim_manuelle",      u"ANSI_B_Alim_manuelle",
    u"ANSI_C_Alim_manuelle", u"ANSI_D_Alim_manuelle",  u"ANSI_E_Alim_manuelle",
    u"ARCH_A_Alim_manuelle", u"ARCH_B_Alim_manuelle",  u"ARCH_C_Alim_manuelle",
    u"ARCH_D_Alim_manuelle", u"ARCH_E1_Alim_manuelle", u"ARCH_E_Alim_manuelle",
    User_Defined_Size_Name,
};

} // namespace

// Position alone tells the lists apart: roll, economy roll, sheet tray, manual feed.
const Media_Name_Lists Media_Size_Names = {{
    {media_name_list(Group_A_Roll), media_name_list(Group_A_Economy_Roll),
     media_name_list(Group_A_Sheet_Tray), media_name_list(Group_A_Manual_Feed)},
    {media_name_list(Group_B_Roll), media_name_list(Group_B_Economy_Roll),
     media_name_list(Group_B_Sheet_Tray), media_name_list(Group_B_Manual_Feed)},
}};
