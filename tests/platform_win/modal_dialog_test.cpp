// Modal dialogs run by the back end from an event script: what the dialog hears for each event,
// what ends it, and what the user cannot do.
#include "test_case_name.h"
#include "window_fixture.h"

#include <win/ui_script.h>

namespace {

// The tests queue a text script of user events, then call DialogBoxParamW, which plays the events
// into the dialog and returns only when the dialog has ended or could not be run. The dialog
// procedures answer the resulting messages, and modal_procedure also records them, so that a test
// can compare the commands heard, the recorded control states and the refused events with the
// script. The script queue and the window records are shared through global accessors, so a script
// must be pushed before the dialog or picker that is to use it. The last tests call the parser
// alone and check its events and error texts.
constexpr UINT Controls_Template = 12;

// Ends with the button's id on OK and Cancel, as a plain modal dialog does, and keeps the
// message box answers it got.
INT_PTR modal_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Recorded before any handling, so the command that ends the dialog is in the list too.
    Window_Test::heard_messages().push_back({window, message, wparam, lparam});
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
        EndDialog(window, LOWORD(wparam));
        return TRUE;
    }
    // Button 500 opens a message box inside the command handler and adds one letter to the text of
    // control 400. The control thus holds the answers in order: "Sunken" becomes "Sunkeny" after a
    // YES and "Sunkenyn" after a NO that follows.
    if (message == WM_COMMAND && LOWORD(wparam) == 500) {
        const int answer = MessageBoxW(window, u"Sure?", u"Help", MB_YESNO);
        WCHAR answers[32];
        // At most 31 characters and the terminator are read back, which bounds how many answers a
        // test can collect.
        GetDlgItemTextW(window, 400, answers, 32);
        SetDlgItemTextW(window, 400,
                        (std::u16string(answers) + (answer == IDYES ? u"y" : u"n")).c_str());
        return TRUE;
    }
    return FALSE;
}

