// Dialogs made from templates: the window tree the user sees, the messages the procedure hears,
// texts, visibility, destruction, and handles that go stale.
#include <commctrl.h>

#include "window_fixture.h"

namespace {

constexpr UINT Full_Template = 10;   // font 9, caption, two labels, two pictures
constexpr UINT Hidden_Template = 11; // nothing but its size

class Dialog : public Window_Test {};

// What one control of the full template should look like. The rectangle is in pixels, and the
// bitmap size is that of the picture itself, which may differ from the rectangle. Labels have 0 in
// all three bitmap fields.
struct Expected_Control {
    int id;
    const char16_t* text;
    DWORD style;
    win_dialog::Rect rect;
    UINT bitmap_id;
    int bitmap_width;
    int bitmap_height;
};

// Compares field by field, so a failure tells which side is wrong.
void expect_rect(const win_dialog::Rect& actual, const win_dialog::Rect& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

TEST_F(Dialog, TemplateBecomesTheRecordedWindowTree) {
    const HWND dialog = create(Full_Template);
    ASSERT_NE(dialog, nullptr);
    const Platform_Window& window = recorded(dialog);
    EXPECT_EQ(window.class_name, WC_DIALOG);
    EXPECT_EQ(window.template_id, Full_Template);
    EXPECT_EQ(window.text, u"Probe dialog");
    EXPECT_EQ(window.style, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT);
    EXPECT_TRUE(window.shown);
    EXPECT_FALSE(window.destroyed);
    // Font 9: base units 6 x 13 pixels, so x * 6 / 4 and y * 13 / 8, rounded.
    expect_rect(window.rect, {0, 0, 300, 163});

    const DWORD text = WS_CHILD | WS_VISIBLE | SS_LEFT;
    const DWORD picture = WS_CHILD | WS_VISIBLE | SS_BITMAP;
    // In template order, with positions and sizes scaled like those of the dialog. A label 60 x 8
    // units large becomes 60 * 6 / 4 = 90 by 8 * 13 / 8 = 13 pixels, and a top of 6 units is 9.75,
    // rounded to 10.
    const Expected_Control expected[] = {
        {100, u"First label", text | SS_CENTERIMAGE, {15, 10, 90, 13}, 0, 0, 0},
        {101, u"Deuxième", text, {15, 59, 65, 13}, 0, 0, 0},
        {0xFFFF, u"", picture, {180, 20, 63, 86}, 7, 79, 79},
        // The module has no bitmap 8: the control exists and shows nothing.
        {0xFFFF, u"", picture, {9, 114, 96, 26}, 8, 0, 0},
    };
    const auto controls = Platform_Headless().children(dialog);
    ASSERT_EQ(controls.size(), std::size(expected));
    // Compared by position, because the two pictures share the id 0xFFFF and couldn't be told
    // apart by it.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i));
        const Platform_Window& control = *controls[i];
        const Expected_Control& e = expected[i];
        EXPECT_EQ(control.class_name, WC_STATICW);
        EXPECT_EQ(control.id, e.id);
        EXPECT_EQ(control.text, e.text);
        EXPECT_EQ(control.style, e.style);
        expect_rect(control.rect, e.rect);
        EXPECT_EQ(control.bitmap_id, e.bitmap_id);
        EXPECT_EQ(control.bitmap_width, e.bitmap_width);
        EXPECT_EQ(control.bitmap_height, e.bitmap_height);
        EXPECT_TRUE(control.shown);
        EXPECT_TRUE(IsWindow(control.handle));
    }
    EXPECT_EQ(GetDlgItem(dialog, 101), controls[1]->handle);
}

TEST_F(Dialog, ProcedureHearsInitialisationBeforeTheDialogShows) {
    const HWND dialog = create(Full_Template, listening_procedure, 42);
    ASSERT_NE(dialog, nullptr);
    // Exactly two messages: the caption and the font that come from the template are not reported
    // to the procedure.
    ASSERT_EQ(heard().size(), 2u);
    EXPECT_EQ(heard()[0].window, dialog);
    EXPECT_EQ(heard()[0].message, static_cast<UINT>(WM_INITDIALOG));
    // wParam of WM_INITDIALOG is the control proposed for the focus, here the first label, as this
    // template has nothing the tab key reaches. lParam is the value given at creation.
    EXPECT_EQ(heard()[0].wparam, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 100)));
    EXPECT_EQ(heard()[0].lparam, 42);
    EXPECT_EQ(heard()[1].window, dialog);
    EXPECT_EQ(heard()[1].message, static_cast<UINT>(WM_SHOWWINDOW));
    EXPECT_EQ(heard()[1].wparam, static_cast<WPARAM>(TRUE));
}

