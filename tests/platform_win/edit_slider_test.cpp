// Edits and sliders in a modal dialog played by the script: what typing and dragging change and
// what the dialog hears of it, the edit's limit, the read-only edit, the slider's range.
#include "window_fixture.h"

#include <commctrl.h>
#include <win/ui_script.h>

namespace {

constexpr UINT Typing_Template = 13;
constexpr int Edit = 600;
constexpr int Read_Only = 601;
constexpr int Slider = 610;

// What the dialog heard from its controls, in order: (id, notification code).
std::vector<std::pair<int, UINT>>& notifications() {
    // Lives for the whole run and is shared by the dialog procedure and the tests, so entries
    // survive the dialog's closing and SetUp has to clear them.
    static std::vector<std::pair<int, UINT>> heard;
    return heard;
}

// Sets the limits when the dialog starts, closes it on OK, and records every other WM_COMMAND and
// WM_NOTIFY for the tests to compare afterwards.
INT_PTR typing_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        SendDlgItemMessageW(window, Edit, EM_LIMITTEXT, 2, 0);
        // MAKELONG puts the minimum in the low word and the maximum in the high word. Each is a
        // signed 16-bit value, so -50 survives the packing.
        SendDlgItemMessageW(window, Slider, TBM_SETRANGE, TRUE, MAKELONG(-50, 50));
        return TRUE;
    }
    // Handled before the recording below, so the ENTER that closes the dialog leaves no entry in
    // the list and the tests count only edit and slider notifications.
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK) {
        EndDialog(window, IDOK);
        return TRUE;
    }
    if (message == WM_COMMAND)
        notifications().emplace_back(LOWORD(wparam), HIWORD(wparam));
    // WM_NOTIFY carries its code in the NMHDR behind lparam rather than in the high word of
    // wparam, hence the separate branch.
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        notifications().emplace_back(static_cast<int>(header->idFrom), header->code);
    }
    return FALSE;
}

class Edit_And_Slider : public Window_Test {
protected:
    void SetUp() override {
        Window_Test::SetUp();
        notifications().clear();
    }
    // The script is queued first because DialogBoxParamW returns only once EndDialog was called.
    // Each script passed here therefore ends with "key ENTER", which presses OK and makes the
    // result IDOK.
    INT_PTR run(const std::string& script) {
        Platform_Script().push(Platform_Parse_UI_Script(script));
        return DialogBoxParamW(m_module, MAKEINTRESOURCEW(Typing_Template), nullptr,
                               typing_procedure, 0);
    }
    // Looks through the headless back end's window records, which can still be read after the
    // dialog has closed. The parent test skips top-level windows, and the first child with the id
    // is returned. An unknown id throws, since there is no record to refer to.
    static const Platform_Window& last_state(int id) {
        for (const Platform_Window& window : Platform_Headless().windows()) {
            if (window.parent && window.id == id)
                return window;
        }
        throw std::runtime_error("no such control recorded");
    }
};

TEST_F(Edit_And_Slider, TheTemplateMakesEditsAndASlider) {
    run("key ENTER\n");
    const DWORD edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    EXPECT_EQ(last_state(Edit).class_name, WC_EDITW);
    EXPECT_EQ(last_state(Edit).style, edit);
    EXPECT_EQ(last_state(Read_Only).style, edit | ES_READONLY);
    EXPECT_EQ(last_state(Slider).class_name, TRACKBAR_CLASSW);
    EXPECT_EQ(last_state(Slider).style, WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS);
}

TEST_F(Edit_And_Slider, EveryTypedCharacterIsHeardAndTheLimitRefusesMore) {
    // With the limit of 2, '1' and '2' each cause EN_UPDATE then EN_CHANGE, while '3' is dropped
    // and causes neither: four entries, and the caret stands at 2, after "12".
    EXPECT_EQ(run("type 600 123\nkey ENTER\n"), IDOK);
    EXPECT_EQ(last_state(Edit).text, u"12");
    EXPECT_EQ(last_state(Edit).selection_start, 2);
    const std::vector<std::pair<int, UINT>> heard = {
        {Edit, EN_UPDATE}, {Edit, EN_CHANGE}, {Edit, EN_UPDATE}, {Edit, EN_CHANGE}};
    EXPECT_EQ(notifications(), heard);
}

