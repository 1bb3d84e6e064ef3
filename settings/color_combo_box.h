// A colour list of the substitution group: a drop-down list drawn by its owner, each entry a
// colour name with a swatch of its colour. Print lists end with "Autres couleurs", which shows
// the list's custom colour.
#pragma once

#include <afxwin.h>

class CColorComboBox : public CComboBox {
public:
    // Entries 0 to 7 (strings 3 to 10) with their values, selected by the current value (none
    // when it is not a standard colour).
    void fill_source_list(LONG current_value);
    // The same and "Autres couleurs" (string 11) as entry 8 carrying the current value, which
    // it selects when the value is not a standard colour.
    void fill_print_list(LONG current_value);
    // Selects the standard entry of the value; any other value changes nothing.
    void select_by_value(LONG value);

    void DrawItem(LPDRAWITEMSTRUCT draw) override;

    // 0x00BBGGRR; -1 until a colour is picked.
    LONG m_custom_color = -1;

private:
    void fill(LONG current_value, bool with_other_colors);
    DWORD swatch_color(const WCHAR* text) const;
};

// Entry 8 of a print list.
constexpr int Other_Colors_Item = 8;
