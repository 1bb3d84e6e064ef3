// The custom properties dialog: colour substitution, media, bidirectional printing, colour
// correction and gamma of a plot configuration. It reads the configuration's custom items and
// the settings file when it opens, and writes both back on OK only.
#pragma once

#include "color_substitution.h"
#include "custom_settings.h"

#include <afxwin.h>
#include <heidi/plotter_definition.h>

class CDlgCustomSettings : public CDialog {
public:
    CDlgCustomSettings(HT_Smart_Pointer<HT_Plotter_Definition> definition, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnChangeColor();
    afx_msg void OnDrawToBlack();
    afx_msg void OnConvertColor1();
    afx_msg void OnConvertColor2();
    afx_msg void OnConvertColor3();
    afx_msg void OnSelchangeCompareColor1();
    afx_msg void OnSelchangeCompareColor2();
    afx_msg void OnSelchangeCompareColor3();
    afx_msg void OnSelchangeSwapColor1();
    afx_msg void OnSelchangeSwapColor2();
    afx_msg void OnSelchangeSwapColor3();
    afx_msg void OnSelchangeMedia();
    afx_msg void OnSelchangeColorCorrect();
    afx_msg void OnSelchangeGamma();
    afx_msg void OnBothway();
    afx_msg void OnHelpButton();
    afx_msg void OnPaperConfiguration();
    afx_msg void OnImport();
    afx_msg void OnExport();
    // F1 shows nothing: the dialog's help is its Aide button.
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    void fill_media_list();
    void fill_gamma_list();
    // Fills list 1011 with the colour output's corrections when the media in use allows one, else
    // leaves it empty; enables it accordingly.
    void update_color_correction();
    void show_bothway();
    float horizontal_resolution() const { return m_settings.resolution[0]; }

    HT_Smart_Pointer<HT_Plotter_Definition> m_definition;
    Custom_Settings m_settings;
    Color_Substitution m_substitution;
    CComboBox m_media;
    CComboBox m_color_correct;
    CComboBox m_gamma;
};
