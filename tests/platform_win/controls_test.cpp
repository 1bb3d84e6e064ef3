// The controls of a dialog template: what the template makes of them, and how buttons and combo
// boxes answer their messages and tell their dialog.
#include "window_fixture.h"

namespace {

constexpr UINT Controls_Template = 12;

// Creates a new dialog from the template for each test. item() gives the handle to send messages
// to and shown() the recorded state behind it, so a test can act through the Windows calls and
// check the result in the record.
class Controls : public Window_Test {
protected:
    void SetUp() override {
        Window_Test::SetUp();
        m_dialog = create(Controls_Template);
        // A fatal failure here keeps the test body from running, so the tests can use m_dialog
        // without checking it.
        ASSERT_NE(m_dialog, nullptr);
    }
    HWND item(int id) const { return GetDlgItem(m_dialog, id); }
    const Platform_Window& shown(int id) const { return recorded(item(id)); }

    // The WM_COMMAND notifications the dialog heard, as (id, code).
    std::vector<std::pair<int, int>> notifications() const {
        std::vector<std::pair<int, int>> found;
        for (const Heard_Message& m : heard()) {
            // The low word of wParam is the control's id and the high word the notification code.
            if (m.message == WM_COMMAND)
                found.emplace_back(LOWORD(m.wparam), HIWORD(m.wparam));
        }
        return found;
    }

    HWND m_dialog = nullptr;
};

TEST_F(Controls, TemplateMakesEachKindWithItsClassAndStyle) {
    struct Expected {
        int id;
        const char16_t* class_name;
        DWORD style;
    };
    const DWORD child = WS_CHILD | WS_VISIBLE;
    // In the order of the template, as the loop compares by position. Styles must match in full,
    // so an extra or missing bit fails: 302, for example, has CBS_SORT but no WS_VSCROLL.
    const Expected expected[] = {
        {0xFFFF, WC_BUTTONW, child | BS_GROUPBOX},
        {200, WC_BUTTONW, child | BS_AUTOCHECKBOX | WS_TABSTOP},
        {201, WC_BUTTONW, child | BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED},
        {300, WC_COMBOBOXW, child | CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL},
        {301, WC_COMBOBOXW,
         child | CBS_DROPDOWNLIST | WS_TABSTOP | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL},
        {302, WC_COMBOBOXW, child | CBS_DROPDOWNLIST | WS_TABSTOP | CBS_SORT | WS_DISABLED},
        {400, WC_STATICW, child | SS_SUNKEN},
        {1, WC_BUTTONW, child | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {2, WC_BUTTONW, child | BS_PUSHBUTTON | WS_TABSTOP},
        {500, WC_BUTTONW, child | BS_PUSHBUTTON | WS_TABSTOP},
    };
    const auto controls = Platform_Headless().children(m_dialog);
    ASSERT_EQ(controls.size(), std::size(expected));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(controls[i]->id, expected[i].id);
        EXPECT_EQ(controls[i]->class_name, expected[i].class_name);
        EXPECT_EQ(controls[i]->style, expected[i].style);
    }
    EXPECT_FALSE(shown(201).enabled());
    // Entries are as tall as the font's base unit height and two more (13 + 2 at 9 points).
    EXPECT_EQ(shown(300).item_height, 15);
    EXPECT_EQ(SendMessageW(item(301), CB_GETITEMHEIGHT, 0, 0), 15);
    // The dialog left the focus to the system: the first control the tab key reaches.
    EXPECT_EQ(GetFocus(), item(200));
    EXPECT_TRUE(shown(200).focused);
}

TEST_F(Controls, AutoCheckBoxTicksItselfWhenClickedAndTellsTheDialog) {
    // Drops what the dialog heard while it was created, so that only the clicks are counted.
    heard().clear();
    SendMessageW(item(200), BM_CLICK, 0, 0);
    EXPECT_EQ(shown(200).check, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, 200), static_cast<UINT>(BST_CHECKED));
    // The second click takes the tick away again, and it is reported just like the first.
    SendMessageW(item(200), BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, 200), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(notifications(),
              (std::vector<std::pair<int, int>>{{200, BN_CLICKED}, {200, BN_CLICKED}}));

    // Setting the check is no click: the dialog hears nothing.
    heard().clear();
    CheckDlgButton(m_dialog, 200, BST_CHECKED);
    EXPECT_EQ(shown(200).check, BST_CHECKED);
    EXPECT_TRUE(notifications().empty());
}

TEST_F(Controls, DisabledButtonIgnoresClicksUntilEnabled) {
    heard().clear();
    SendMessageW(item(201), BM_CLICK, 0, 0);
    EXPECT_EQ(shown(201).check, BST_UNCHECKED);
    EXPECT_TRUE(notifications().empty());

    // EnableWindow returns whether the window was disabled before the call, not whether the call
    // succeeded.
    EXPECT_TRUE(EnableWindow(item(201), TRUE)); // it was disabled
    EXPECT_TRUE(IsWindowEnabled(item(201)));
    SendMessageW(item(201), BM_CLICK, 0, 0);
    EXPECT_EQ(shown(201).check, BST_CHECKED);
}

