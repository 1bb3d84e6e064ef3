// The terminal back end draws progress bars in place on a terminal, nothing elsewhere, or a line a
// step for a log.
#include <commctrl.h>
#include <win/ui_backend.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Feeds hand-made window states to Platform_Terminal_UI and compares the exact bytes it writes.
// Each test gives the back end the file of a Terminal_Output, reports windows through
// window_changed and reads everything back with text(). Where a caption is expected, the dialog is
// reported before its bars, which name it as their parent. The escape sequences are part of the
// expected text, so the tests also fix where the cursor moves.
const std::string Up = "\x1b[1A";
// Back to the first column, then erase the whole line, so a shorter text leaves no remains of a
// longer one.
const std::string New_Line = "\r\x1b[2K";

// Everything the back end wrote, read back from its file.
class Terminal_Output {
public:
    // tmpfile gives a file without a lasting name that goes away when it is closed.
    Terminal_Output() : m_file(std::tmpfile()) {}
    ~Terminal_Output() { std::fclose(m_file); }
    Terminal_Output(const Terminal_Output&) = delete;
    Terminal_Output& operator=(const Terminal_Output&) = delete;

    std::FILE* file() const { return m_file; }
    std::string text() const {
        // C requires a flush or a repositioning between writing to a stream and reading from it.
        std::fflush(m_file);
        std::rewind(m_file);
        std::string text;
        // c is an int so that EOF stays distinct from a byte of 0xFF.
        for (int c; (c = std::fgetc(m_file)) != EOF;)
            text.push_back(static_cast<char>(c));
        return text;
    }

private:
    std::FILE* m_file;
};

Platform_Window dialog(const char16_t* caption) {
    Platform_Window window;
    // The same value as the parent in bar(), which ties the bars to this dialog and its caption.
    window.handle = reinterpret_cast<HWND>(0x100);
    window.class_name = WC_DIALOG;
    window.text = caption;
    window.shown = true;
    return window;
}

Platform_Window bar(std::uintptr_t handle, int position, int maximum = 100) {
    Platform_Window window;
    window.handle = reinterpret_cast<HWND>(handle);
    window.parent = reinterpret_cast<HWND>(0x100);
    window.class_name = PROGRESS_CLASSW;
    window.progress.maximum = maximum;
    window.progress.position = position;
    window.shown = true;
    return window;
}

// Takes a copy, so a bar's last state can be built and marked as gone in one expression.
Platform_Window destroyed(Platform_Window window) {
    window.destroyed = true;
    return window;
}

// Bars are 30 cells wide: 50 of 100 fills 30 * 50 / 100 = 15 of them.
const std::string Empty_Bar = "[------------------------------]";
const std::string Half_Bar = "[###############---------------]";
const std::string Full_Bar = "[##############################]";

TEST(Terminal_Progress, NewBarIsDrawnAtOnceUnderItsDialogCaption) {
    Terminal_Output out;
    Platform_Terminal_UI terminal(out.file(), Platform_Progress_Lines::redrawn);
    terminal.window_changed(dialog(u"Etat du spoule d'impression"));
    terminal.window_changed(bar(0x104, 0));
    EXPECT_EQ(out.text(), New_Line + "Etat du spoule d'impression " + Empty_Bar + " 0%\n");
}

TEST(Terminal_Progress, LastStateIsRedrawnInPlaceWhenTheBarGoes) {
    Terminal_Output out;
    Platform_Terminal_UI terminal(out.file(), Platform_Progress_Lines::redrawn);
    terminal.window_changed(dialog(u"Etat"));
    terminal.window_changed(bar(0x104, 0, 10));
    for (int position = 1; position <= 5; ++position)
        terminal.window_changed(bar(0x104, position, 10));
    // The position jumps from 5 to 10 in the same report that destroys the bar, so the 100% can
    // only come from drawing that last state.
    terminal.window_changed(destroyed(bar(0x104, 10, 10)));
    const std::string text = out.text();
    const std::string last = Up + New_Line + "Etat " + Full_Bar + " 100%\n";
    ASSERT_GE(text.size(), last.size());
    // Only the end is compared, which leaves open how many redraws positions 1 to 5 cause.
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST(Terminal_Progress, EachBarHasALineOfItsOwn) {
    Terminal_Output out;
    Platform_Terminal_UI terminal(out.file(), Platform_Progress_Lines::redrawn);
    terminal.window_changed(dialog(u"Etat"));
    terminal.window_changed(bar(0x104, 0));
    terminal.window_changed(bar(0x108, 50));
    const std::string first = New_Line + "Etat " + Empty_Bar + " 0%\n";
    // One line stands when the second bar comes: the cursor goes up once, the first line is drawn
    // again and the second follows below it.
    EXPECT_EQ(out.text(), first + Up + first + New_Line + "Etat " + Half_Bar + " 50%\n");
}

TEST(Terminal_Progress, MessageBoxStartsANewBlockBelowIt) {
    Terminal_Output out;
    Platform_Terminal_UI terminal(out.file(), Platform_Progress_Lines::redrawn);
    terminal.window_changed(bar(0x104, 0));
    terminal.message_box({nullptr, u"texte", u"Titre", MB_OK});
    terminal.window_changed(bar(0x108, 0));
    // Without a known dialog the bar has no caption; the box's line is not drawn over.
    const std::string line = New_Line + Empty_Bar + " 0%\n";
    // Both bars are drawn afresh after the box with no Up before them, so the first bar's old line
    // stays above the box.
    EXPECT_EQ(out.text(), line + "Titre: texte\n" + line + line);
}

TEST(Terminal_Progress, NothingIsDrawnWhenTheOutputIsNoTerminal) {
    Terminal_Output out;
    Platform_Terminal_UI terminal(out.file(), Platform_Progress_Lines::none);
    terminal.window_changed(dialog(u"Etat"));
    terminal.window_changed(bar(0x104, 0));
    terminal.window_changed(destroyed(bar(0x104, 100)));
    EXPECT_EQ(out.text(), "");
}

// For a log: one plain line whenever the percentage changes, none for a position that does not
// change it nor for the bar going; a bar made again starts with a line.
TEST(Terminal_Progress, ALogGetsALineForEachStep) {
    Terminal_Output out;
    Platform_Terminal_UI terminal(out.file(), Platform_Progress_Lines::logged);
    terminal.window_changed(dialog(u"Etat"));
    terminal.window_changed(bar(0x104, 0, 200));
    // 1 of 200 is half a percent and still shows as 0%, so it adds no line.
    terminal.window_changed(bar(0x104, 1, 200));
    terminal.window_changed(bar(0x104, 100, 200));
    terminal.window_changed(bar(0x104, 200, 200));
    terminal.window_changed(destroyed(bar(0x104, 200, 200)));
    terminal.window_changed(bar(0x104, 200, 200));
    EXPECT_EQ(out.text(), "Etat " + Empty_Bar + " 0%\nEtat " + Half_Bar + " 50%\nEtat " + Full_Bar +
                              " 100%\nEtat " + Full_Bar + " 100%\n");
}

} // namespace
