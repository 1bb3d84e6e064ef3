// Wrappers made for a handle nobody wrapped (FromHandle), and the messages being handled: the
// wrappers live until the outermost message a dialog hears is done, as the framework's own
// temporary objects do.
#pragma once

#include <afxwin.h>

CWnd* afx_temporary_window(HWND window);
CDC* afx_temporary_dc(HDC dc);
CPalette* afx_temporary_palette(HPALETTE palette);

// Counts a message in; the last one out drops the temporary wrappers.
class Afx_Message_Scope {
public:
    Afx_Message_Scope();
    ~Afx_Message_Scope();
    Afx_Message_Scope(const Afx_Message_Scope&) = delete;
    Afx_Message_Scope& operator=(const Afx_Message_Scope&) = delete;
};

// Detaches the permanent wrappers of the dialog's controls, which go with it.
void afx_detach_children(HWND dialog);
