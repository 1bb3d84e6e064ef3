/*
 * Fills a combo box with named colours and draws each entry as a swatch and its name. The standard
 * colours come first, in table order, so a colour's number is also its position in the list; an
 * entry for other colours may follow. The entry's colour value travels as item data, while the
 * drawing goes by the entry's text.
 */
#include "color_combo_box.h"

#include "color_table.h"
#include "custom_dialog_ids.h"
#include "dialog_state.h"
#include "module_strings.h"

#include <algorithm>
#include <string>

void CColorComboBox::fill(LONG current_value, bool with_other_colors) {
    ResetContent();
    for (int k = 0; k < Standard_Color_Count; ++k) {
        const int index = AddString(load_module_string(IDS_FIRST_COLOR + k).c_str());
        SetItemData(index, static_cast<DWORD_PTR>(Standard_Item_Values[k]));
    }
    if (with_other_colors) {
        const int index = AddString(load_module_string(IDS_OTHER_COLORS).c_str());
        // This entry carries the current value even when that is a standard colour.
        SetItemData(index, static_cast<DWORD_PTR>(current_value));
    }
    // A negative result means no standard colour has the value. Without the extra entry nothing is
    // then selected.
    const int standard = standard_item_of(current_value);
    if (standard >= 0)
        SetCurSel(standard);
    else if (with_other_colors)
        SetCurSel(Other_Colors_Item);
}

void CColorComboBox::fill_source_list(LONG current_value) {
    fill(current_value, false);
}

void CColorComboBox::fill_print_list(LONG current_value) {
    fill(current_value, true);
}

void CColorComboBox::select_by_value(LONG value) {
    // A value that is not standard leaves the selection as it was.
    const int standard = standard_item_of(value);
    if (standard >= 0)
        SetCurSel(standard);
}

// The swatch follows the entry's name, not its value: "Blanc" is drawn white although it
// carries 0.
DWORD CColorComboBox::swatch_color(const WCHAR* text) const {
    for (int k = 0; k < Standard_Color_Count; ++k) {
        if (load_module_string(IDS_FIRST_COLOR + k) == text)
            return Picker_Color_Table[k];
    }
    // Text that matches no standard name, such as the other colours entry, gets the custom colour.
    return static_cast<DWORD>(m_custom_color);
}

void CColorComboBox::DrawItem(LPDRAWITEMSTRUCT draw) {
    // Windows passes -1 for an empty list, which has no text to fetch.
    if (draw->itemID == static_cast<UINT>(-1))
        return;
    CDC* dc = CDC::FromHandle(draw->hDC);
    CPalette* old_palette = nullptr;
    if (Dialog_Palette) {
        old_palette = dc->SelectPalette(Dialog_Palette, FALSE);
        dc->RealizePalette();
    }
    const bool disabled = draw->itemState & ODS_DISABLED;
    dc->SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    dc->SetBkColor(GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));

    const CRect item(draw->rcItem);
    const int d = item.Height() - 4;
    const int item_index = static_cast<int>(draw->itemID);
    // A failed length query returns -1, which max turns into an empty text.
    std::u16string text(static_cast<std::size_t>(std::max(GetLBTextLen(item_index), 0)), u'\0');
    GetLBText(item_index, text.data());
    const CSize extent = dc->GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    // ETO_OPAQUE paints the whole entry's background, so the swatch has to come after it. With a
    // height of 16, d is 12: the swatch spans 2 to 14 and the text starts at 17.
    dc->ExtTextOut(item.left + d + 5, item.top + (item.Height() - extent.cy) / 2,
                   ETO_CLIPPED | ETO_OPAQUE, &item, text.c_str(), static_cast<UINT>(text.size()));

    const DWORD colour = swatch_color(text.c_str());
    const CRect swatch(item.left + 2, item.top + 2, item.left + 2 + d, item.bottom - 2);
    CBrush brush(PALETTERGB(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    dc->FillRect(&swatch, &brush);
    CBrush frame;
    frame.CreateStockObject(BLACK_BRUSH);
    dc->FrameRect(&swatch, &frame);

    if (draw->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&item);
    // The device context is borrowed and must go back with the palette it came with.
    if (old_palette)
        dc->SelectPalette(old_palette, FALSE);
}
