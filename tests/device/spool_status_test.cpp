// The spool status window of the French build, made from the resource module's templates and seen
// through the headless back end.
#include <commctrl.h>
#include <win/ui_backend.h>

#include <gtest/gtest.h>

#include "device/spool_status.h"
#include "module/language_texts.h"
#include "spool_status_window.h"

namespace {

class Spool_Status_Window : public Spool_Status_Test {};

// With one copy the upper label and the upper bar position (y 25) serve the pages: the copies
// label's control shows the page text, the page label's control is empty, and no copies bar
// exists, so its handle stays null.
TEST_F(Spool_Status_Window, OneCopyShowsOnlyThePageBarUnderThePageLabel) {
    spool_status_open(Spool_Status_To_Printer, 1, 500);
    const Platform_Window& window = status_window();
    EXPECT_EQ(window.template_id, Spool_Status_To_Printer);
    EXPECT_EQ(window.text, u"Etat du spoule d'impression");
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(label(Spool_Status_Copies_Label), u"Page actuelle");
    EXPECT_EQ(label(Spool_Status_Page_Label), u"");
    const auto bars = progress_bars();
    ASSERT_EQ(bars.size(), 1u);
    expect_bar(*bars[0], 25, {0, 500, 1, 0});
    EXPECT_EQ(Spool_Status.copies_bar, nullptr);
    EXPECT_EQ(Spool_Status.page_bar, bars[0]->handle);
    EXPECT_EQ(Spool_Status.window, window.handle);
}

// With several copies the copies bar comes first at y 25 and the page bar second at y 75, each
// under its own label. The other tests rely on this order when they index the list of bars.
TEST_F(Spool_Status_Window, ThreeCopiesShowBothBarsAndTheCountInTheCaption) {
    spool_status_open(Spool_Status_To_File, 3, 200);
    const Platform_Window& window = status_window();
    EXPECT_EQ(window.template_id, Spool_Status_To_File);
    EXPECT_EQ(window.text, u"Etat du spoule d'impression (3 Copies)");
    EXPECT_EQ(label(Spool_Status_Copies_Label), u"Nombre de copies");
    EXPECT_EQ(label(Spool_Status_Page_Label), u"Page actuelle");
    const auto bars = progress_bars();
    ASSERT_EQ(bars.size(), 2u);
    // The copies bar runs to 100 for three copies, not to 3, while the page bar runs to the row
    // count.
    expect_bar(*bars[0], 25, {0, 100, 1, 0});
    expect_bar(*bars[1], 75, {0, 200, 1, 0});
    EXPECT_EQ(Spool_Status.copies_bar, bars[0]->handle);
    EXPECT_EQ(Spool_Status.page_bar, bars[1]->handle);
}

struct Page_Range_Case {
    LONG rows;
    int range;
};

TEST_F(Spool_Status_Window, PageBarRangeTakesTheLowSixteenBitsOfTheRowCount) {
    // 65535 is the largest count that survives. 65536 leaves 0 in the low sixteen bits, and 70000
    // leaves 70000 - 65536 = 4464.
    const Page_Range_Case cases[] = {{65535, 65535}, {65536, 0}, {70000, 4464}};
    for (const Page_Range_Case& c : cases) {
        spool_status_open(Spool_Status_To_Printer, 1, c.rows);
        const auto bars = progress_bars();
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars[0]->progress.maximum, c.range) << c.rows << " rows";
        spool_status_destroy();
    }
}

// The different numbers of steps, one and four, show that neither call moves the other's bar.
TEST_F(Spool_Status_Window, StepsMoveTheirOwnBar) {
    spool_status_open(Spool_Status_To_Printer, 3, 10);
    spool_status_step_copies();
    for (int row = 0; row < 4; ++row)
        spool_status_step_page();
    const auto bars = progress_bars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->progress.position, 1);
    EXPECT_EQ(bars[1]->progress.position, 4);
}

// With a range of 0 to 2 the steps go to 1, then 2, and the third one passes the maximum and
// returns the bar to 0 instead of holding it at the end.
TEST_F(Spool_Status_Window, StepPastTheLastRowStartsTheBarOver) {
    spool_status_open(Spool_Status_To_Printer, 1, 2);
    for (int row = 0; row < 3; ++row)
        spool_status_step_page();
    EXPECT_EQ(progress_bars()[0]->progress.position, 0);
}