TEST_F(Controls, DisablingTheFocusedControlTakesTheFocusAway) {
    ASSERT_EQ(GetFocus(), item(200));
    // FALSE because the control was enabled until now. The focus then belongs to no window; it
    // doesn't move on to the next control.
    EXPECT_FALSE(EnableWindow(item(200), FALSE));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(shown(200).focused);
    EXPECT_TRUE(shown(200).style & WS_DISABLED);
}

// Returns the index the entry was given, which in a sorted list depends on its text.
LRESULT add(HWND combo, const char16_t* text) {
    return SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

TEST_F(Controls, ComboBoxHoldsEntriesWithDataAndOneSelection) {
    const HWND combo = item(300);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(add(combo, u"Blanc"), 0);
    EXPECT_EQ(add(combo, u"Rouge"), 1);
    // Inserting at 0 moves the others down: the list is now Noir, Blanc, Rouge. Index 2 below is
    // therefore Rouge, and 3 is past the end.
    EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"Noir")), 0);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 2, 0xFFFFFF), 0);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 3, 1), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 2, 0), 0xFFFFFF);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);

    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(shown(300).selected_text(), u"Rouge");
    // An entry inserted above the selection moves it down with its entry.
    SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"Vert"));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
    // Starting at -1 searches from the first entry. The match ignores case but needs the whole
    // text, so "rouge" finds entry 3 of Vert, Noir, Blanc, Rouge and "Rou" finds nothing.
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(u"rouge")),
              3);
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(u"Rou")),
              CB_ERR);

    WCHAR text[16];
    // Both results leave out the terminator, so a buffer for the text needs one place more than
    // the length returned.
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 1, 0), 4);
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_EQ(std::u16string(text), u"Noir");
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(text)), CB_ERR);

    // Deleting the selected entry leaves none selected; an index past the end selects none.
    EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 3, 0), 3);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // Selects an entry first, so that the failing call after it has a selection to take away.
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 7, 0), CB_ERR);
    EXPECT_EQ(shown(300).selection, -1);

    EXPECT_EQ(SendMessageW(combo, CB_RESETCONTENT, 0, 0), 0);
    EXPECT_TRUE(shown(300).items.empty());
}

TEST_F(Controls, SortedComboBoxPlacesEntriesInOrder) {
    const HWND combo = item(302);
    // The order ignores case: "bleu" comes between "Blanc" and "Rouge", where a comparison of
    // character codes would put it last. The list is filled although the control is disabled,
    // which stops the user but not these messages.
    for (const char16_t* text : {u"Vert", u"bleu", u"Rouge", u"Blanc"})
        add(combo, text);
    std::vector<std::u16string> texts;
    for (const Platform_List_Item& entry : shown(302).items)
        texts.push_back(entry.text);
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Blanc", u"bleu", u"Rouge", u"Vert"}));
}

// Answers WM_MEASUREITEM with a height of 20 instead of the 15 offered, and returns TRUE to say
// that it did. Its checks hold for each such message, so a question from any control but 301
// fails.
INT_PTR measuring_procedure(HWND, UINT message, WPARAM, LPARAM lparam) {
    if (message == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        EXPECT_EQ(measure->CtlType, static_cast<UINT>(ODT_COMBOBOX));
        EXPECT_EQ(measure->CtlID, 301u);
        EXPECT_EQ(measure->itemHeight, 15u);
        measure->itemHeight = 20;
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

TEST_F(Controls, OwnerDrawnListAsksItsDialogForTheEntryHeight) {
    // The procedure has to be passed at creation, since the height is asked for while the controls
    // are being made. 300 isn't owner-drawn and keeps the height from the font.
    const HWND dialog = create(Controls_Template, measuring_procedure);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(recorded(GetDlgItem(dialog, 301)).item_height, 20);
    EXPECT_EQ(recorded(GetDlgItem(dialog, 300)).item_height, 15);
}

TEST_F(Controls, TextsReadBackWithinTheBuffer) {
    // Room for four characters and the terminator, so the text of seven characters is cut to
    // "Tick". GetWindowTextLengthW still gives the full length.
    WCHAR text[5];
    EXPECT_EQ(GetDlgItemTextW(m_dialog, 200, text, 5), 4u);
    EXPECT_EQ(std::u16string(text), u"Tick");
    EXPECT_EQ(GetWindowTextLengthW(item(200)), 7);
    // A control that doesn't exist gives 0 and also empties the buffer, which still held "Tick".
    EXPECT_EQ(GetDlgItemTextW(m_dialog, 999, text, 5), 0u);
    EXPECT_EQ(std::u16string(text), u"");
    EXPECT_EQ(GetDlgCtrlID(item(400)), 400);
    EXPECT_EQ(GetParent(item(400)), m_dialog);
}

} // namespace
