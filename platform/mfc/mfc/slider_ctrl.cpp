/*
 * Sets up and reads a slider by sending it trackbar messages.
 */
#include <afxcmn.h>

// Only the second message may redraw, so changing both ends repaints the slider at most once.
void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
    ::SendMessageW(m_hWnd, TBM_SETRANGEMIN, FALSE, minimum);
    ::SendMessageW(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), maximum);
}

void CSliderCtrl::SetTicFreq(int frequency) {
    ::SendMessageW(m_hWnd, TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0);
}

// Returns the previous page size.
int CSliderCtrl::SetPageSize(int size) {
    return static_cast<int>(::SendMessageW(m_hWnd, TBM_SETPAGESIZE, 0, size));
}

void CSliderCtrl::SetPos(int position) {
    ::SendMessageW(m_hWnd, TBM_SETPOS, TRUE, position);
}

int CSliderCtrl::GetPos() const {
    return static_cast<int>(::SendMessageW(m_hWnd, TBM_GETPOS, 0, 0));
}
