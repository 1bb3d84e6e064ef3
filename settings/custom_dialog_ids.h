// The custom properties dialog's template, its controls and the module's own strings it shows
// (resources/<language>/dialogs.rc).
#pragma once

constexpr unsigned IDD_CUSTOM_SETTINGS = 101;

constexpr int IDC_CHANGE_COLOR = 1001;
constexpr int IDC_MEDIA = 1002;
constexpr int IDC_HELP_BUTTON = 1003;
constexpr int IDC_COMPARE_COLOR1 = 1004;
constexpr int IDC_DRAW_TO_BLACK = 1005;
constexpr int IDC_COMPARE_COLOR2 = 1006;
constexpr int IDC_COMPARE_COLOR3 = 1007;
constexpr int IDC_SWAP_COLOR1 = 1008;
constexpr int IDC_SWAP_COLOR2 = 1009;
constexpr int IDC_SWAP_COLOR3 = 1010;
constexpr int IDC_COLOR_CORRECT = 1011;
constexpr int IDC_GAMMA = 1012;
constexpr int IDC_CONVERT_COLOR1 = 1021;
constexpr int IDC_CONVERT_COLOR2 = 1022;
constexpr int IDC_CONVERT_COLOR3 = 1023;
constexpr int IDC_BOTHWAY = 1028;
constexpr int IDC_PRINT_MODE = 1031;
constexpr int IDC_PAPER_CONFIGURATION = 1032;
constexpr int IDC_IMPORT = 1033;
constexpr int IDC_EXPORT = 1034;

// Strings 3 to 11: the colour lists' entries, "Blanc" to "Noir" and "Autres couleurs".
constexpr unsigned IDS_FIRST_COLOR = 3;
constexpr unsigned IDS_OTHER_COLORS = 11;
// The colour media list (the monochrome list is its first eight entries), the colour-correction
// lists and the print-mode labels.
constexpr unsigned IDS_FIRST_MEDIA = 300;
constexpr unsigned IDS_FIRST_CORRECTION_COLOR = 320;
constexpr unsigned IDS_FIRST_CORRECTION_MONO = 322;
constexpr unsigned IDS_PRINT_MODE_SPEED = 330;
constexpr unsigned IDS_PRINT_MODE_QUALITY = 331;
