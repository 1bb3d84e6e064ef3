// Dialogs of the framework run modally from an event script: message maps, data exchange,
// owner draw reflected to the control's wrapper, and the results of OK and Cancel.
#include <afxwin.h>
#include <win/ui_backend.h>
#include <win/ui_script.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "scratch_folder.h"

namespace {

class Owner_Drawn_List : public CComboBox {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override { measure->itemHeight = 18; }
    void DrawItem(LPDRAWITEMSTRUCT draw) override {
        CDC* dc = CDC::FromHandle(draw->hDC);
        drawn_with = dc->GetSafeHdc();
        drawn_item = static_cast<int>(draw->itemID);
    }
    HDC drawn_with = nullptr;
    // Starts at -2 because -1 is a real answer: it is the item of a draw with nothing selected.
    int drawn_item = -2;
};

class Probe_Dialog : public CDialog {
public:
    Probe_Dialog() : CDialog(20) {}

    BOOL OnInitDialog() override {
        // The base class runs the opening exchange, which attaches m_list and m_drawn to their
        // windows; AddString before it would have no window to go to.
        CDialog::OnInitDialog();
        m_list.AddString(u"1.8");
        m_list.AddString(u"2.2");
        // The opening exchange set the index before these strings were added, so the selection is
        // made again here. Doing it from the program sends no CBN_SELCHANGE, so m_selections holds
        // only what the script selects.
        m_list.SetCurSel(m_index);
        m_drawn.AddString(u"Blanc");
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, 101, m_list);
        DDX_Control(dx, 102, m_drawn);
        DDX_Check(dx, 100, m_tick);
        DDX_CBIndex(dx, 101, m_index);
        // Comes last, so the wrappers are already attached when the missing control 999 makes the
        // exchange fail, and OnInitDialog can still fill the lists.
        if (m_exchange_fails)
            dx->PrepareCtrl(999);
    }

    int m_tick = BST_CHECKED;
    int m_index = 1;
    bool m_exchange_fails = false;
    std::vector<int> m_selections;
    int m_others = 0;
    int m_help_control = 0;
    CComboBox m_list;
    Owner_Drawn_List m_drawn;

protected:
    afx_msg void OnSelectionChanged() { m_selections.push_back(m_list.GetCurSel()); }
    afx_msg void OnOther() { ++m_others; }
    afx_msg BOOL OnHelpInfo(HELPINFO* info) {
        m_help_control = info->iCtrlId;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Probe_Dialog, CDialog)
ON_CBN_SELCHANGE(101, OnSelectionChanged)
ON_BN_CLICKED(103, OnOther)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

class Framework_Dialog : public testing::Test {
protected:
    void SetUp() override { Platform_Headless().clear(); }
    void TearDown() override { Platform_Headless().clear(); }
    // The script has to be queued before DoModal, which returns only once the dialog has ended.
    static INT_PTR run(Probe_Dialog& dialog, const std::string& script) {
        Platform_Script().push(Platform_Parse_UI_Script(script));
        return dialog.DoModal();
    }
};

// The tick starts checked, so one click clears it, and selecting entry 0 replaces the initial
// index 1. The final click on 1 is IDOK, which runs the exchange back into the members before the
// dialog closes.
TEST_F(Framework_Dialog, OkTransfersTheControlsToTheMembers) {
    Probe_Dialog dialog;
    EXPECT_EQ(run(dialog, "click 100\nselect 101 0\nclick 103\nclick 103\nkey F1\nclick 1\n"),
              IDOK);
    EXPECT_EQ(dialog.m_tick, BST_UNCHECKED);
    EXPECT_EQ(dialog.m_index, 0);
    EXPECT_EQ(dialog.m_selections, std::vector<int>{0});
    EXPECT_EQ(dialog.m_others, 2);
    EXPECT_EQ(dialog.m_help_control, 103); // the button clicked last has the focus
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.m_list.GetSafeHwnd(), nullptr);
}

// The back end's window records outlast the dialog, so the tick can be checked after DoModal has
// returned.
TEST_F(Framework_Dialog, OpeningShowsTheMembers) {
    Probe_Dialog dialog;
    HWND list = nullptr;
    dialog.m_tick = BST_CHECKED;
    EXPECT_EQ(run(dialog, "click 2\n"), IDCANCEL);
    for (const Platform_Window& window : Platform_Headless().windows()) {
        if (window.id == 100) {
            EXPECT_EQ(window.check, BST_CHECKED);
        }
        if (window.id == 101)
            list = window.handle;
    }
    ASSERT_NE(list, nullptr);
    // Cancel transfers nothing back.
    EXPECT_EQ(dialog.m_tick, BST_CHECKED);
    EXPECT_EQ(dialog.m_index, 1);
}

