/*
 * Runs the controls that map three source colours to three print colours. open fills lists and
 * check states from the settings, the click handlers copy a box's state into its member and enable
 * or disable what depends on it, list_changed follows a new selection, and store writes the
 * outcome back. Controls, items and values are matched by index: rule r owns source list r and
 * print list r + 3. exchange must have bound the lists before the other methods use them.
 */
#include "color_substitution.h"

#include "color_picker.h"
#include "custom_dialog_ids.h"

const int Color_Substitution::List_Ids[List_Count] = {
    IDC_COMPARE_COLOR1, IDC_COMPARE_COLOR2, IDC_COMPARE_COLOR3,
    IDC_SWAP_COLOR1,    IDC_SWAP_COLOR2,    IDC_SWAP_COLOR3,
};

namespace {

constexpr int Convert_Ids[3] = {IDC_CONVERT_COLOR1, IDC_CONVERT_COLOR2, IDC_CONVERT_COLOR3};
constexpr int First_Print_List = 3;

void enable(CWnd& dialog, int id, bool enabled) {
    dialog.GetDlgItem(id)->EnableWindow(enabled);
}

int check_of(bool value) {
    return value ? BST_CHECKED : BST_UNCHECKED;
}

} // namespace

void Color_Substitution::exchange(CDataExchange* dx) {
    for (int n = 0; n < List_Count; ++n)
        DDX_Control(dx, List_Ids[n], m_lists[n]);
    DDX_Check(dx, IDC_CHANGE_COLOR, m_change_color);
    DDX_Check(dx, IDC_DRAW_TO_BLACK, m_draw_to_black);
    for (int rule = 0; rule < 3; ++rule)
        DDX_Check(dx, Convert_Ids[rule], m_convert[rule]);
}

void Color_Substitution::open(CWnd& dialog, const Custom_Settings& settings) {
    // Both arrays must keep the order of List_Ids, since one index n picks the control, its item
    // and its value.
    const Custom_Item_Handle* items[List_Count] = {
        &settings.items.compare_color[0], &settings.items.compare_color[1],
        &settings.items.compare_color[2], &settings.items.swap_color[0],
        &settings.items.swap_color[1],    &settings.items.swap_color[2],
    };
    const LONG values[List_Count] = {
        settings.compare_color[0], settings.compare_color[1], settings.compare_color[2],
        settings.swap_color[0],    settings.swap_color[1],    settings.swap_color[2],
    };
    for (int n = 0; n < List_Count; ++n) {
        CColorComboBox& list = m_lists[n];
        list.m_custom_color = -1;
        list.EnableWindow(FALSE);
        m_has_item[n] = static_cast<bool>(*items[n]);
        if (!m_has_item[n])
            continue;
        list.EnableWindow(TRUE);
        m_current_value[n] = values[n];
        if (n < First_Print_List) {
            list.fill_source_list(values[n]);
        } else {
            // A colour picked in an earlier run comes back on "Autres couleurs" with its swatch.
            list.m_custom_color = values[n];
            list.fill_print_list(values[n]);
        }
    }
    // The boxes show these values only after the dialog's next UpdateData(FALSE). m_convert must
    // be set before enable_rules, which reads it to decide on each rule's lists.
    m_change_color = check_of(settings.change_color);
    m_draw_to_black = check_of(settings.draw_to_black);
    for (int rule = 0; rule < 3; ++rule)
        m_convert[rule] = check_of(settings.convert_color[rule]);

    enable(dialog, IDC_DRAW_TO_BLACK, settings.change_color);
    enable_rules(dialog, settings.change_color && !settings.draw_to_black);
}

void Color_Substitution::enable_lists_of_rule(CWnd& dialog, int rule, bool enabled) {
    enable(dialog, List_Ids[rule], enabled);
    enable(dialog, List_Ids[First_Print_List + rule], enabled);
}

// With `enabled` true and only m_convert[1] checked, all three convert boxes are enabled, but of
// the lists only 1 and 4.
void Color_Substitution::enable_rules(CWnd& dialog, bool enabled) {
    for (int rule = 0; rule < 3; ++rule) {
        enable(dialog, Convert_Ids[rule], enabled);
        enable_lists_of_rule(dialog, rule, enabled && m_convert[rule] == BST_CHECKED);
    }
}

void Color_Substitution::change_color_clicked(CWnd& dialog) {
    m_change_color = static_cast<int>(dialog.IsDlgButtonChecked(IDC_CHANGE_COLOR));
    const bool on = m_change_color == BST_CHECKED;
    enable(dialog, IDC_DRAW_TO_BLACK, on);
    enable_rules(dialog, on && m_draw_to_black != BST_CHECKED);
}

void Color_Substitution::draw_to_black_clicked(CWnd& dialog) {
    m_draw_to_black = static_cast<int>(dialog.IsDlgButtonChecked(IDC_DRAW_TO_BLACK));
    // Whether conversion is on need not be asked: this box is enabled only while it is.
    enable_rules(dialog, m_draw_to_black != BST_CHECKED);
}

void Color_Substitution::convert_clicked(CWnd& dialog, int rule) {
    m_convert[rule] = static_cast<int>(dialog.IsDlgButtonChecked(Convert_Ids[rule]));
    // The box can be clicked only while enable_rules has it enabled, so its own state is enough to
    // decide on the rule's lists.
    enable_lists_of_rule(dialog, rule, m_convert[rule] == BST_CHECKED);
}

void Color_Substitution::list_changed(CWnd& dialog, int n) {
    CColorComboBox& list = m_lists[n];
    const int selected = list.GetCurSel();
    if (!m_has_item[n] || selected < 0)
        return;
    // For "Autres couleurs" this is the colour the picker starts from, and it stays the value when
    // no other colour is picked.
    LONG value = static_cast<LONG>(list.GetItemData(selected));
    if (n >= First_Print_List && selected == Other_Colors_Item && pick_color(dialog, value))
        list.m_custom_color = value;
    // Entry 8 also takes the value of a chosen standard entry, so the picker next starts from that
    // one. Source lists have no entry 8, and there the call has no effect.
    list.SetItemData(Other_Colors_Item, static_cast<DWORD_PTR>(value));
    // A picked colour that a standard entry carries moves the selection from entry 8 to that
    // entry; any other colour leaves entry 8 selected.
    list.select_by_value(value);
    m_current_value[n] = value;
}

void Color_Substitution::store(Custom_Settings& settings) {
    LONG* fields[List_Count] = {
        &settings.compare_color[0], &settings.compare_color[1], &settings.compare_color[2],
        &settings.swap_color[0],    &settings.swap_color[1],    &settings.swap_color[2],
    };
    for (int n = 0; n < List_Count; ++n) {
        m_lists[n].m_custom_color = m_current_value[n];
        // A list with nothing selected, such as one that was never filled, stores -1.
        const int selected = m_lists[n].GetCurSel();
        *fields[n] = selected >= 0 ? static_cast<LONG>(m_lists[n].GetItemData(selected)) : -1;
    }
    settings.change_color = m_change_color == BST_CHECKED;
    settings.draw_to_black = m_draw_to_black == BST_CHECKED;
    for (int rule = 0; rule < 3; ++rule)
        settings.convert_color[rule] = m_convert[rule] == BST_CHECKED;
}
