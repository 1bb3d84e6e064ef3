/*
 * Runs modal dialogs from a template and ties the system's dialog window to its CDialog object.
 * DoModal leaves the object in Dialog_Being_Made, and the first message to reach dialog_procedure
 * binds it to the window; later messages find it by handle. Commands try the message map before
 * OnOK and OnCancel, which end the dialog.
 */
#include <afxwin.h>

#include "afx_temporaries.h"

namespace {

// The dialog DoModal is making: it takes the first window that reaches the procedure, since a
// dialog hears messages (WM_MEASUREITEM of its owner-drawn lists) before WM_INITDIALOG.
thread_local CDialog* Dialog_Being_Made = nullptr;

INT_PTR dialog_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const Afx_Message_Scope scope;
    CWnd* dialog = CWnd::FromHandlePermanent(window);
    if (!dialog && Dialog_Being_Made) {
        dialog = Dialog_Being_Made;
        // Cleared at once, so that another dialog opened from a handler of this one is not bound
        // to this object.
        Dialog_Being_Made = nullptr;
        dialog->SubclassWindow(window);
    }
    if (!dialog)
        return FALSE;
    if (message == WM_INITDIALOG)
        return static_cast<CDialog*>(dialog)->OnInitDialog();
    if (message == WM_DESTROY) {
        // The children still exist during WM_DESTROY, so they can still be found by their parent.
        afx_detach_children(window);
        dialog->Detach();
        return FALSE;
    }
    LRESULT result = 0;
    // A handled message whose result is 0 still returns TRUE; FALSE leaves the message to the
    // system's default handling.
    return dialog->OnWndMsg(message, wparam, lparam, &result) ? (result ? result : TRUE) : FALSE;
}

} // namespace

CDialog::CDialog(UINT template_id, CWnd* parent)
    : m_nIDHelp(template_id), m_lpszTemplateName(MAKEINTRESOURCEW(template_id)),
      m_pParentWnd(parent) {}

INT_PTR CDialog::DoModal() {
    const HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    Dialog_Being_Made = this;
    const INT_PTR result = DialogBoxParamW(AfxGetResourceHandle(), m_lpszTemplateName, owner,
                                           dialog_procedure, reinterpret_cast<LPARAM>(this));
    // If no window was made, nothing took the pointer, and the next unknown window would be bound
    // to this object.
    Dialog_Being_Made = nullptr;
    // A dialog that could not be made leaves nothing attached.
    if (m_hWnd)
        Detach();
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed exchange keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnCommand(WPARAM wparam, LPARAM lparam) {
    // A map entry for IDOK or IDCANCEL therefore takes the place of OnOK or OnCancel.
    if (CWnd::OnCommand(wparam, lparam))
        return TRUE;
    if (HIWORD(wparam) != BN_CLICKED)
        return FALSE;
    if (LOWORD(wparam) == IDOK) {
        OnOK();
        return TRUE;
    }
    if (LOWORD(wparam) == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}
