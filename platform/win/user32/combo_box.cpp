/*
 * Answers combo box messages from the window's item vector and selection index, where -1 means
 * nothing is selected. Adding and inserting share one helper, and adding, deleting and clearing
 * also correct the selection, so it stays on the same entry or is dropped. Queries and refused
 * requests leave the changed flag alone, so the caller must start it at false.
 */
#include "control_messages.h"

#include <win/text_conversion.h>

#include <algorithm>
#include <cstring>

namespace {

// WPARAM is unsigned, so -1 arrives as a huge index and fails this one comparison.
bool valid_index(const Platform_Window& combo, WPARAM index) {
    return index < combo.items.size();
}

LRESULT insert(Platform_Window& combo, std::size_t at, LPARAM lparam) {
    const auto* text = reinterpret_cast<LPCWSTR>(lparam);
    combo.items.insert(combo.items.begin() + static_cast<std::ptrdiff_t>(at),
                       {text ? text : u"", 0});
    // The cast to int matters: compared as unsigned, a selection of -1 would be the largest value.
    // With 2 selected, an insert at 1 moves the selection to 3, while one at 3 leaves it.
    if (combo.selection >= static_cast<int>(at))
        ++combo.selection;
    return static_cast<LRESULT>(at);
}

// A sorted list places a new entry before the first that compares greater, without regard to
// case, as Windows sorts.
std::size_t add_position(const Platform_Window& combo, LPARAM lparam) {
    if (!(combo.style & CBS_SORT))
        return combo.items.size();
    const auto* text = reinterpret_cast<LPCWSTR>(lparam);
    // Equal entries are passed over, so a repeated text lands after its twins; when nothing is
    // greater, the end iterator gives the append position.
    const auto after = std::find_if(combo.items.begin(), combo.items.end(), [&](const auto& item) {
        return lstrcmpiW(item.text.c_str(), text ? text : u"") > 0;
    });
    return static_cast<std::size_t>(after - combo.items.begin());
}

LRESULT find_exact(const Platform_Window& combo, WPARAM start, LPARAM lparam) {
    const auto* text = reinterpret_cast<LPCWSTR>(lparam);
    const std::size_t count = combo.items.size();
    // The search starts after `start` and wraps round; -1 searches from the top.
    const std::size_t first = start < count ? start + 1 : 0;
    for (std::size_t n = 0; n < count; ++n) {
        // With 4 items and start 2, first is 3 and the order is 3, 0, 1, 2, so start itself comes
        // last. An empty list never enters the loop, so the modulo cannot divide by zero.
        const std::size_t i = (first + n) % count;
        if (lstrcmpiW(combo.items[i].text.c_str(), text ? text : u"") == 0)
            return static_cast<LRESULT>(i);
    }
    return CB_ERR;
}

} // namespace

LRESULT combo_box_message(Platform_Window& combo, UINT message, WPARAM wparam, LPARAM lparam,
                          bool& changed) {
    switch (message) {
    case CB_ADDSTRING:
        changed = true;
        return insert(combo, add_position(combo, lparam), lparam);
    case CB_INSERTSTRING: {
        // Here -1 means append. The given position is used even when the list has CBS_SORT.
        const std::size_t at = wparam == static_cast<WPARAM>(-1) ? combo.items.size() : wparam;
        if (at > combo.items.size())
            return CB_ERR;
        changed = true;
        return insert(combo, at, lparam);
    }
    case CB_DELETESTRING:
        if (!valid_index(combo, wparam))
            return CB_ERR;
        combo.items.erase(combo.items.begin() + static_cast<std::ptrdiff_t>(wparam));
        // The selection still holds its position from before the erase: with 3 selected, deleting
        // 1 makes it 2, and deleting 3 clears it.
        if (combo.selection == static_cast<int>(wparam))
            combo.selection = -1;
        else if (combo.selection > static_cast<int>(wparam))
            --combo.selection;
        changed = true;
        return static_cast<LRESULT>(combo.items.size());
    case CB_RESETCONTENT:
        changed = !combo.items.empty() || combo.selection != -1;
        combo.items.clear();
        combo.selection = -1;
        return 0;
    case CB_GETCOUNT:
        return static_cast<LRESULT>(combo.items.size());
    case CB_GETCURSEL:
        return combo.selection;
    case CB_SETCURSEL: {
        const int selection = valid_index(combo, wparam) ? static_cast<int>(wparam) : -1;
        changed = selection != combo.selection;
        combo.selection = selection;
        // Clearing the selection with -1 also answers CB_ERR, although it succeeded.
        return selection == -1 ? CB_ERR : selection;
    }
    case CB_GETLBTEXT:
        if (!valid_index(combo, wparam) || !lparam)
            return CB_ERR;
        // The extra unit is the terminator, so the caller's buffer needs room for the
        // CB_GETLBTEXTLEN answer plus one.
        std::memcpy(reinterpret_cast<WCHAR*>(lparam), combo.items[wparam].text.c_str(),
                    (combo.items[wparam].text.size() + 1) * sizeof(WCHAR));
        return static_cast<LRESULT>(combo.items[wparam].text.size());
    case CB_GETLBTEXTLEN:
        return valid_index(combo, wparam) ? static_cast<LRESULT>(combo.items[wparam].text.size())
                                          : CB_ERR;
    case CB_GETITEMDATA:
        return valid_index(combo, wparam) ? static_cast<LRESULT>(combo.items[wparam].data) : CB_ERR;
    case CB_SETITEMDATA:
        if (!valid_index(combo, wparam))
            return CB_ERR;
        combo.items[wparam].data = static_cast<ULONG_PTR>(lparam);
        return 0;
    case CB_GETITEMHEIGHT:
        return combo.item_height;
    case CB_SETITEMHEIGHT:
        if (lparam <= 0 || lparam > 255)
            return CB_ERR;
        changed = combo.item_height != static_cast<int>(lparam);
        combo.item_height = static_cast<int>(lparam);
        return 0;
    case CB_FINDSTRINGEXACT:
        return find_exact(combo, wparam, lparam);
    default:
        return 0;
    }
}
