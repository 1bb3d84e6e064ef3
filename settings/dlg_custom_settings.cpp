/*
 * Runs the custom properties dialog on a working copy of the plot configuration's custom items.
 * OnInitDialog loads the settings file, reads the items and fills the controls; the handlers then
 * work on m_settings, m_substitution and the shared Current_Tuning, and OnOK writes the items and
 * saves the file. Media, resolution, cartridge configuration and colour output together select a
 * set of tuning values, so a change of media swaps the contents of Current_Tuning. Settings_Saved
 * carries from one handler to the next whether the file matches the dialog, which the export asks
 * for.
 */
#include "dlg_custom_settings.h"

#include "advanced_settings.h"
#include "custom_dialog_ids.h"
#include "default_tuning_table.h"
#include "dialog_state.h"
#include "dlg_detail_setting.h"
#include "module_strings.h"
#include "settings_file.h"
#include "settings_message.h"
#include "settings_transfer.h"
#include "tuning_slots.h"

#include "module/build_identity.h"

#include <heidi/hcreg.h>

#include <string>

namespace {

constexpr int Colour_Media_Entries = 12;
constexpr int Mono_Media_Entries = 8;
constexpr int Correction_Entries = 2;
constexpr const WCHAR* Gamma_Entries[] = {u"1.8", u"2.2"};

// Media entries (from 0) whose colour correction the user may choose.
bool correction_selectable(const Custom_Settings& settings) {
    // Both tables are indexed by media: with colour output and the `mk` cartridge, media 2 gives
    // true and media 3 false; in monochrome, media 2 gives true and media 4 false.
    constexpr bool Colour[Colour_Media_Entries] = {true,  false, true, false, true, true,
                                                   false, false, true, true,  true, true};
    constexpr bool Mono[Mono_Media_Entries] = {true,  false, true,  false,
                                               false, false, false, false};
    // With colour output the table is asked only for the `mk` cartridge; the other configuration
    // is answered here whatever its media index is.
    if (settings.color_output && settings.cartrige_opt != 0)
        return true;
    // An index outside the table, such as -1 for no selection, counts as not selectable. The range
    // tests must stand before the lookup.
    const LONG media = settings.media_index_in_use();
    if (settings.color_output)
        return media >= 0 && media < Colour_Media_Entries && Colour[media];
    return media >= 0 && media < Mono_Media_Entries && Mono[media];
}

int check_of(LONG bothway) {
    return bothway == 1 ? BST_CHECKED : BST_UNCHECKED;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgCustomSettings, CDialog)
ON_BN_CLICKED(IDC_CHANGE_COLOR, OnChangeColor)
ON_BN_CLICKED(IDC_DRAW_TO_BLACK, OnDrawToBlack)
ON_BN_CLICKED(IDC_CONVERT_COLOR1, OnConvertColor1)
ON_BN_CLICKED(IDC_CONVERT_COLOR2, OnConvertColor2)
ON_BN_CLICKED(IDC_CONVERT_COLOR3, OnConvertColor3)
ON_CBN_SELCHANGE(IDC_COMPARE_COLOR1, OnSelchangeCompareColor1)
ON_CBN_SELCHANGE(IDC_COMPARE_COLOR2, OnSelchangeCompareColor2)
ON_CBN_SELCHANGE(IDC_COMPARE_COLOR3, OnSelchangeCompareColor3)
ON_CBN_SELCHANGE(IDC_SWAP_COLOR1, OnSelchangeSwapColor1)
ON_CBN_SELCHANGE(IDC_SWAP_COLOR2, OnSelchangeSwapColor2)
ON_CBN_SELCHANGE(IDC_SWAP_COLOR3, OnSelchangeSwapColor3)
ON_CBN_SELCHANGE(IDC_MEDIA, OnSelchangeMedia)
ON_CBN_SELCHANGE(IDC_COLOR_CORRECT, OnSelchangeColorCorrect)
ON_CBN_SELCHANGE(IDC_GAMMA, OnSelchangeGamma)
ON_BN_CLICKED(IDC_BOTHWAY, OnBothway)
ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelpButton)
ON_BN_CLICKED(IDC_PAPER_CONFIGURATION, OnPaperConfiguration)
ON_BN_CLICKED(IDC_IMPORT, OnImport)
ON_BN_CLICKED(IDC_EXPORT, OnExport)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgCustomSettings::CDlgCustomSettings(HT_Smart_Pointer<HT_Plotter_Definition> definition,
                                       CWnd* parent)
    : CDialog(IDD_CUSTOM_SETTINGS, parent), m_definition(std::move(definition)) {}

void CDlgCustomSettings::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MEDIA, m_media);
    DDX_Control(dx, IDC_COLOR_CORRECT, m_color_correct);
    DDX_Control(dx, IDC_GAMMA, m_gamma);
    m_substitution.exchange(dx);
}