// The single bar present belongs to the pages. Its position must stay 0, which shows that a copies
// step is dropped rather than passed on to it.
TEST_F(Spool_Status_Window, OneCopyHasNoCopiesBarToStep) {
    spool_status_open(Spool_Status_To_Printer, 1, 10);
    spool_status_step_copies();
    const auto bars = progress_bars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->progress.position, 0);
}

TEST_F(Spool_Status_Window, RestartCountsTheChunksOfAFurtherCopy) {
    spool_status_open(Spool_Status_To_Printer, 2, 100);
    // The bar is moved to 30 first, so that the restart has a position to reset; the step after it
    // must give 1, not 31.
    for (int row = 0; row < 30; ++row)
        spool_status_step_page();
    spool_status_restart_page(70000);
    // A restart keeps 70000 whole, whereas opening the window with that count would cut the range
    // to 4464.
    expect_bar(*progress_bars()[1], 75, {0, 70000, 1, 0});
    spool_status_step_page();
    EXPECT_EQ(progress_bars()[1]->progress.position, 1);
}

TEST_F(Spool_Status_Window, CloseTakesTheWindowAndItsBarsAway) {
    spool_status_open(Spool_Status_To_Printer, 3, 10);
    // The handle is copied before the close so that IsWindow can still be asked about the old
    // window afterwards.
    const HWND window = Spool_Status.window;
    spool_status_close();
    EXPECT_FALSE(IsWindow(window));
    // The back end keeps its record of a window after it is gone and only marks it destroyed, so
    // the bars can be checked here along with the window itself.
    for (const Platform_Window& recorded : Platform_Headless().windows())
        EXPECT_TRUE(recorded.destroyed) << "window " << recorded.handle;
    // What follows a close in the clean-up path is harmless.
    spool_status_step_page();
    spool_status_step_copies();
    spool_status_close();
    spool_status_destroy();
    EXPECT_EQ(Spool_Status.window, nullptr);
    EXPECT_EQ(Spool_Status.page_bar, nullptr);
}

// A destroy on its own must do the work of a close as well, and it also sets both stored ranges
// back to 0.
TEST_F(Spool_Status_Window, DestroyWithoutCloseTakesTheWindowAway) {
    spool_status_open(Spool_Status_Not_Sent, 1, 10);
    const HWND window = Spool_Status.window;
    spool_status_destroy();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Spool_Status.window, nullptr);
    EXPECT_EQ(Spool_Status.copies_range, 0);
    EXPECT_EQ(Spool_Status.page_range, 0);
}

// The second open comes without a close between. The first window must be gone by then, and the
// stored handle must name the new one, which is where status_window takes the template from.
TEST_F(Spool_Status_Window, OpeningAgainReplacesTheWindow) {
    spool_status_open(Spool_Status_To_Printer, 1, 10);
    const HWND first = Spool_Status.window;
    spool_status_open(Spool_Status_Not_Sent, 1, 10);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(Spool_Status.window));
    EXPECT_EQ(status_window().template_id, Spool_Status_Not_Sent);
}

// No window is created for template 999, so the stored handle stays null. Each later call then
// runs without a window, and the back end must have recorded nothing at the end.
TEST_F(Spool_Status_Window, MissingTemplateLeavesEveryOperationHarmless) {
    spool_status_open(999, 3, 10);
    EXPECT_EQ(Spool_Status.window, nullptr);
    spool_status_step_copies();
    spool_status_step_page();
    spool_status_restart_page(5);
    spool_status_close();
    spool_status_destroy();
    EXPECT_TRUE(Platform_Headless().windows().empty());
}

// Here destroy comes before close, and neither has had an open before it.
TEST_F(Spool_Status_Window, DestroyWhenNeverOpenedIsHarmless) {
    spool_status_destroy();
    spool_status_close();
    EXPECT_TRUE(Platform_Headless().windows().empty());
}

// The file part decides between 112 and 116 only when the output is sent; unsent output gives 117
// in both cases.
struct Template_Choice {
    bool file_part;
    bool sent;
    UINT template_id;
};

TEST(Spool_Status_Template, WarningWheneverTheOutputIsNotSent) {
    const Template_Choice cases[] = {
        {false, true, 112},
        {true, true, 116},
        {false, false, 117},
        {true, false, 117},
    };
    for (const Template_Choice& c : cases) {
        EXPECT_EQ(spool_status_template(c.file_part, c.sent), c.template_id)
            << "file part " << c.file_part << ", sent " << c.sent;
    }
}