// The bars a status window makes while it initialises are in place before it shows.
INT_PTR bar_making_procedure(HWND window, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG)
        return FALSE;
    // The dialog must still be hidden at this point, even if its template asks for WS_VISIBLE.
    EXPECT_FALSE(Platform_Headless().window(window)->shown);
    const HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 15, 25,
                                     300, 20, window, nullptr, nullptr, nullptr);
    EXPECT_NE(bar, nullptr);
    return TRUE;
}

TEST_F(Dialog, ChildrenMadeDuringInitialisationBelongToTheDialog) {
    const HWND dialog = create(Hidden_Template, bar_making_procedure);
    ASSERT_NE(dialog, nullptr);
    const auto children = Platform_Headless().children(dialog);
    // The template has no controls of its own, so the bar is the only child. Its rectangle comes
    // back as it was passed: CreateWindowExW takes pixels, and nothing is scaled by the font.
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->class_name, PROGRESS_CLASSW);
    expect_rect(children[0]->rect, {15, 25, 300, 20});
}

TEST_F(Dialog, TemplateWithoutVisibleStaysHiddenUntilShown) {
    const HWND dialog = create(Hidden_Template);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(recorded(dialog).shown);
    // No font: the system font's base units, 8 x 16.
    expect_rect(recorded(dialog).rect, {0, 0, 200, 100});
    EXPECT_EQ(recorded(dialog).text, u"");
    EXPECT_TRUE(Platform_Headless().children(dialog).empty());
    ASSERT_EQ(heard().size(), 1u); // WM_INITDIALOG only

    // ShowWindow returns whether the window was visible before, so FALSE is the right answer to
    // the first call and not a failure.
    EXPECT_FALSE(ShowWindow(dialog, SW_SHOW));
    EXPECT_TRUE(recorded(dialog).shown);
    EXPECT_TRUE(recorded(dialog).style & WS_VISIBLE);
    EXPECT_TRUE(ShowWindow(dialog, SW_SHOWNORMAL)); // already shown: nothing heard
    EXPECT_TRUE(ShowWindow(dialog, SW_HIDE));
    EXPECT_FALSE(recorded(dialog).shown);
    // WM_INITDIALOG, one showing and one hiding. Only a change of visibility is reported.
    ASSERT_EQ(heard().size(), 3u);
    EXPECT_EQ(heard()[1].message, static_cast<UINT>(WM_SHOWWINDOW));
    EXPECT_EQ(heard()[1].wparam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(heard()[2].wparam, static_cast<WPARAM>(FALSE));
}

TEST_F(Dialog, TextsChangeTheCaptionAndTheLabels) {
    const HWND dialog = create(Full_Template);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(SetWindowTextW(dialog, u"Etat (3 Copies)"));
    EXPECT_EQ(recorded(dialog).text, u"Etat (3 Copies)");
    // Checked before the labels change: the new caption reaches the dialog's procedure as
    // WM_SETTEXT.
    EXPECT_EQ(heard().back().message, static_cast<UINT>(WM_SETTEXT));
    EXPECT_TRUE(SetDlgItemTextW(dialog, 100, u"Page actuelle"));
    EXPECT_TRUE(SetDlgItemTextW(dialog, 101, u""));
    // A null text is accepted and leaves the label empty.
    EXPECT_TRUE(SetWindowTextW(GetDlgItem(dialog, 101), nullptr));
    EXPECT_EQ(recorded(GetDlgItem(dialog, 100)).text, u"Page actuelle");
    EXPECT_EQ(recorded(GetDlgItem(dialog, 101)).text, u"");

    // A live dialog without that control gives an error of its own, different from the one for a
    // dialog that is gone.
    SetLastError(0);
    EXPECT_FALSE(SetDlgItemTextW(dialog, 999, u"x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
    EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
}

// Returning TRUE for WM_SETTEXT says the message has been dealt with, so the default handling that
// stores the new text doesn't run.
INT_PTR text_keeping_procedure(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG || message == WM_SETTEXT;
}

TEST_F(Dialog, ProcedureThatHandlesATextKeepsTheOldOne) {
    const HWND dialog = create(Full_Template, text_keeping_procedure);
    ASSERT_NE(dialog, nullptr);
    SetWindowTextW(dialog, u"changed");
    EXPECT_EQ(recorded(dialog).text, u"Probe dialog");
}

TEST_F(Dialog, DestroyingTheDialogTakesItsChildrenAlong) {
    const HWND dialog = create(Full_Template, bar_making_procedure);
    ASSERT_NE(dialog, nullptr);
    // The handles are collected while the dialog lives and serve afterwards to look up the
    // records, which remain and are marked as destroyed.
    std::vector<HWND> children;
    for (const Platform_Window* child : Platform_Headless().children(dialog))
        children.push_back(child->handle);
    // Four controls from the template and the bar made by the procedure.
    ASSERT_EQ(children.size(), 5u);

    EXPECT_TRUE(DestroyWindow(dialog));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(recorded(dialog).destroyed);
    for (HWND child : children) {
        EXPECT_FALSE(IsWindow(child));
        EXPECT_TRUE(recorded(child).destroyed);
    }
}

TEST_F(Dialog, ProcedureHearsDestructionLast) {
    const HWND dialog = create(Full_Template);
    ASSERT_NE(dialog, nullptr);
    DestroyWindow(dialog);
    // Fatal, because back() on an empty list would be undefined.
    ASSERT_FALSE(heard().empty());
    EXPECT_EQ(heard().back().window, dialog);
    EXPECT_EQ(heard().back().message, static_cast<UINT>(WM_DESTROY));
}

// One Windows call reduced to success or failure. The lambdas capture nothing, so they convert to
// the plain function pointer.
struct Stale_Call {
    const char* name;
    // Returns whether the call succeeded.
    bool (*call)(HWND stale);
};

class Stale_Handle : public Window_Test, public testing::WithParamInterface<Stale_Call> {};

TEST_P(Stale_Handle, IsRefused) {
    const HWND dialog = create(Full_Template);
    ASSERT_NE(dialog, nullptr);
    const HWND label = GetDlgItem(dialog, 100);
    ASSERT_TRUE(DestroyWindow(dialog));
    // The label was never destroyed by itself: its handle is stale because its dialog is gone. The
    // null handle must be refused with the same error.
    for (HWND stale : {dialog, label, static_cast<HWND>(nullptr)}) {
        // Cleared for each handle, so the error from the one before can't satisfy the check.
        SetLastError(0);
        EXPECT_FALSE(GetParam().call(stale));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    }
}

// ShowWindow also returns FALSE for a live window that was hidden, so its entry asks IsWindow as
// well. A result of 0 from SendMessageW is just as open, and there the last error settles it.
const Stale_Call Stale_Calls[] = {
    {"DestroyWindow", [](HWND w) { return DestroyWindow(w) != FALSE; }},
    {"ShowWindow", [](HWND w) { return ShowWindow(w, SW_SHOW) != FALSE || IsWindow(w); }},
    {"SetWindowTextW", [](HWND w) { return SetWindowTextW(w, u"x") != FALSE; }},
    {"SetDlgItemTextW", [](HWND w) { return SetDlgItemTextW(w, 100, u"x") != FALSE; }},
    {"GetDlgItem", [](HWND w) { return GetDlgItem(w, 100) != nullptr; }},
    {"SendMessageW", [](HWND w) { return SendMessageW(w, WM_SETTEXT, 0, 0) != 0; }},
};

INSTANTIATE_TEST_SUITE_P(Calls, Stale_Handle, testing::ValuesIn(Stale_Calls),
                         [](const auto& info) { return std::string(info.param.name); });

// A handle that once was a valid parent is refused like any other stale one, and no child is made.
TEST_F(Dialog, ChildOfAStaleParentIsRefused) {
    const HWND dialog = create(Hidden_Template);
    ASSERT_TRUE(DestroyWindow(dialog));
    SetLastError(0);
    EXPECT_EQ(CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD, 0, 0, 1, 1, dialog, nullptr,
                              nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// If a number were given out again, an old handle kept by a caller would suddenly mean the new
// window. The first handle must therefore stay invalid after the second dialog exists.
TEST_F(Dialog, HandlesAreNeverGivenOutTwice) {
    const HWND first = create(Hidden_Template);
    ASSERT_TRUE(DestroyWindow(first));
    const HWND second = create(Hidden_Template);
    EXPECT_NE(second, first);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
}

// DestroyWindow sends WM_DESTROY back to this procedure before it returns, so the calls are
// nested. A window already being destroyed must ignore the second call, or this would never end.
INT_PTR self_destroying_procedure(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG || message == WM_DESTROY)
        DestroyWindow(window); // again while it hears WM_DESTROY: no second destruction
    return TRUE;
}

TEST_F(Dialog, DialogDestroyedWhileItInitialisesIsNotReturned) {
    // The caller gets null instead of a handle that is already stale.
    EXPECT_EQ(create(Full_Template, self_destroying_procedure), nullptr);
    // The records must exist, or the loop below would pass without checking anything.
    ASSERT_FALSE(Platform_Headless().windows().empty());
    for (const Platform_Window& window : Platform_Headless().windows())
        EXPECT_TRUE(window.destroyed);
}

struct Creation_Failure {
    const char* name;
    UINT template_id;
    // Whether the owner passed is a window that has been destroyed; otherwise the owner is null.
    bool stale_owner;
    DWORD error;
};

class Dialog_Creation : public Window_Test, public testing::WithParamInterface<Creation_Failure> {};

TEST_P(Dialog_Creation, FailsWithoutMakingAWindow) {
    const Creation_Failure& c = GetParam();
    HWND owner = nullptr;
    // Making the stale owner leaves a record and messages behind. Both are cleared, so that the
    // checks for no windows and no messages concern only the creation that fails.
    if (c.stale_owner) {
        owner = create(Hidden_Template);
        DestroyWindow(owner);
        Platform_Headless().clear();
        heard().clear();
    }
    SetLastError(0);
    EXPECT_EQ(CreateDialogParamW(m_module, MAKEINTRESOURCEW(c.template_id), owner,
                                 listening_procedure, 0),
              nullptr);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_TRUE(Platform_Headless().windows().empty());
    EXPECT_TRUE(heard().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Dialog_Creation,
                         testing::Values(Creation_Failure{"NoSuchTemplate", 99, false,
                                                          ERROR_RESOURCE_NAME_NOT_FOUND},
                                         Creation_Failure{"StaleOwner", Full_Template, true,
                                                          ERROR_INVALID_WINDOW_HANDLE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialog, ModuleWithoutDialogsHasNoTemplate) {
    // This module has no dialogs at all, so the type is what can't be found. In the module of the
    // tests above dialogs exist, and a missing number gives ERROR_RESOURCE_NAME_NOT_FOUND instead.
    HMODULE strings =
        LoadLibraryExW(wide(Version_One_Path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(strings, nullptr);
    SetLastError(0);
    EXPECT_EQ(CreateDialogParamW(strings, MAKEINTRESOURCEW(Full_Template), nullptr,
                                 listening_procedure, 0),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    FreeLibrary(strings);
}

// A class name and style that CreateWindowExW must refuse, with no parent given, and the error it
// must leave.
struct Window_Failure {
    const char* name;
    LPCWSTR class_name;
    DWORD style;
    DWORD error;
};

class Window_Creation : public Window_Test, public testing::WithParamInterface<Window_Failure> {};

TEST_P(Window_Creation, IsRefused) {
    const Window_Failure& c = GetParam();
    SetLastError(0);
    EXPECT_EQ(CreateWindowExW(0, c.class_name, nullptr, c.style, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_TRUE(Platform_Headless().windows().empty());
}

// The second case passes a number in place of a pointer, the way Windows takes class atoms, so it
// must be recognised before anything reads it as text. The third uses a class that works elsewhere
// in these tests; only the missing parent makes it fail.
INSTANTIATE_TEST_SUITE_P(Cases, Window_Creation,
                         testing::Values(Window_Failure{"UnknownClass", u"SysListView32",
                                                        WS_VISIBLE, ERROR_CANNOT_FIND_WND_CLASS},
                                         Window_Failure{"ClassAtom",
                                                        reinterpret_cast<LPCWSTR>(0xC001), 0,
                                                        ERROR_CANNOT_FIND_WND_CLASS},
                                         Window_Failure{"ChildWithoutParent", PROGRESS_CLASSW,
                                                        WS_CHILD, ERROR_TLW_WITH_WSCHILD}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialog, ClassNamesCompareWithoutCase) {
    const HWND dialog = create(Hidden_Template);
    // For a child window the menu argument carries its id, here 7.
    const HWND bar = CreateWindowExW(0, u"MSCTLS_Progress32", nullptr, WS_CHILD | WS_BORDER, 1, 2,
                                     -5, 4, dialog, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    // The record holds the usual spelling of the class, not the one the caller used.
    EXPECT_EQ(recorded(bar).class_name, PROGRESS_CLASSW);
    EXPECT_EQ(recorded(bar).id, 7);
    EXPECT_FALSE(recorded(bar).shown); // no WS_VISIBLE
    // The negative width of -5 is kept as 0; the other values are unchanged.
    expect_rect(recorded(bar).rect, {1, 2, 0, 4});
    EXPECT_EQ(GetDlgItem(dialog, 7), bar);
}

} // namespace