TEST_F(Edit_And_Slider, TypingReplacesTheWholeTextAndNothingDeletesIt) {
    // Each "type" line starts by replacing what the edit holds, and one without text empties it.
    EXPECT_EQ(run("type 600 ab\ntype 600 c\ntype 600\nkey ENTER\n"), IDOK);
    EXPECT_EQ(last_state(Edit).text, u"");
    // a, b, then c over "ab", then the deletion of "c".
    EXPECT_EQ(notifications().size(), 8u);
}

TEST_F(Edit_And_Slider, AReadOnlyEditTakesNoTyping) {
    // A refused event is put on record and does not stop the script: ENTER still closes the
    // dialog.
    run("type 601 x\nkey ENTER\n");
    ASSERT_EQ(Platform_Script().refused().size(), 1u);
    EXPECT_EQ(Platform_Script().refused()[0].reason, "edit 601 is read-only");
    EXPECT_EQ(last_state(Read_Only).text, u"");
    EXPECT_TRUE(notifications().empty());
}

TEST_F(Edit_And_Slider, ADragStaysInTheRangeAndTellsTheDialogTwice) {
    // -70 lies below the range set in WM_INITDIALOG, so the position ends at -50. The dialog is
    // notified even though the drag was cut short.
    EXPECT_EQ(run("slide 610 -70\nkey ENTER\n"), IDOK);
    EXPECT_EQ(last_state(Slider).slider.minimum, -50);
    EXPECT_EQ(last_state(Slider).slider.maximum, 50);
    EXPECT_EQ(last_state(Slider).slider.position, -50);
    const std::vector<std::pair<int, UINT>> heard = {{Slider, NM_CUSTOMDRAW},
                                                     {Slider, NM_RELEASEDCAPTURE}};
    EXPECT_EQ(notifications(), heard);
}

TEST_F(Edit_And_Slider, WhatTheUserCannotTypeOrSlideIsRefused) {
    // The control's kind is checked against the event. Both refusals are kept in script order, so
    // the first one did not prevent the second event from being played.
    run("type 610 1\nslide 600 3\nkey ENTER\n");
    ASSERT_EQ(Platform_Script().refused().size(), 2u);
    EXPECT_EQ(Platform_Script().refused()[0].reason, "control 610 is no edit");
    EXPECT_EQ(Platform_Script().refused()[1].reason, "control 600 is no slider");
}

TEST(Edit_And_Slider_Script, SlidesNeedAPosition) {
    // A missing position, a position that is no number and a missing control id are all rejected
    // while parsing, so no dialog is needed here.
    for (const char* wrong : {"slide 610\n", "slide 610 far\n", "type\n"})
        EXPECT_THROW(Platform_Parse_UI_Script(wrong), Platform_Script_Error) << wrong;
    // Spaces before and after the text are dropped, while the one between a and b is kept.
    const auto events = Platform_Parse_UI_Script("type 600  a b \n");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, "a b");
}

TEST_F(Edit_And_Slider, SetMessagesKeepTheSliderWithinItsRange) {
    // No script or modal loop here: the messages go straight to the slider of a dialog that stays
    // open.
    const HWND dialog = create(Typing_Template);
    ASSERT_NE(dialog, nullptr);
    const HWND slider = GetDlgItem(dialog, Slider);
    SendMessageW(slider, TBM_SETRANGEMIN, FALSE, 10);
    SendMessageW(slider, TBM_SETRANGEMAX, FALSE, 20);
    // 99 is above the new maximum, so the position stops at 20.
    SendMessageW(slider, TBM_SETPOS, TRUE, 99);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 20);
    // The message answers with the previous page size. That this is 20 has nothing to do with the
    // maximum of 20.
    EXPECT_EQ(SendMessageW(slider, TBM_SETPAGESIZE, 0, 1), 20);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPAGESIZE, 0, 0), 1);
    // Lowering the maximum below the current position pulls the position down with it, from 20 to
    // 15.
    SendMessageW(slider, TBM_SETRANGEMAX, FALSE, 15);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 15);
}

} // namespace
