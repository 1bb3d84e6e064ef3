#include "dlg_detail_setting.h"

#include "advanced_settings.h"
#include "default_tuning_table.h"
#include "module/language_texts.h"

#include <utility>

namespace {

constexpr int IDC_DENSITY1_SLIDER = 1034;
constexpr int IDC_DENSITY1_EDIT = 1036;
constexpr int IDC_DENSITY1_LABEL = 1047;
constexpr int IDC_DENSITY2_SLIDER = 1045;
constexpr int IDC_DENSITY2_EDIT = 1046;
constexpr int IDC_DENSITY2_LABEL = 1048;
constexpr int IDC_RESET = 1031;
// The second density's controls beyond its slider, edit and label: its scale and unit.
constexpr int Density2_Scale[] = {1049, 1050, 1051};

constexpr LONG Density_Minimum = -50;
constexpr LONG Density_Maximum = 50;
constexpr int Density_Text_Limit = 3;

bool is_digit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

// The row of the selected media's built-in values; a media without one (the `pk` cartridge
// configuration, a resolution without slots) has the all-zero row of no single density.
Default_Tuning_Row default_row() {
    if (Tuning_Row < 0 || Tuning_Row >= Default_Tuning_Row_Count)
        return {};
    return Default_Tuning_Table[static_cast<std::size_t>(Tuning_Row)];
}

// A text of sign and digits that passed the checks, as a number; far too long a run of digits
// cannot be typed (the edit holds three characters), but is kept from overflowing all the same.
LONG decimal_value(const CString& text) {
    long long value = 0;
    const bool negative = text.GetAt(0) == u'-';
    // The text must not be empty. A leading sign is skipped by starting at 1: "-50" runs through 5
    // and 50 and is then negated. The loop ends once value passes 1000, so value stays at 10009 or
    // below.
    for (int i = is_digit(text.GetAt(0)) ? 0 : 1; i < text.GetLength() && value <= 1000; ++i)
        value = value * 10 + (text.GetAt(i) - u'0');
    return static_cast<LONG>(negative ? -value : value);
}

} // namespace

// NM_CUSTOMDRAW comes whenever the slider is drawn, so the edit follows the thumb during a drag.
BEGIN_MESSAGE_MAP(CDlgDetailSetting, CDialog)
ON_BN_CLICKED(IDC_RESET, OnReset)
ON_EN_UPDATE(IDC_DENSITY1_EDIT, OnUpdateDensity1)
ON_EN_UPDATE(IDC_DENSITY2_EDIT, OnUpdateDensity2)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_DENSITY1_SLIDER, OnSliderDensity1)
ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_DENSITY1_SLIDER, OnSliderDensity1)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_DENSITY2_SLIDER, OnSliderDensity2)
ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_DENSITY2_SLIDER, OnSliderDensity2)
END_MESSAGE_MAP()

CDlgDetailSetting::CDlgDetailSetting(CWnd* parent)
    : CDialog(IDD_DETAIL_SETTING, parent), m_density{{IDC_DENSITY1_SLIDER, IDC_DENSITY1_EDIT},
                                                     {IDC_DENSITY2_SLIDER, IDC_DENSITY2_EDIT}} {}

void CDlgDetailSetting::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (Density& density : m_density) {
        DDX_Control(dx, density.slider_id, density.slider);
        DDX_Control(dx, density.edit_id, density.edit);
        DDX_Text(dx, density.edit_id, density.text);
        DDV_MaxChars(dx, density.text, Density_Text_Limit);
    }
}

