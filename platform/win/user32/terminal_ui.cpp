/*
 * Shows the user interface on a text stream: a message box or file dialog becomes one printed line
 * and its reply comes from Platform_Script, while progress bars are drawn as text. window_changed
 * takes in a window's new state and keeps captions and copies of the bars, from which bar_line
 * builds a line. Bars are logged or redrawn in place, as m_progress says. Redrawing relies on
 * m_lines_drawn, the number of lines to climb from the cursor, so code that prints anything else
 * between two draws must set it to 0.
 */
#include <win/text_conversion.h>
#include <win/ui_backend.h>

#include <algorithm>
#include <cstdint>
#include <unistd.h>

namespace {

// Often enough to look alive, seldom enough that a page of many thousand rows costs nothing.
constexpr auto Redraw_Interval = std::chrono::milliseconds(200);
constexpr int Bar_Width = 30;

bool is_progress_bar(const Platform_Window& window) {
    return window.class_name == PROGRESS_CLASSW;
}

// The part of the range covered, in percent; an empty range counts as done.
int percent_done(const Platform_Progress& progress) {
    // Widened to 64 bits before subtracting, so that neither a very wide range nor the
    // multiplication by 100 overflows. A range of 50 to 250 at position 100 gives 50 * 100 / 200 =
    // 25.
    const std::int64_t span = std::int64_t{progress.maximum} - progress.minimum;
    if (span <= 0)
        return 100;
    const std::int64_t done = std::int64_t{progress.position} - progress.minimum;
    return static_cast<int>(std::clamp<std::int64_t>(done * 100 / span, 0, 100));
}

} // namespace

bool Platform_Terminal_UI::run_modal(HWND dialog) {
    return Platform_Script().play(dialog);
}

int Platform_Terminal_UI::color_picker(int initial) {
    // Stays -1 when the script has no pick, and a scripted cancel gives -1 too; both return the
    // initial colour.
    int index = -1;
    Platform_Script().next_pick(index);
    return index < 0 ? initial : index;
}

Platform_Terminal_UI::Platform_Terminal_UI()
    : Platform_Terminal_UI(stderr, isatty(2) == 1 ? Platform_Progress_Lines::redrawn
                                                  : Platform_Progress_Lines::none) {}

Platform_Terminal_UI::Platform_Terminal_UI(std::FILE* out, Platform_Progress_Lines progress)
    : m_out(out), m_progress(progress) {}

int Platform_Terminal_UI::message_box(const Platform_Message_Box& box) {
    const std::string line =
        win_text::utf16_to_utf8(box.caption) + ": " + win_text::utf16_to_utf8(box.text) + "\n";
    std::fputs(line.c_str(), m_out);
    // The box's line went below the bars: they start a new block.
    m_lines_drawn = 0;
    int answer = Platform_Default_Button(box.type);
    Platform_Script().next_answer(answer);
    return answer;
}

bool Platform_Terminal_UI::file_dialog(const Platform_File_Dialog& dialog, std::u16string& path) {
    std::u16string shown = dialog.title + u": " + dialog.initial_folder + dialog.file_name;
    if (!dialog.filter.empty())
        shown += u" (" + dialog.filter[0] + u")";
    std::fputs((win_text::utf16_to_utf8(shown) + "\n").c_str(), m_out);
    m_lines_drawn = 0;
    // An empty path is a scripted cancel. The caller's path is written only when the result is
    // true.
    std::string chosen;
    if (!Platform_Script().next_file(chosen) || chosen.empty())
        return false;
    path = win_text::utf8_to_utf16(chosen);
    return true;
}

void Platform_Terminal_UI::window_changed(const Platform_Window& window) {
    if (m_progress == Platform_Progress_Lines::none)
        return;
    if (is_progress_bar(window)) {
        track_bar(window);
        return;
    }
    if (window.destroyed)
        m_captions.erase(window.handle);
    else if (!window.parent)
        m_captions[window.handle] = window.text;
}

void Platform_Terminal_UI::track_bar(const Platform_Window& bar) {
    auto known = std::find_if(m_bars.begin(), m_bars.end(),
                              [&](const Platform_Window& b) { return b.handle == bar.handle; });
    const bool added = known == m_bars.end();
    if (added)
        known = m_bars.insert(m_bars.end(), bar);
    else
        *known = bar;
    // When redrawing, a new or destroyed bar is drawn at once. Other changes within the interval
    // are only stored in m_bars, and a later draw shows them.
    if (m_progress == Platform_Progress_Lines::logged) {
        log(bar);
    } else if (const auto now = std::chrono::steady_clock::now();
               added || bar.destroyed || now - m_last_draw >= Redraw_Interval) {
        draw();
        m_last_draw = now;
    }
    if (bar.destroyed) {
        // Its last state stays where it was drawn; the other bars draw below from now on.
        m_bars.erase(known);
        m_lines_drawn = 0;
    }
}

void Platform_Terminal_UI::log(const Platform_Window& bar) {
    const int percent = percent_done(bar.progress);
    const auto logged = m_logged_percent.find(bar.handle);
    // Worked out before the map changes, because erasing the entry invalidates the iterator. A bar
    // that climbs steadily over 1000 positions prints at most 101 lines, one for each percentage.
    const bool step = bar.shown && (logged == m_logged_percent.end() || logged->second != percent);
    if (bar.destroyed)
        m_logged_percent.erase(bar.handle);
    else if (step)
        m_logged_percent[bar.handle] = percent;
    if (!step)
        return;
    std::fputs((bar_line(bar) + "\n").c_str(), m_out);
    std::fflush(m_out);
}

void Platform_Terminal_UI::draw() {
    std::string text;
    // Moves the cursor up over the block drawn last time. The test matters because terminals take
    // a count of 0 as 1.
    if (m_lines_drawn > 0)
        text += "\x1b[" + std::to_string(m_lines_drawn) + "A";
    m_lines_drawn = 0;
    for (const Platform_Window& bar : m_bars) {
        if (!bar.shown)
            continue;
        text += "\r\x1b[2K" + bar_line(bar) + "\n";
        ++m_lines_drawn;
    }
    std::fputs(text.c_str(), m_out);
    std::fflush(m_out);
}

std::string Platform_Terminal_UI::bar_line(const Platform_Window& bar) const {
    const int percent = percent_done(bar.progress);
    // Rounded down: 45 percent gives 13 marks and 17 dashes, and 99 percent gives 29 marks, so the
    // bar is full only at 100.
    const int filled = percent * Bar_Width / 100;
    const auto caption = m_captions.find(bar.parent);
    std::string line;
    if (caption != m_captions.end())
        line = win_text::utf16_to_utf8(caption->second) + " ";
    line += "[" + std::string(static_cast<std::size_t>(filled), '#') +
            std::string(static_cast<std::size_t>(Bar_Width - filled), '-') + "] " +
            std::to_string(percent) + "%";
    return line;
}
