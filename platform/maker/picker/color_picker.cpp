// The printer maker's colour picker: a dialog of the 256 colours of a drawing palette, asked
// for through the UI back end, which answers the index the user chose or the initial one when
// they cancelled.
#include <win/ui_backend.h>

#define COLOR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

bool Initialised = false;

} // namespace

COLOR_EXPORT void InitColorDLL() {
    Initialised = true;
}

// The device context is the caller's (its palette selected); the picker only shows colours.
// Without InitColorDLL, or with an answer outside the table, the dialog counts as cancelled.
COLOR_EXPORT int DoColorDialog(HDC /*dc*/, int initial, int count, int /*reserved1*/,
                               int /*reserved2*/) {
    if (!Initialised)
        return initial;
    const int chosen = Platform_UI().color_picker(initial);
    return chosen >= 0 && chosen < count ? chosen : initial;
}
