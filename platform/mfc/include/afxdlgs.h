// The framework's common dialogs: the file-open and file-save dialog (comdlg32).
#pragma once

#include <afxwin.h>
#include <commdlg.h>

#include <string>

class CFileDialog : public CCmdTarget {
public:
    // The filter is the framework's: pairs of display text and pattern, each followed by '|',
    // and a second '|' at the end. The file name may be a pattern.
    CFileDialog(BOOL open_file_dialog, LPCWSTR default_extension = nullptr,
                LPCWSTR file_name = nullptr, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                LPCWSTR filter = nullptr, CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK with the chosen path, else IDCANCEL.
    virtual INT_PTR DoModal();
    CString GetPathName() const { return CString(m_ofn.lpstrFile); }

    // What the dialog opens with; the caller may change it before DoModal.
    OPENFILENAMEW m_ofn{};

private:
    BOOL m_bOpenFileDialog;
    std::u16string m_filter;
    std::u16string m_default_extension;
    WCHAR m_szFileName[MAX_PATH]{};
};