// Had the first click closed the dialog, the click on 100 would have found no window; the empty
// refused list shows that it did.
TEST_F(Framework_Dialog, FailedTransferKeepsTheDialogOpen) {
    Probe_Dialog dialog;
    dialog.m_exchange_fails = true;
    // The opening transfer fails too; OK then fails and the dialog stays until Cancel.
    EXPECT_EQ(run(dialog, "click 1\nclick 100\nclick 2\n"), IDCANCEL);
    EXPECT_TRUE(Platform_Script().refused().empty());
}

// An edit's text exchanged with a member of at most three characters.
class Text_Dialog : public CDialog {
public:
    Text_Dialog() : CDialog(21) {}
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, 110, m_text);
        // Applies to the control exchanged just before it, so it must follow its DDX_Text. On
        // opening it sets the edit's typing limit; on OK it checks the length.
        DDV_MaxChars(dx, m_text, 3);
    }
    CString m_text = u"ab";
};

// Typing replaces the initial "ab" and stops at three characters, so "wxyz" arrives as "wxy" and
// passes the check on OK without a message.
TEST_F(Framework_Dialog, TextGoesToTheEditWithItsLimitAndComesBackOnOk) {
    Text_Dialog dialog;
    Platform_Script().push(Platform_Parse_UI_Script("type 110 wxyz\nclick 1\n"));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_text == u"wxy");
    EXPECT_TRUE(Platform_Headless().message_boxes().empty());
}

// Only the OK raises a box: opening shows the five characters without complaint, and Cancel runs
// no exchange. Hence exactly one message, and a second click is needed to end the dialog.
TEST_F(Framework_Dialog, ATextBeyondTheLimitFailsOkWithTheFrameworksMessage) {
    Text_Dialog dialog;
    // Given by the program, not typed: the limit holds only for typing.
    dialog.m_text = u"abcde";
    Platform_Script().push(Platform_Parse_UI_Script("click 1\nclick 2\n"));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const auto& boxes = Platform_Headless().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Please enter no more than 3 characters.");
    EXPECT_TRUE(dialog.m_text == u"abcde");
}

TEST_F(Framework_Dialog, OwnerDrawReachesTheListsWrapper) {
    Probe_Dialog dialog;
    // The process id keeps test processes that run at the same time from sharing a picture file.
    const std::string picture =
        (scratch_root() / ("mfc-owner-draw-" + std::to_string(getpid()) + ".png")).string();
    run(dialog, "picture " + picture + "\n");
    std::filesystem::remove(picture);
    EXPECT_NE(dialog.m_drawn.drawn_with, nullptr);
    EXPECT_EQ(dialog.m_drawn.drawn_item, -1); // nothing selected
    // The wrapper was not yet the list's when the list measured its entries.
    for (const Platform_Window& window : Platform_Headless().windows()) {
        // 15 and not the 18 that MeasureItem would give: the measuring happens while the window is
        // created, before DDX_Control attaches the wrapper.
        if (window.id == 102) {
            EXPECT_EQ(window.item_height, 15);
        }
    }
}

TEST_F(Framework_Dialog, MissingTemplateGivesMinusOne) {
    class Missing : public CDialog {
    public:
        Missing() : CDialog(77) {}
    } dialog;
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

// A wrapper deletes its handle when it is destroyed, unless the handle was detached first. The
// inner block ends the brushes while the device context lives on, and the stock brush must outlast
// the wrapper that held it.
TEST(Gdi_Wrappers, OwnWhatTheyCreate) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const HDC handle = dc.GetSafeHdc();
    {
        CBrush brush(RGB(1, 2, 3));
        CBrush black;
        ASSERT_TRUE(black.CreateStockObject(BLACK_BRUSH));
        const RECT r{0, 0, 2, 2};
        dc.FillRect(&r, &brush);
        dc.FrameRect(&r, &black);
    }
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH))); // the stock brush lives on
    CDC attached;
    attached.Attach(handle);
    // Without the Detach, both wrappers would own the same device context and each would delete
    // it.
    EXPECT_EQ(attached.Detach(), handle);
    EXPECT_EQ(GetDeviceCaps(handle, SIZEPALETTE), 0); // still alive
}

} // namespace