BOOL CDlgCustomSettings::OnInitDialog() {
    load_settings_file(m_hWnd);
    // The base class runs DoDataExchange, which attaches the list controls. No list can be filled
    // before this call.
    CDialog::OnInitDialog();
    create_dialog_palette();

    // Fills both m_settings and Current_Tuning. The lists, the labels and the tuning row below are
    // all derived from these two, so nothing that depends on them may move above this line.
    read_custom_settings(m_settings, *m_definition);
    Color_Output = m_settings.color_output;
    m_substitution.open(*this, m_settings);

    fill_media_list();
    update_color_correction();
    SetDlgItemText(
        IDC_PRINT_MODE,
        load_module_string(m_settings.speed_mode() ? IDS_PRINT_MODE_SPEED : IDS_PRINT_MODE_QUALITY)
            .c_str());
    fill_gamma_list();
    show_bothway();
    Tuning_Row = tuning_row(m_settings.media_index_in_use(), horizontal_resolution(),
                            m_settings.cartrige_opt, m_settings.color_output);
    // Moves the check states that m_substitution.open left in its members to the boxes. The
    // exchange inside CDialog::OnInitDialog ran before those states were known.
    UpdateData(FALSE);
    return TRUE;
}

// The `pk` cartridge configuration offers no media.
void CDlgCustomSettings::fill_media_list() {
    m_media.ResetContent();
    if (m_settings.cartrige_opt == 0) {
        const int count = m_settings.color_output ? Colour_Media_Entries : Mono_Media_Entries;
        for (int n = 0; n < count; ++n) {
            const std::u16string name = load_module_string(IDS_FIRST_MEDIA + n);
            // An entry's position serves as the media index, so the list ends at the first missing
            // name; skipping it would shift the later entries onto wrong media.
            if (name.empty())
                break;
            m_media.AddString(name.c_str());
        }
    }
    // With an empty list or an index beyond its end, SetCurSel leaves nothing selected.
    m_media.SetCurSel(m_settings.media_index_in_use());
}

void CDlgCustomSettings::fill_gamma_list() {
    m_gamma.ResetContent();
    for (const WCHAR* entry : Gamma_Entries)
        m_gamma.AddString(entry);
    // The tuning value is the entry's position: 0 is 1.8 and 1 is 2.2. SetCurSel sends no
    // CBN_SELCHANGE, so refilling the list does not run OnSelchangeGamma and leaves Settings_Saved
    // alone.
    m_gamma.SetCurSel(Current_Tuning.gamma);
}

void CDlgCustomSettings::update_color_correction() {
    const bool selectable = correction_selectable(m_settings);
    // A media without a choice leaves the list empty and disabled, but color_correct_mode keeps
    // its value and is shown again once a media with a choice is selected.
    m_color_correct.ResetContent();
    if (selectable) {
        const UINT first =
            m_settings.color_output ? IDS_FIRST_CORRECTION_COLOR : IDS_FIRST_CORRECTION_MONO;
        for (int n = 0; n < Correction_Entries; ++n)
            m_color_correct.AddString(load_module_string(first + n).c_str());
        m_color_correct.SetCurSel(m_settings.color_correct_mode);
    }
    m_color_correct.EnableWindow(selectable);
}

// Only 0 and 1 are states of the check box; any other value leaves it as it is.
void CDlgCustomSettings::show_bothway() {
    if (Current_Tuning.bothway == 0 || Current_Tuning.bothway == 1)
        CheckDlgButton(IDC_BOTHWAY, check_of(Current_Tuning.bothway));
}

void CDlgCustomSettings::OnChangeColor() {
    m_substitution.change_color_clicked(*this);
}

void CDlgCustomSettings::OnDrawToBlack() {
    m_substitution.draw_to_black_clicked(*this);
}

void CDlgCustomSettings::OnConvertColor1() {
    m_substitution.convert_clicked(*this, 0);
}

void CDlgCustomSettings::OnConvertColor2() {
    m_substitution.convert_clicked(*this, 1);
}

void CDlgCustomSettings::OnConvertColor3() {
    m_substitution.convert_clicked(*this, 2);
}

void CDlgCustomSettings::OnSelchangeCompareColor1() {
    m_substitution.list_changed(*this, 0);
}

void CDlgCustomSettings::OnSelchangeCompareColor2() {
    m_substitution.list_changed(*this, 1);
}

void CDlgCustomSettings::OnSelchangeCompareColor3() {
    m_substitution.list_changed(*this, 2);
}

void CDlgCustomSettings::OnSelchangeSwapColor1() {
    // Lists 0 to 2 are the source colours, so the print colours begin at index 3.
    m_substitution.list_changed(*this, 3);
}

void CDlgCustomSettings::OnSelchangeSwapColor2() {
    m_substitution.list_changed(*this, 4);
}

void CDlgCustomSettings::OnSelchangeSwapColor3() {
    m_substitution.list_changed(*this, 5);
}

