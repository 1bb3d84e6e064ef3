// The paper configuration: the two ink densities of the media and print mode selected in the
// custom properties dialog, each from -50 to 50 percent by slider or by typing, with a reset to
// the media's built-in values. It works on Current_Tuning, and changes it only on OK.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

constexpr unsigned IDD_DETAIL_SETTING = 133;

class CDlgDetailSetting : public CDialog {
public:
    explicit CDlgDetailSetting(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    afx_msg void OnReset();
    afx_msg void OnUpdateDensity1();
    afx_msg void OnUpdateDensity2();
    afx_msg void OnSliderDensity1(NMHDR* header, LRESULT* result);
    afx_msg void OnSliderDensity2(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // One density: its slider, its value and the value's text, exchanged with its edit.
    struct Density {
        Density(int slider, int edit) : slider_id(slider), edit_id(edit) {}

        int slider_id;
        int edit_id;
        CSliderCtrl slider;
        CEdit edit;
        LONG value = 0;
        CString text;
    };

    void set_density(Density& density, LONG value);
    void slider_moved(Density& density);
    void edit_changed(Density& density);
    // Shows a text in the density's edit without hearing the change as the user's.
    void show_text(Density& density, LPCWSTR text);
    void caret_to_end(Density& density);

    Density m_density[2];
    bool m_showing = false;
};
