/*
 * Holds the back end that Platform_UI hands out and works out a message box's default button from
 * its type bits. Until Platform_Select_UI has chosen one, Platform_UI answers with the headless
 * back end. Selected owns nothing: it points at objects kept in function statics.
 */
#include <win/ui_backend.h>

#include <array>
#include <optional>

namespace {

Platform_UI_Backend* Selected = nullptr;

struct Buttons {
    UINT type;
    std::array<int, 3> ids;
    std::size_t count;
};

constexpr Buttons Button_Sets[] = {
    {MB_OK, {IDOK}, 1},
    {MB_OKCANCEL, {IDOK, IDCANCEL}, 2},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, 3},
    {MB_YESNO, {IDYES, IDNO}, 2},
};

} // namespace

void Platform_Select_UI(Platform_UI_Kind kind, std::optional<Platform_Progress_Lines> progress) {
    static std::optional<Platform_Terminal_UI> terminal;
    if (kind == Platform_UI_Kind::headless) {
        Selected = &Platform_Headless();
        return;
    }
    if (progress)
        terminal.emplace(stderr, *progress);
    else
        terminal.emplace();
    Selected = &*terminal;
}

Platform_UI_Backend& Platform_UI() {
    return Selected ? *Selected : Platform_Headless();
}

Platform_Headless_UI& Platform_Headless() {
    static Platform_Headless_UI headless;
    return headless;
}

int Platform_Default_Button(UINT type) {
    const UINT buttons = type & MB_TYPEMASK;
    // MB_YESNO | MB_DEFBUTTON2 is 0x104, which gives index 1 and so IDNO. An index past the set's
    // count falls back to the first button.
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    for (const Buttons& set : Button_Sets) {
        if (set.type == buttons)
            return set.ids[index < set.count ? index : 0];
    }
    return IDOK;
}
