#include <afxwin.h>

#include <string>

namespace {

// A string of the current resource module, or empty.
std::u16string resource_text(UINT id) {
    const WCHAR* text = nullptr;
    const int length =
        ::LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::u16string(text, static_cast<std::size_t>(length)) : std::u16string();
}

} // namespace

BOOL CWnd::UpdateData(BOOL save_and_validate) {
    CDataExchange dx(this, save_and_validate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        // Values stored before the failure stay stored; only the rest of the pass is skipped.
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

HWND CDataExchange::PrepareCtrl(int id) {
    const HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), id);
    if (!control)
        Fail();
    // Remembered for the DDV call that follows, which is given a value but no control id.
    m_hWndLastControl = control;
    return control;
}

void CDataExchange::Fail() {
    throw CUserException();
}

// Binds on the first pass only: once the wrapper has a window, later passes leave it alone.
void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (!control.GetSafeHwnd() && !control.SubclassWindow(dx->PrepareCtrl(id)))
        dx->Fail();
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    const HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    const HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    const HWND control = dx->PrepareCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        ::SetWindowTextW(control, value);
        return;
    }
    // One more than the length, for the terminator: a text of 5 needs 6, and the copy then returns
    // 5.
    std::u16string text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, u'\0');
    const int length = ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    value = CString(text.data(), length);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
    if (!dx->m_bSaveAndValidate) {
        if (dx->m_hWndLastControl)
            ::SendMessageW(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
        return;
    }
    if (value.GetLength() <= count)
        return;
    std::u16string message = resource_text(AFX_IDP_PARSE_STRING_SIZE);
    if (message.empty())
        message = u"Please enter no more than %1 characters.";
    std::u16string number;
    for (char digit : std::to_string(count))
        number += static_cast<char16_t>(digit);
    if (const std::size_t place = message.find(u"%1"); place != std::u16string::npos)
        message.replace(place, 2, number);
    const std::u16string caption = resource_text(AFX_IDS_APP_TITLE);
    ::MessageBoxW(dx->m_pDlgWnd->GetSafeHwnd(), message.c_str(),
                  caption.empty() ? nullptr : caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}
