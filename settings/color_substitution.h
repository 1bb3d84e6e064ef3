// The colour substitution group of the custom properties dialog: conversion on or off, convert
// all to black, and three rules each mapping a source colour to a print colour.
#pragma once

#include "color_combo_box.h"
#include "custom_settings.h"

#include <afxwin.h>

class Color_Substitution {
public:
    static constexpr int List_Count = 6;
    // The lists in the order of their items: sources 1004, 1006, 1007, then prints 1008,
    // 1009, 1010.
    static const int List_Ids[List_Count];

    // Binds the lists and moves the five check boxes.
    void exchange(CDataExchange* dx);
    // Fills the lists whose items exist and sets every control's starting state.
    void open(CWnd& dialog, const Custom_Settings& settings);
    void change_color_clicked(CWnd& dialog);
    void draw_to_black_clicked(CWnd& dialog);
    void convert_clicked(CWnd& dialog, int rule);
    // A new entry of list n; "Autres couleurs" asks the colour picker.
    void list_changed(CWnd& dialog, int list);
    // The check boxes and the value of each list's selected entry (-1 for none).
    void store(Custom_Settings& settings);

private:
    // The rule's two lists follow its flag while conversion is on and not all to black.
    void enable_rules(CWnd& dialog, bool enabled);
    void enable_lists_of_rule(CWnd& dialog, int rule, bool enabled);

    CColorComboBox m_lists[List_Count];
    LONG m_current_value[List_Count] = {};
    bool m_has_item[List_Count] = {};
    int m_change_color = BST_UNCHECKED;
    int m_draw_to_black = BST_UNCHECKED;
    int m_convert[3] = {};
};
