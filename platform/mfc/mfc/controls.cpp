/*
 * Drives buttons, edit boxes and combo boxes by sending them window messages. The wrappers keep no
 * copy of the control's state here, so a query asks the control afresh. The combo box calls that
 * return int pass on the control's own answer, where CB_ERR (-1) means a failure or, from
 * GetCurSel, no selection.
 */
#include <afxwin.h>

int CButton::GetCheck() const {
    return static_cast<int>(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int check) {
    ::SendMessageW(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

// A start of 0 with an end of -1 selects the whole text, and a start of -1 removes the selection.
// The scroll choice is ignored.
void CEdit::SetSel(int start, int end, BOOL /*no_scroll*/) {
    ::SendMessageW(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), end);
}

// Returns the index the text landed on, which in a sorted box depends on the sort order.
int CComboBox::AddString(LPCWSTR text) {
    return static_cast<int>(
        ::SendMessageW(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

// An index of -1 appends. Unlike AddString, this does not sort the list.
int CComboBox::InsertString(int index, LPCWSTR text) {
    return static_cast<int>(::SendMessageW(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(index),
                                           reinterpret_cast<LPARAM>(text)));
}

// Returns how many items are left; the items after the deleted one move down an index.
int CComboBox::DeleteString(UINT index) {
    return static_cast<int>(::SendMessageW(m_hWnd, CB_DELETESTRING, index, 0));
}

void CComboBox::ResetContent() {
    ::SendMessageW(m_hWnd, CB_RESETCONTENT, 0, 0);
}

int CComboBox::GetCount() const {
    return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0));
}

int CComboBox::GetCurSel() const {
    return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0));
}

int CComboBox::SetCurSel(int index) {
    return static_cast<int>(::SendMessageW(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0));
}

DWORD_PTR CComboBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(
        ::SendMessageW(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(::SendMessageW(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(index),
                                           static_cast<LPARAM>(data)));
}

// The message carries no buffer size, so text must have room for GetLBTextLen(index) + 1
// characters.
int CComboBox::GetLBText(int index, LPWSTR text) const {
    return static_cast<int>(::SendMessageW(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                           reinterpret_cast<LPARAM>(text)));
}

int CComboBox::GetLBTextLen(int index) const {
    return static_cast<int>(::SendMessageW(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
}

// The search begins after start and wraps round, so -1 searches from the first item.
int CComboBox::FindStringExact(int start, LPCWSTR text) const {
    return static_cast<int>(::SendMessageW(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(start),
                                           reinterpret_cast<LPARAM>(text)));
}

int CComboBox::GetItemHeight(int index) const {
    return static_cast<int>(
        ::SendMessageW(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
