/*
 * Wraps window handles and keeps the map from a window to its permanent wrapper. SubclassWindow
 * adds to that map and Detach or destruction removes from it, while Attach alone leaves it
 * untouched. FromHandle prefers the permanent wrapper and otherwise borrows a temporary one, so
 * its result should not outlive the message being handled. Most other methods pass the handle
 * straight to the system.
 */
#include <afxwin.h>

#include <map>
#include <vector>

#include "afx_temporaries.h"

namespace {

std::map<HWND, CWnd*>& permanent() {
    static std::map<HWND, CWnd*> map;
    return map;
}

} // namespace

CWnd::~CWnd() {
    const auto found = permanent().find(m_hWnd);
    // A temporary wrapper can hold the same handle as a permanent one, so an entry is erased only
    // by the wrapper it names.
    if (found != permanent().end() && found->second == this)
        permanent().erase(found);
}

BOOL CWnd::Attach(HWND window) {
    if (!window || m_hWnd)
        return FALSE;
    m_hWnd = window;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND window = m_hWnd;
    const auto found = permanent().find(window);
    if (found != permanent().end() && found->second == this)
        permanent().erase(found);
    m_hWnd = nullptr;
    return window;
}

// Fails for a dead window or a wrapper already in use. It records the wrapper in the map and does
// not replace the window's procedure.
BOOL CWnd::SubclassWindow(HWND window) {
    if (!IsWindow(window) || !Attach(window))
        return FALSE;
    permanent()[window] = this;
    return TRUE;
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    const auto found = permanent().find(window);
    return found == permanent().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND window) {
    if (!window)
        return nullptr;
    CWnd* wrapper = FromHandlePermanent(window);
    return wrapper ? wrapper : afx_temporary_window(window);
}

CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

BOOL CWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::ShowWindow(int command) {
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

void CWnd::SetWindowText(LPCWSTR text) {
    ::SetWindowTextW(m_hWnd, text);
}

int CWnd::GetWindowText(LPWSTR buffer, int size) const {
    return ::GetWindowTextW(m_hWnd, buffer, size);
}

void CWnd::SetDlgItemText(int id, LPCWSTR text) {
    ::SetDlgItemTextW(m_hWnd, id, text);
}

void CWnd::CheckDlgButton(int id, UINT check) {
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id);
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    return ::SendMessageW(m_hWnd, message, wparam, lparam);
}

// Returns the window that had the focus before, or null.
CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) {
    return ::MessageBoxW(m_hWnd, text, caption, type);
}

// The wrapper does not own the context, so hand it back with ReleaseDC during the same message,
// while the wrapper still exists.
CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* dc) {
    return dc ? ::ReleaseDC(m_hWnd, dc->GetSafeHdc()) : 0;
}

// Does nothing by default; an owner-drawn control's class overrides it to paint its items.
void CWnd::DrawItem(LPDRAWITEMSTRUCT) {}

void CWnd::MeasureItem(LPMEASUREITEMSTRUCT) {}

void afx_detach_children(HWND dialog) {
    // Gathered first because Detach erases from the map, which would invalidate the iterator of
    // the loop over it.
    std::vector<CWnd*> children;
    for (const auto& [window, wrapper] : permanent()) {
        if (::GetParent(window) == dialog)
            children.push_back(wrapper);
    }
    for (CWnd* child : children)
        child->Detach();
}