// Never ends, whatever it hears.
INT_PTR stubborn_procedure(HWND, UINT message, WPARAM, LPARAM) {
    // Claims to have handled each command but never calls EndDialog, so neither Cancel nor the end
    // of the script closes the dialog.
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

class Modal : public Window_Test {
protected:
    // The script goes in first because DialogBoxParamW blocks until the dialog is over. Events
    // left from an earlier run stay queued, so run("") can play the rest of a script after a
    // reopen. The dialog gets no owner; a test that needs one calls DialogBoxParamW itself.
    INT_PTR run(const std::string& script, DLGPROC procedure = modal_procedure) {
        Platform_Script().push(Platform_Parse_UI_Script(script));
        return DialogBoxParamW(m_module, MAKEINTRESOURCEW(Controls_Template), nullptr, procedure,
                               0);
    }

    // The last state the dialog's control showed before it went.
    static const Platform_Window& last_state(int id) {
        // Gives the first record that has the id and a parent, so a top-level window with the same
        // id is passed over. Records outlive their windows, which is why a test can still read the
        // check state, or the destroyed flag, after the dialog has gone.
        for (const Platform_Window& window : Platform_Headless().windows()) {
            if (window.parent && window.id == id)
                return window;
        }
        // Throwing makes a wrong id fail the test instead of handing back a reference to nothing.
        throw std::runtime_error("no such control recorded");
    }

    // Reduces the heard messages to pairs of control id and notification code, the low and high
    // words of wparam, in the order they came.
    static std::vector<std::pair<int, int>> commands() {
        std::vector<std::pair<int, int>> found;
        for (const Heard_Message& m : heard()) {
            if (m.message == WM_COMMAND)
                found.emplace_back(LOWORD(m.wparam), HIWORD(m.wparam));
        }
        return found;
    }
};

using Commands = std::vector<std::pair<int, int>>;

TEST_F(Modal, ScriptEventsReachTheDialogAndEnterEndsItWithOk) {
    const INT_PTR result = run("click 200\n"
                               "select 300 0   # an empty list has no entry 0\n"
                               "key ENTER\n"
                               "click 2        # the dialog has ended: never played\n");
    EXPECT_EQ(result, IDOK);
    // The click toggled the box itself: modal_procedure does nothing for control 200.
    EXPECT_EQ(last_state(200).check, BST_CHECKED);
    EXPECT_TRUE(last_state(200).destroyed);
    EXPECT_EQ(commands(), (Commands{{200, BN_CLICKED}, {IDOK, BN_CLICKED}}));
    ASSERT_EQ(Platform_Script().refused().size(), 1u);
    EXPECT_EQ(Platform_Script().refused()[0].line, 2);
    EXPECT_EQ(Platform_Script().refused()[0].reason, "list 300 has no entry 0");
}

// ENTER presses the push button that has the focus, as Windows does; with the focus elsewhere
// (a check box) it presses the default button.
TEST_F(Modal, EnterPressesTheFocusedPushButtonElseTheDefaultOne) {
    // The first ENTER presses 500 again because the click left the focus there. The click on check
    // box 200 moves the focus to a control that is no push button, so the second ENTER goes to OK.
    EXPECT_EQ(run("click 500\nkey ENTER\nclick 200\nkey ENTER\n"), IDOK);
    EXPECT_EQ(
        commands(),
        (Commands{{500, BN_CLICKED}, {500, BN_CLICKED}, {200, BN_CLICKED}, {IDOK, BN_CLICKED}}));
    EXPECT_TRUE(Platform_Script().refused().empty());
}

// A reopen closes the dialog (as when the events run out) and is left for the host, which opens
// the dialog again; what no dialog played, and answers no box took, are refused when the host is
// done.
TEST_F(Modal, ReopenWaitsForTheHostAndWhatIsLeftUnplayedIsRefused) {
    EXPECT_EQ(run("click 200\nreopen\nanswer YES\nclick 1\nclick 2\nfile /x.txt\n"), IDCANCEL);
    // Taking the reopen clears it, so the host opens the dialog once for each request.
    ASSERT_TRUE(Platform_Script().take_reopen());
    EXPECT_FALSE(Platform_Script().take_reopen());
    EXPECT_EQ(run(""), IDOK);
    EXPECT_EQ(commands(), (Commands{{200, BN_CLICKED}, {IDCANCEL, 0}, {IDOK, BN_CLICKED}}));
    EXPECT_TRUE(Platform_Script().refused().empty());
    // Until finish() is called the leftovers could still be used by another dialog, so nothing had
    // been refused up to here.
    Platform_Script().finish();
    std::vector<std::pair<int, std::string>> refused;
    for (const Platform_Refused_Event& event : Platform_Script().refused())
        refused.emplace_back(event.line, event.reason);
    EXPECT_EQ(refused,
              (std::vector<std::pair<int, std::string>>{{3, "no message box came for the answer"},
                                                        {5, "not played: no dialog was open"},
                                                        {6, "not played: no dialog was open"}}));
    EXPECT_FALSE(Platform_Script().take_reopen());
}

TEST_F(Modal, ScriptThatRunsOutClosesTheDialogAsCancel) {
    EXPECT_EQ(run(""), IDCANCEL);
    // Running out of events reaches the dialog as an ordinary Cancel command, so its own handler
    // does the closing.
    EXPECT_EQ(commands(), (Commands{{IDCANCEL, 0}}));
    EXPECT_EQ(run("key ESCAPE\n"), IDCANCEL);
    EXPECT_EQ(run("close\n"), IDCANCEL);
}

TEST_F(Modal, GreyedControlsRefuseTheUser) {
    // Each of the four events fails for a different reason, and a refusal does not stop the
    // script: the later events are still tried.
    run("click 201\nselect 302 0\nclick 999\nclick 300\n");
    std::vector<std::string> reasons;
    for (const Platform_Refused_Event& refused : Platform_Script().refused())
        reasons.push_back(refused.reason);
    EXPECT_EQ(reasons, (std::vector<std::string>{
                           "control 201 is disabled", "control 302 is disabled",
                           "the dialog has no control 999", "control 300 is no button"}));
    EXPECT_EQ(last_state(201).check, BST_UNCHECKED);
}

INT_PTR filling_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        // Two entries make entry 1 valid, where the bare template's empty list has not even entry
        // 0.
        for (const char16_t* text : {u"1.8", u"2.2"})
            SendDlgItemMessageW(window, 300, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    return modal_procedure(window, message, wparam, lparam);
}

TEST_F(Modal, SelectingAnEntryTellsTheDialogAndTakesTheFocus) {
    // The final click is needed for IDOK; without it the script would run out and give IDCANCEL.
    EXPECT_EQ(run("select 300 1\nclick 1\n", filling_procedure), IDOK);
    EXPECT_EQ(last_state(300).selection, 1);
    EXPECT_EQ(commands(), (Commands{{300, CBN_SELCHANGE}, {IDOK, BN_CLICKED}}));
    const auto selection_heard =
        std::find_if(heard().begin(), heard().end(), [](const Heard_Message& m) {
            return m.message == WM_COMMAND && HIWORD(m.wparam) == CBN_SELCHANGE;
        });
    ASSERT_NE(selection_heard, heard().end());
    // For a control's notification lparam carries the control's window handle, which a dialog may
    // use instead of the id.
    EXPECT_EQ(selection_heard->lparam, reinterpret_cast<LPARAM>(last_state(300).handle));
}

TEST_F(Modal, F1AsksTheDialogForHelpOnTheFocusedControl) {
    // A lambda converts to DLGPROC only if it captures nothing, so the result goes through a
    // static. It is reset below because a static keeps its value when the test is repeated in one
    // process.
    static int help_control = 0;
    help_control = 0;
    const DLGPROC helped = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) -> INT_PTR {
        if (message == WM_HELP)
            help_control = reinterpret_cast<const HELPINFO*>(lparam)->iCtrlId;
        return modal_procedure(window, message, wparam, lparam);
    };
    run("click 200\nkey F1\n", helped);
    EXPECT_EQ(help_control, 200);
}

