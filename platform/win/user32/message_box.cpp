#include <windows.h>

#include <win/ui_backend.h>

namespace {

// What Windows shows when the caller gives no caption.
constexpr char16_t Default_Caption[] = u"Error";

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return Platform_UI().message_box(
        {owner, text ? text : u"", caption ? caption : Default_Caption, type});
}
