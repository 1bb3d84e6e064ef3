/*
 * Keeps one temporary wrapper per handle, so repeated requests during a message return the same
 * object. Message scopes nest through Depth, and the outermost one to end empties the three maps.
 */
#include <map>
#include <memory>

#include "afx_temporaries.h"

namespace {

int Depth = 0;

template <typename Wrapper, typename Handle>
std::map<Handle, std::unique_ptr<Wrapper>>& temporaries() {
    static std::map<Handle, std::unique_ptr<Wrapper>> map;
    return map;
}

// The wrapper is attached, not owning: dropping it releases nothing.
template <typename Wrapper, typename Handle> Wrapper* temporary(Handle handle) {
    auto& map = temporaries<Wrapper, Handle>();
    // The lookup itself adds an empty slot for a new handle, which is then filled.
    auto& slot = map[handle];
    if (!slot) {
        slot = std::make_unique<Wrapper>();
        slot->Attach(handle);
    }
    return slot.get();
}

template <typename Wrapper, typename Handle> void drop_all() {
    // Detaching must come before clearing: a palette wrapper still holding its handle would delete
    // the palette when destroyed.
    for (auto& [handle, wrapper] : temporaries<Wrapper, Handle>())
        wrapper->Detach();
    temporaries<Wrapper, Handle>().clear();
}

} // namespace

CWnd* afx_temporary_window(HWND window) {
    return temporary<CWnd>(window);
}

CDC* afx_temporary_dc(HDC dc) {
    return temporary<CDC>(dc);
}

CPalette* afx_temporary_palette(HPALETTE palette) {
    return temporary<CPalette>(palette);
}

Afx_Message_Scope::Afx_Message_Scope() {
    ++Depth;
}

Afx_Message_Scope::~Afx_Message_Scope() {
    // A dialog opened inside a handler takes Depth from 1 to 2, and its messages end at 1, so the
    // outer handler's wrappers survive.
    if (--Depth > 0)
        return;
    drop_all<CWnd, HWND>();
    drop_all<CDC, HDC>();
    drop_all<CPalette, HPALETTE>();
}
