// The framework's wrappers of the common controls: the slider.
#pragma once

#include <afxwin.h>
#include <commctrl.h>

class CSliderCtrl : public CWnd {
public:
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void SetTicFreq(int frequency);
    // Returns the previous page size.
    int SetPageSize(int size);
    void SetPos(int position);
    int GetPos() const;
};
