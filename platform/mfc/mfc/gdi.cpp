/*
 * Wraps GDI objects and device contexts and decides who releases their handles. A CGdiObject
 * deletes what it still holds when destroyed, while a CDC deletes only a context it created
 * itself. The FromHandle calls give shared temporary wrappers, which last until the outermost
 * message is done and must not be kept beyond it.
 */
#include <afxwin.h>

#include <utility>

#include "afx_temporaries.h"

CGdiObject::~CGdiObject() {
    DeleteObject();
}

// Refuses null and never replaces a handle already held; the caller then still has the new handle
// to deal with.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    return std::exchange(m_hObject, nullptr);
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    // Detaching first leaves the wrapper empty even if the system refuses the deletion, so the
    // destructor does not try again.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index) {
    // The destructor's deletion does no harm here, as the system ignores it for stock objects.
    return Attach(::GetStockObject(index));
}

CBrush::CBrush(COLORREF colour) {
    CreateSolidBrush(colour);
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    return Attach(::CreateSolidBrush(colour));
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) {
    return Attach(::CreatePalette(palette));
}

CPalette* CPalette::FromHandle(HPALETTE palette) {
    return palette ? afx_temporary_palette(palette) : nullptr;
}

CDC::~CDC() {
    if (m_owned)
        DeleteDC();
}

CDC* CDC::FromHandle(HDC dc) {
    return dc ? afx_temporary_dc(dc) : nullptr;
}

BOOL CDC::Attach(HDC dc) {
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = dc;
    // An attached context belongs to someone else, so the destructor leaves it alone.
    m_owned = false;
    return TRUE;
}

HDC CDC::Detach() {
    m_owned = false;
    return std::exchange(m_hDC, nullptr);
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_hDC)
        return FALSE;
    // A null source gives a memory context compatible with the screen.
    m_hDC = ::CreateCompatibleDC(dc ? dc->GetSafeHdc() : nullptr);
    m_owned = m_hDC != nullptr;
    return m_owned;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    m_owned = false;
    return ::DeleteDC(std::exchange(m_hDC, nullptr));
}

int CDC::GetDeviceCaps(int index) const {
    return ::GetDeviceCaps(m_hDC, index);
}

// Returns the palette selected before, in a temporary wrapper, or null on failure. Select it back
// before deleting the new one.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL force_background) {
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, palette ? palette->m_hObject : nullptr, force_background));
}

UINT CDC::RealizePalette() {
    return ::RealizePalette(m_hDC);
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    return ::SetTextColor(m_hDC, colour);
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    return ::SetBkColor(m_hDC, colour);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
    ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}

void CDC::DrawFocusRect(LPCRECT rect) {
    ::DrawFocusRect(m_hDC, rect);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT count,
                     LPINT widths) {
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text, count, widths);
}

// The size is in logical units, and the text need not end in a zero because count gives its
// length.
CSize CDC::GetTextExtent(LPCWSTR text, int count) const {
    SIZE size{};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return {size.cx, size.cy};
}

BOOL CDC::GetTextMetrics(TEXTMETRICW* metrics) const {
    return ::GetTextMetricsW(m_hDC, metrics);
}
