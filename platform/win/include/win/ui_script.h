// A script of user events that drives modal dialogs without a user: the headless back end (and
// the terminal one, for hdiplot) plays it while a modal dialog runs. The format is in
// platform/win/README.md ("Event scripts").
#pragma once

#include <windows.h>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Platform_UI_Event {
    enum class Kind { click, select, type, slide, key, answer, pick, file, picture, close, reopen };
    Kind kind = Kind::close;
    int id = 0; // click, select, type, slide: the control
    // select: the entry; slide: the position; answer: the button; pick: the colour index, -1
    // cancels
    int value = 0;
    std::string text; // type: what is typed
    std::string key;  // key: ENTER, ESCAPE or F1
    std::string path; // picture: the PNG file; file: the path chosen, empty to cancel
    int line = 0;     // in the script, for reports
};

// Thrown for a script that cannot be read, naming the line: "line <line>: <before>'<word>'<after>"
// (without the quotes when no word of the script is named). The parts are kept apart so that a
// host can show the script's word in its own way: it may hold anything, escapes and NULs too.
class Platform_Script_Error : public std::runtime_error {
public:
    Platform_Script_Error(int line, std::string before, std::optional<std::string> word = {},
                          std::string after = {});

    int line() const { return m_line; }
    const std::string& before() const { return m_before; }
    const std::optional<std::string>& word() const { return m_word; }
    const std::string& after() const { return m_after; }

private:
    int m_line;
    std::string m_before;
    std::optional<std::string> m_word;
    std::string m_after;
};

std::vector<Platform_UI_Event> Platform_Parse_UI_Script(const std::string& text);

// An event the user could not make (a click on a greyed or hidden control, an entry that is not
// in the list, a dialog that did not close when asked), with what was wrong.
struct Platform_Refused_Event {
    int line;
    std::string reason;
};

// The events waiting to be played, shared by every back end.
class Platform_UI_Script {
public:
    void push(const std::vector<Platform_UI_Event>& events);
    // Plays events into the modal dialog until it ends; when the script runs out first, closes
    // it as the frame's close button would. False when the dialog stayed open even then.
    bool play(HWND dialog);
    // The answer for the next message box or colour picker: one the script has reached, else,
    // while no dialog plays it (a box shown as a dialog opens), an answer or pick at its head.
    bool next_answer(int& button);
    bool next_pick(int& index);
    // The path chosen in the next file dialog (empty: cancelled), taken as answers are.
    bool next_file(std::string& path);
    // True, taking it, when the next event asks for the dialog to be opened again: the host then
    // opens it anew, as the user would.
    bool take_reopen();
    // Records every event left unplayed (no dialog was open for it, or no box, picker or file
    // dialog came for an answer, pick or file) as refused, and forgets them: for a host done with
    // its dialogs.
    void finish();
    const std::vector<Platform_Refused_Event>& refused() const { return m_refused; }
    // Keeps a picture of every dialog played in the file, redrawn after each event while the
    // dialog stays open, so that the file shows the dialog as the user last saw it. Empty: none.
    void set_standing_picture(const std::string& png_path) { m_standing_picture = png_path; }
    void clear();

private:
    void play_event(HWND dialog, const Platform_UI_Event& event);
    void refuse(const Platform_UI_Event& event, std::string reason);
    void draw_standing_picture(HWND dialog);

    std::deque<Platform_UI_Event> m_events;
    // Answers, picks and files the script has reached, waiting for their box, picker or dialog.
    std::deque<Platform_UI_Event> m_answers;
    std::deque<Platform_UI_Event> m_picks;
    std::deque<Platform_UI_Event> m_files;
    std::vector<Platform_Refused_Event> m_refused;
    bool m_playing = false;
    std::string m_standing_picture;
};

Platform_UI_Script& Platform_Script();

// Draws the window as it stands (frame, caption, every control; owner-drawn controls drawn by
// their dialog through the GDI) into a PNG file. False when it cannot be drawn or written.
bool Platform_Draw_Window_Picture(HWND window, const std::string& png_path);