BOOL CDlgDetailSetting::OnInitDialog() {
    // The base class call below writes these texts into the edits, so they must be ready first.
    m_density[0].text.Format(u"%d", Current_Tuning.inkdensity);
    m_density[1].text.Format(u"%d", Current_Tuning.inkdensity2);
    {
        const bool showing = std::exchange(m_showing, true);
        CDialog::OnInitDialog();
        m_showing = showing;
    }
    set_density(m_density[0], Current_Tuning.inkdensity);
    SetDlgItemText(IDC_DENSITY1_LABEL, Build_Texts.density_black_label);
    set_density(m_density[1], Current_Tuning.inkdensity2);
    SetDlgItemText(IDC_DENSITY2_LABEL, Build_Texts.density_color_label);

    // Monochrome output has one ink, and a colour photo paper one density for all its inks:
    // the second density goes, and on photo paper the first loses its label as well.
    const bool single_density = Color_Output && default_row().single_density != 0;
    if (!Color_Output || single_density) {
        // Hiding changes no data: a hidden second density keeps its value, is reset by OnReset and
        // is written by OnOK.
        for (int id : {IDC_DENSITY2_SLIDER, IDC_DENSITY2_EDIT, IDC_DENSITY2_LABEL})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        for (int id : Density2_Scale)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    if (single_density)
        GetDlgItem(IDC_DENSITY1_LABEL)->ShowWindow(SW_HIDE);
    return TRUE;
}

void CDlgDetailSetting::show_text(Density& density, LPCWSTR text) {
    // The previous state is restored, not just cleared, so a call made while m_showing is set
    // leaves it set.
    const bool showing = std::exchange(m_showing, true);
    density.edit.SetWindowText(text);
    m_showing = showing;
}

void CDlgDetailSetting::set_density(Density& density, LONG value) {
    density.value = value;
    density.text.Format(u"%d", value);
    show_text(density, density.text);
    // The range comes before SetPos, as a slider confines its position to the current range: with
    // the default 0 to 100, -20 would become 0.
    density.slider.SetRange(Density_Minimum, Density_Maximum, TRUE);
    density.slider.SetTicFreq(Density_Maximum);
    density.slider.SetPageSize(1);
    density.slider.SetPos(value);
}

void CDlgDetailSetting::slider_moved(Density& density) {
    density.value = density.slider.GetPos();
    density.text.Format(u"%d", density.value);
    show_text(density, density.text);
}

void CDlgDetailSetting::edit_changed(Density& density) {
    if (m_showing || !UpdateData(TRUE))
        return;
    const CString text = density.text;
    if (text.IsEmpty() || text == u"-" || text == u"+")
        return;
    const WCHAR first = text.GetAt(0);
    if (first != u'-' && first != u'+' && !is_digit(first)) {
        show_text(density, u"");
        return;
    }
    for (int i = 1; i < text.GetLength(); ++i) {
        if (!is_digit(text.GetAt(i))) {
            // The part kept is a change of its own: it moves the value and the slider, and
            // puts the caret at its end so that the next keystroke follows it.
            density.edit.SetWindowText(text.Left(i));
            caret_to_end(density);
            return;
        }
    }
    LONG value = decimal_value(text);
    if (value < Density_Minimum) {
        show_text(density, u"-50");
        value = Density_Minimum;
    } else if (value > Density_Maximum) {
        show_text(density, u"50");
        value = Density_Maximum;
    }
    density.value = value;
    density.slider.SetPos(value);
    caret_to_end(density);
}

void CDlgDetailSetting::caret_to_end(Density& density) {
    const int end = ::GetWindowTextLengthW(density.edit.GetSafeHwnd());
    density.edit.SetSel(end, end);
}

void CDlgDetailSetting::OnUpdateDensity1() {
    edit_changed(m_density[0]);
}

void CDlgDetailSetting::OnUpdateDensity2() {
    edit_changed(m_density[1]);
}

void CDlgDetailSetting::OnSliderDensity1(NMHDR* /*header*/, LRESULT* result) {
    slider_moved(m_density[0]);
    *result = 0;
}

void CDlgDetailSetting::OnSliderDensity2(NMHDR* /*header*/, LRESULT* result) {
    slider_moved(m_density[1]);
    *result = 0;
}

void CDlgDetailSetting::OnReset() {
    const Tuning_Entry defaults = default_row().entry;
    set_density(m_density[0], defaults.inkdensity);
    set_density(m_density[1], defaults.inkdensity2);
}

void CDlgDetailSetting::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Taken from value, not from the text: with a lone "-" in the edit, the last accepted number
    // is stored.
    Current_Tuning.inkdensity = m_density[0].value;
    Current_Tuning.inkdensity2 = m_density[1].value;
    EndDialog(IDOK);
}
