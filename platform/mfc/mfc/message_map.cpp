/*
 * Routes window messages to handlers through tables of entries. OnWndMsg treats commands,
 * notifications and owner-draw requests separately and looks the rest up by message number.
 * Lookups begin at the map GetMessageMap returns and climb through the base maps, so a derived
 * class's entry wins over its base's. The return value says whether the message was handled, and
 * the handler's answer goes into result.
 */
#include <afxwin.h>

namespace {

// The first entry of the class's maps, from its own up through its bases, that takes the message.
template <typename Matches>
const AFX_MSGMAP_ENTRY* find_entry(const AFX_MSGMAP* map, Matches matches) {
    // A map without a base function ends the climb, and an AfxSig_end entry ends each table; a
    // table without one would be read past its end.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry) {
            if (matches(*entry))
                return entry;
        }
    }
    return nullptr;
}

// The control's permanent wrapper, which draws its own items.
CWnd* owner_drawn(HWND control) {
    return CWnd::FromHandlePermanent(control);
}

} // namespace

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    // Holds only the end mark, so a search that climbs this far finds nothing and stops.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CWnd::OnCommand(WPARAM wparam, LPARAM /*lparam*/) {
    const UINT id = LOWORD(wparam);
    const UINT code = HIWORD(wparam);
    const AFX_MSGMAP_ENTRY* entry = find_entry(GetMessageMap(), [&](const AFX_MSGMAP_ENTRY& e) {
        // Both ends of the id range count: an entry for 100 to 109 takes 100, 105 and 109.
        return e.nMessage == WM_COMMAND && e.nCode == code && e.nID <= id && id <= e.nLastID;
    });
    if (!entry)
        return FALSE;
    (this->*entry->pfn)();
    return TRUE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    *result = 0;
    switch (message) {
    case WM_COMMAND:
        return *result = OnCommand(wparam, lparam);
    case WM_DRAWITEM: {
        auto* draw = reinterpret_cast<LPDRAWITEMSTRUCT>(lparam);
        // The parent receives this message, but the control's wrapper draws. A control without a
        // permanent wrapper leaves it unhandled.
        CWnd* control = owner_drawn(draw->hwndItem);
        if (!control)
            return FALSE;
        control->DrawItem(draw);
        return *result = TRUE;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        const auto id = static_cast<UINT>(header->idFrom);
        const AFX_MSGMAP_ENTRY* entry = find_entry(GetMessageMap(), [&](const AFX_MSGMAP_ENTRY& e) {
            return e.nMessage == WM_NOTIFY && e.nCode == header->code && e.nID <= id &&
                   id <= e.nLastID;
        });
        if (!entry)
            return FALSE;
        (this->*entry->pfn_notify)(const_cast<NMHDR*>(header), result);
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<LPMEASUREITEMSTRUCT>(lparam);
        // This message carries a control id and no window handle, so the control is looked up in
        // this window first.
        CWnd* control = owner_drawn(::GetDlgItem(m_hWnd, static_cast<int>(measure->CtlID)));
        if (!control)
            return FALSE;
        control->MeasureItem(measure);
        return *result = TRUE;
    }
    default:
        break;
    }
    const AFX_MSGMAP_ENTRY* entry = find_entry(
        GetMessageMap(), [&](const AFX_MSGMAP_ENTRY& e) { return e.nMessage == message; });
    if (!entry)
        return FALSE;
    // The signature tells which handler pointer the entry holds. A plain handler takes no
    // arguments and leaves the result at 0.
    if (entry->nSig == AfxSig_bHELPINFO)
        *result = (this->*entry->pfn_help)(reinterpret_cast<HELPINFO*>(lparam));
    else
        (this->*entry->pfn)();
    return TRUE;
}
