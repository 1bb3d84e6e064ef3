/*
 * Lets the user choose a colour through the dialog of a DLL bound at run time. The value is turned
 * into a starting index, the dialog hands back an index, and the picker table turns that into the
 * new value. The caller's value is written on success alone.
 */
#include "color_picker.h"

#include "color_table.h"
#include "dialog_state.h"

namespace {

typedef void (*Init_Color_Dll)();
typedef int (*Do_Color_Dialog)(HDC dc, int initial, int count, int, int);

HMODULE Color_Dll = nullptr;

// A failed load leaves the handle null, so the next call tries again; the init entry runs once,
// straight after a successful load.
HMODULE color_module() {
    if (!Color_Dll) {
        Color_Dll = LoadLibraryW(u"color.dll");
        if (Color_Dll) {
            if (const auto init =
                    reinterpret_cast<Init_Color_Dll>(GetProcAddress(Color_Dll, "InitColorDLL")))
                init();
        }
    }
    return Color_Dll;
}

} // namespace

bool pick_color(CWnd& dialog, LONG& value) {
    const HMODULE module = color_module();
    const auto choose =
        module ? reinterpret_cast<Do_Color_Dialog>(GetProcAddress(module, "DoColorDialog"))
               : nullptr;
    if (!choose)
        return false;
    CDC picker_dc;
    CDC* window_dc = dialog.GetDC();
    picker_dc.CreateCompatibleDC(window_dc);
    dialog.ReleaseDC(window_dc);
    if (Dialog_Palette)
        picker_dc.SelectPalette(Dialog_Palette, FALSE);
    const int initial = picker_index_of(value);
    const int chosen = choose(picker_dc.GetSafeHdc(), initial, Picker_Color_Count, 0, 0);
    if (chosen == initial || chosen <= 0 || chosen >= Picker_Color_Count)
        return false;
    value = static_cast<LONG>(Picker_Color_Table[chosen]);
    return true;
}