TEST_F(Modal, AnswerWaitsForTheNextMessageBox) {
    // The first YES is read before its box exists and is held for it. The answers come out as y, y
    // and n, added to the control's starting text "Sunken".
    run("answer YES\nclick 500\nclick 500\nanswer NO\nclick 500\nclick 1\n");
    ASSERT_EQ(Platform_Headless().message_boxes().size(), 3u);
    // The second box found no answer waiting (the next one is meant for the third): its default
    // button, YES.
    EXPECT_EQ(last_state(400).text, u"Sunkenyyn");
    EXPECT_EQ(Platform_Headless().message_boxes()[0].owner, last_state(400).parent);
}

TEST_F(Modal, DialogThatWillNotCloseIsGivenUp) {
    // The Cancel click and the close at the end of the script both fail to end this dialog, so the
    // call destroys it and returns -1, the value that also reports a missing template.
    EXPECT_EQ(run("click 2\n", stubborn_procedure), -1);
    ASSERT_FALSE(Platform_Script().refused().empty());
    EXPECT_EQ(Platform_Script().refused().back().reason, "the dialog did not close");
    EXPECT_TRUE(last_state(2).destroyed);
}

TEST_F(Modal, OwnerIsDisabledWhileTheDialogRuns) {
    const HWND owner = create(11);
    static HWND seen_owner = nullptr;
    // Starts as true, so the test fails if no command arrives to take the reading.
    static bool owner_enabled_inside = true;
    seen_owner = owner;
    const DLGPROC checking = [](HWND window, UINT message, WPARAM wparam,
                                LPARAM lparam) -> INT_PTR {
        // Read before modal_procedure handles the command, while the dialog is certainly still
        // running.
        if (message == WM_COMMAND)
            owner_enabled_inside = IsWindowEnabled(seen_owner);
        return modal_procedure(window, message, wparam, lparam);
    };
    Platform_Script().push(Platform_Parse_UI_Script("click 1\n"));
    EXPECT_EQ(DialogBoxParamW(m_module, MAKEINTRESOURCEW(Controls_Template), owner, checking, 0),
              IDOK);
    EXPECT_FALSE(owner_enabled_inside);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(Modal, MissingTemplateRunsNothing) {
    Platform_Script().push(Platform_Parse_UI_Script("click 1\n"));
    EXPECT_EQ(DialogBoxParamW(m_module, MAKEINTRESOURCEW(99), nullptr, modal_procedure, 0), -1);
    // The procedure was not called at all, not even with WM_INITDIALOG.
    EXPECT_TRUE(heard().empty());
}

TEST_F(Modal, PickWaitsForTheNextColourPicker) {
    Platform_Script().push(Platform_Parse_UI_Script("pick 250\npick cancel\n"));
    // Picks are taken in order and need no open dialog. The first call gets 250; a cancelled pick,
    // or none waiting, gives back the index passed in, here 3 and then 5.
    EXPECT_EQ(Platform_UI().color_picker(3), 250);
    EXPECT_EQ(Platform_UI().color_picker(3), 3);
    EXPECT_EQ(Platform_UI().color_picker(5), 5);
    EXPECT_EQ(Platform_Headless().color_pickers(), (std::vector<int>{3, 3, 5}));
}

struct Faulty_Event {
    const char* text;
    const char* message;
};

class Faulty_Script : public testing::TestWithParam<Faulty_Event> {};

TEST_P(Faulty_Script, NamesTheLine) {
    try {
        Platform_Parse_UI_Script(std::string("# a comment\n\n") + GetParam().text);
        // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
        FAIL() << "accepted";
    } catch (const Platform_Script_Error& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Faulty_Script,
    testing::Values(Faulty_Event{"tap 1", "line 3: unknown event 'tap'"},
                    Faulty_Event{"click", "line 3: expected click <control id>"},
                    Faulty_Event{"click 1x", "line 3: control id '1x' is not a number"},
                    Faulty_Event{"select 1002", "line 3: expected select <control id> <entry>"},
                    Faulty_Event{"key TAB", "line 3: key takes ENTER, ESCAPE or F1, not 'TAB'"},
                    Faulty_Event{"answer MAYBE",
                                 "line 3: answer takes OK, CANCEL, YES or NO, not 'MAYBE'"},
                    Faulty_Event{"pick 256", "line 3: colour index 256 is not 0 to 255"},
                    Faulty_Event{"picture", "line 3: expected picture <file>"}),
    [](const testing::TestParamInfo<Faulty_Event>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, so the
        // event text cannot serve as it is.
        return test_case_name(info.param.text);
    });

TEST(UI_Script, PictureTakesTheRestOfTheLine) {
    const auto events = Platform_Parse_UI_Script("picture  /tmp/my dialog.png  # after\n");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Platform_UI_Event::Kind::picture);
    // The blanks before the path and before the comment are dropped, while the one inside the path
    // stays, with no need for quotes.
    EXPECT_EQ(events[0].path, "/tmp/my dialog.png");
    EXPECT_EQ(events[0].line, 1);
}

// An escaped hash is a "#" that starts no comment, in typed text and in paths; any other
// backslash is itself.
TEST(UI_Script, AnEscapedHashIsNoComment) {
    const auto events = Platform_Parse_UI_Script("type 600 \\#1 # a comment\n"
                                                 "file c:\\dir\\plan\\#2.px_\n");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text, "#1");
    // Of the three backslashes in the script's path only the one before the hash goes; those
    // before "dir" and "plan" stay.
    EXPECT_EQ(events[1].path, "c:\\dir\\plan#2.px_");
}

} // namespace
