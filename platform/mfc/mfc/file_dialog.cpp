/*
 * Shows the system's open or save dialog. The constructor fills m_ofn with pointers into the
 * object's own strings and name buffer, so these must stay in place until DoModal returns.
 */
#include <afxdlgs.h>

#include <algorithm>
#include <string_view>

CFileDialog::CFileDialog(BOOL open_file_dialog, LPCWSTR default_extension, LPCWSTR file_name,
                         DWORD flags, LPCWSTR filter, CWnd* parent)
    : m_bOpenFileDialog(open_file_dialog), m_filter(filter ? filter : u""),
      m_default_extension(default_extension ? default_extension : u"") {
    // The system's filter separates with zero characters where the framework's has bars.
    std::replace(m_filter.begin(), m_filter.end(), u'|', u'\0');
    if (file_name) {
        const std::u16string_view name(file_name);
        // Copies at most 259 characters, leaving the buffer's last place for the terminator.
        std::copy_n(name.data(), std::min<std::size_t>(name.size(), MAX_PATH - 1), m_szFileName);
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
    // "Text|*.txt||" has become "Text", "*.txt" and an empty string, each ended by a zero.
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrDefExt = m_default_extension.empty() ? nullptr : m_default_extension.c_str();
    m_ofn.Flags = flags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal() {
    // A cancelled dialog and a failed one both give IDCANCEL.
    const BOOL chosen = m_bOpenFileDialog ? GetOpenFileNameW(&m_ofn) : GetSaveFileNameW(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}