void CDlgCustomSettings::OnSelchangeMedia() {
    const int selected = m_media.GetCurSel();
    if (selected != m_settings.media_index_in_use()) {
        // The values being edited belong to the media that is left, so they are stored under the
        // old index before it changes. Going from media 2 to media 5, Current_Tuning goes to the
        // entry of 2 and is then loaded from that of 5; switching the index first would overwrite
        // the values of 5.
        store_tuning_entry(m_settings.media_index_in_use(), horizontal_resolution(),
                           m_settings.cartrige_opt, m_settings.color_output, Current_Tuning);
        m_settings.set_media_index_in_use(selected);
    }
    load_tuning_entry(m_settings.media_index_in_use(), horizontal_resolution(),
                      m_settings.cartrige_opt, m_settings.color_output, Current_Tuning);
    // Gamma and bidirectional printing come from the newly loaded values, while the colour
    // correction depends on the media itself, so all three controls are refreshed.
    fill_gamma_list();
    update_color_correction();
    show_bothway();
    Settings_Saved = false;
}

void CDlgCustomSettings::OnSelchangeColorCorrect() {
    m_settings.color_correct_mode = m_color_correct.GetCurSel();
}

void CDlgCustomSettings::OnSelchangeGamma() {
    Current_Tuning.gamma = m_gamma.GetCurSel();
    Settings_Saved = false;
}

void CDlgCustomSettings::OnBothway() {
    // The exchange does not cover this box, so its state is read directly. Current_Tuning holds it
    // as 1 or 0, the two values show_bothway accepts.
    Current_Tuning.bothway = IsDlgButtonChecked(IDC_BOTHWAY) == BST_CHECKED ? 1 : 0;
    UpdateData(TRUE);
    Settings_Saved = false;
}

void CDlgCustomSettings::OnPaperConfiguration() {
    // Worked out anew because OnSelchangeMedia does not update Tuning_Row; without this the paper
    // configuration could get the row of the media selected at opening.
    Tuning_Row = tuning_row(m_settings.media_index_in_use(), horizontal_resolution(),
                            m_settings.cartrige_opt, m_settings.color_output);
    CDlgDetailSetting paper_configuration(this);
    if (paper_configuration.DoModal() == IDOK)
        Settings_Saved = false;
}

// An import replaces every slot: the selected media shows its values from the imported file.
void CDlgCustomSettings::OnImport() {
    if (!import_settings_file(this))
        return;
    load_tuning_entry(m_settings.media_index_in_use(), horizontal_resolution(),
                      m_settings.cartrige_opt, m_settings.color_output, Current_Tuning);
    // The import leaves media, cartridge configuration and colour output as they were, so the
    // colour-correction list needs no refresh.
    fill_gamma_list();
    show_bothway();
}

void CDlgCustomSettings::OnExport() {
    export_settings_file(this, Settings_Saved);
}

void CDlgCustomSettings::OnHelpButton() {
    _DoHtmlHelp(Build_Help_File, u"html/menu02", 0);
}

BOOL CDlgCustomSettings::OnHelpInfo(HELPINFO*) {
    // TRUE reports the help request as handled, so F1 opens nothing and the help button is this
    // dialog's way to the help page.
    return TRUE;
}

void CDlgCustomSettings::OnOK() {
    // When the exchange fails the dialog stays open with nothing written.
    if (!UpdateData(TRUE))
        return;
    Settings_Saved = true;
    m_substitution.store(m_settings);
    // Takes the tuning values from Current_Tuning, so it must run before the other print mode's
    // values are loaded into it below.
    write_custom_settings(m_settings);
    // The items hold the user's choice all the same; the user learns that the file does not, and
    // an export, which copies the file, waits for a save that works.
    if (!save_settings_file(m_settings.media_index_in_use(), horizontal_resolution(),
                            m_settings.cartrige_opt, m_settings.color_output)) {
        // Fetched at once, before another call can replace it.
        const DWORD error = GetLastError();
        Settings_Saved = false;
        show_settings_not_saved(m_hWnd, Advanced_Settings.file_path, error);
    }
    // The other print mode of the same media, from its slot of the settings file. A media
    // without a slot has nothing to give the other mode, whose items then stay as they are.
    const float other_resolution = horizontal_resolution() == 300.0f ? 600.0f : 300.0f;
    // At 300 dpi the other mode is 600 dpi; at any other resolution it is 300 dpi, in line with
    // speed_mode(). The load overwrites Current_Tuning, which by now has served the current mode,
    // and the dialog closes right after.
    if (load_tuning_entry(m_settings.media_index_in_use(), other_resolution,
                          m_settings.cartrige_opt, m_settings.color_output, Current_Tuning))
        write_other_mode_tuning(m_settings, *m_definition, Current_Tuning);
    EndDialog(IDOK);
}

void CDlgCustomSettings::OnCancel() {
    // In this class only OnOK writes the configuration's items, so leaving here drops the working
    // copy and the items keep their values.
    Settings_Saved = false;
    EndDialog(IDCANCEL);
}
