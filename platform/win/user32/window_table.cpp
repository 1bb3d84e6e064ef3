/*
 * Owns the records of the windows, found by handle, and passes changes on to Platform_UI.
 * add_window creates a record and remove_window ends it, both keeping the parent's list of
 * children in step. A pointer from window_record or live_window stays good until that window is
 * removed, however many others come and go.
 */
#include "window_table.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

namespace {

std::map<HWND, std::unique_ptr<Window_Record>>& windows() {
    static std::map<HWND, std::unique_ptr<Window_Record>> table;
    return table;
}

// Handles are never reused, so a stale one cannot reach a newer window.
HWND next_handle() {
    static std::uintptr_t last = 0x10000;
    last += 4;
    return reinterpret_cast<HWND>(last);
}

} // namespace

Window_Record* window_record(HWND handle) {
    const auto found = windows().find(handle);
    return found == windows().end() ? nullptr : found->second.get();
}

Window_Record* live_window(HWND handle) {
    Window_Record* record = window_record(handle);
    if (!record)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return record;
}

HWND add_window(Platform_Window state, DLGPROC procedure) {
    state.handle = next_handle();
    auto record = std::make_unique<Window_Record>();
    record->state = std::move(state);
    record->procedure = procedure;
    // Read before the record is moved into the table.
    const HWND handle = record->state.handle;
    if (Window_Record* parent = window_record(record->state.parent))
        parent->children.push_back(handle);
    publish_window(*record);
    windows().emplace(handle, std::move(record));
    return handle;
}

void remove_window(HWND handle) {
    const auto found = windows().find(handle);
    if (found == windows().end())
        return;
    // Held here after the entry is erased, so lookups already fail while the last state is still
    // there to publish.
    std::unique_ptr<Window_Record> record = std::move(found->second);
    windows().erase(found);
    if (Window_Record* parent = window_record(record->state.parent))
        std::erase(parent->children, handle);
    record->state.destroyed = true;
    // Cleared by hand, since SetFocus below can no longer find the record.
    record->state.focused = false;
    if (GetFocus() == handle)
        SetFocus(nullptr);
    publish_window(*record);
}

void publish_window(const Window_Record& record) {
    Platform_UI().window_changed(record.state);
}

void notify_parent(HWND control, int code) {
    const Window_Record* record = window_record(control);
    if (!record || !record->state.parent)
        return;
    // The low word carries the control's id and the high word the notification code.
    SendMessageW(record->state.parent, WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(record->state.id), static_cast<WORD>(code)),
                 reinterpret_cast<LPARAM>(control));
}