// What one template should look like in pixels. The picture's control rectangle and its bitmap
// size are separate fields because they differ: template 112 has a control of 83 x 101 holding a
// bitmap of 74 x 80.
struct Layout_Case {
    UINT template_id;
    int copies_label_width; // pixels: 60 or 56 dialog units
    int logo_x;
    UINT picture;
    win_dialog::Rect picture_rect;
    int picture_width;
    int picture_height;
};

// Font 9 gives base units of 6 x 13 pixels, so a template's x * 6 / 4 and y * 13 / 8.
TEST_F(Spool_Status_Window, EachTemplateHasItsLayoutAndPicture) {
    // The label widths follow from the base units: 60 * 6 / 4 = 90 and 56 * 6 / 4 = 84.
    const Layout_Case cases[] = {
        {112, 90, 9, 139, {327, 21, 83, 101}, 74, 80},
        {116, 84, 9, 140, {345, 23, 63, 86}, 74, 80},
        {117, 84, 12, 141, {342, 23, 63, 86}, 79, 79},
    };
    for (const Layout_Case& c : cases) {
        SCOPED_TRACE("template " + std::to_string(c.template_id));
        spool_status_open(c.template_id, 2, 10);
        const Platform_Window& window = status_window();
        EXPECT_EQ(window.rect.width, 431);
        EXPECT_EQ(window.rect.height, 148);
        // The whole style is compared, so an extra flag fails the test just as a missing one does.
        EXPECT_EQ(window.style, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME |
                                    DS_SETFOREGROUND | DS_SETFONT);
        const Platform_Window& copies = control(Spool_Status_Copies_Label);
        EXPECT_EQ(copies.rect.width, c.copies_label_width);
        // Only the copies label is centred vertically; the page label must not have the style.
        EXPECT_TRUE(copies.style & SS_CENTERIMAGE);
        EXPECT_FALSE(control(Spool_Status_Page_Label).style & SS_CENTERIMAGE);
        // Bitmap 138 appears in all three templates at the same size, with only its x differing,
        // while the other picture changes with the template.
        const Platform_Window& logo = picture(138);
        EXPECT_EQ(logo.rect.x, c.logo_x);
        EXPECT_EQ(logo.bitmap_width, 112);
        EXPECT_EQ(logo.bitmap_height, 24);
        const Platform_Window& shown = picture(c.picture);
        EXPECT_EQ(shown.rect.x, c.picture_rect.x);
        EXPECT_EQ(shown.rect.y, c.picture_rect.y);
        EXPECT_EQ(shown.rect.width, c.picture_rect.width);
        EXPECT_EQ(shown.rect.height, c.picture_rect.height);
        EXPECT_EQ(shown.bitmap_width, c.picture_width);
        EXPECT_EQ(shown.bitmap_height, c.picture_height);
        spool_status_destroy();
    }
}

struct Message_Case {
    LONG code;
    const char16_t* text;
};

TEST(Module_Error_Message, EveryResultHasItsText) {
    // Five codes have a text of their own. The last four rows, among them 0 and a positive code,
    // must all fall back to the general text.
    const Message_Case cases[] = {
        {-2, u"Violation de la procédure d'appel API"},
        {-4, u"Echec lors de l'écriture en mémoire"},
        {-5, u"Manipulation incorrecte"},
        {-10, u"Une erreur s'est produite. La cause ne peut pas être identifiée"},
        {-15, u"Erreur du spouleur"},
        {-3, u"Autre erreur"},
        {1, u"Autre erreur"},
        {0, u"Autre erreur"},
        {-1, u"Autre erreur"},
    };
    for (const Message_Case& c : cases)
        EXPECT_EQ(module_error_text(c.code), c.text) << "result " << c.code;
}

// The size counts the terminator: 6 leaves room for the five letters of "Autre", and 1 for the
// terminator alone.
TEST(Module_Error_Message, IsCutToTheBuffer) {
    EXPECT_EQ(module_error_text(-3, 6), u"Autre");
    EXPECT_EQ(module_error_text(-3, 1), u"");
    // With a size of 0 there is not even room for a terminator, so the buffer must keep its
    // marker. The function is called directly because module_error_text needs a terminated result
    // to read back.
    WCHAR untouched[2] = {u'#', u'#'};
    module_error_message(-3, untouched, 0);
    EXPECT_EQ(untouched[0], u'#');
}

TEST(French_Texts, NameTheMissingRenderModule) {
    EXPECT_EQ(std::u16string(Build_Texts.module_missing_text), u"%s n'a pas été installé.");
    EXPECT_EQ(std::u16string(Build_Texts.module_missing_caption), u"Erreur AutoCAD grave");
}

} // namespace
