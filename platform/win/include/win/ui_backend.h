// The one way to the user: everything a user would see (message boxes, windows with their
// controls and progress bars, the common file dialogs) goes through the selected back end.
// Headless (the default) records what was shown and answers from what tests push; terminal
// prints to stderr for hdiplot.
#pragma once

#include <commctrl.h>
#include <windows.h>

#include <win/dialog_template.h>
#include <win/ui_script.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct Platform_Message_Box {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT type;
};

// A progress bar's state, Windows' defaults until it is told otherwise.
struct Platform_Progress {
    int minimum = 0;
    int maximum = 100;
    int step = 10;
    int position = 0;
};

// A slider's state, Windows' defaults until it is told otherwise.
struct Platform_Slider {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    int tick_frequency = 1;
    int page_size = 20;
};

// An entry of a combo box's list.
struct Platform_List_Item {
    std::u16string text;
    ULONG_PTR data = 0;
};

// A window as the user sees it: a dialog, or one of its controls.
struct Platform_Window {
    HWND handle = nullptr;
    HWND parent = nullptr; // a dialog's owner, a control's dialog
    std::u16string class_name;
    UINT template_id = 0; // the dialog template a dialog was made from
    // A dialog's font (0 points: the system font); its controls show their texts in it.
    std::u16string font_face;
    int font_points = 0;
    int id = 0; // a control's
    DWORD style = 0;
    std::u16string text;   // a caption or a label
    win_dialog::Rect rect; // pixels; a control's within its dialog's client area
    // A static bitmap control's picture, and its size in pixels (0 x 0 when the module has no
    // such bitmap).
    UINT bitmap_id = 0;
    int bitmap_width = 0;
    int bitmap_height = 0;
    Platform_Progress progress; // a progress bar's
    Platform_Slider slider;     // a slider's
    // An edit's limit in characters and its selection (the caret where they are equal).
    int text_limit = 0x7FFE;
    int selection_start = 0;
    int selection_end = 0;
    int check = BST_UNCHECKED; // a button's
    // A combo box's entries, its selection (-1: none) and the height of an entry in pixels.
    std::vector<Platform_List_Item> items;
    int selection = -1;
    int item_height = 0;
    bool shown = false;
    bool focused = false;
    bool destroyed = false;

    bool enabled() const { return (style & WS_DISABLED) == 0; }
    // The text of the selected entry, or empty.
    std::u16string selected_text() const {
        return selection >= 0 && selection < static_cast<int>(items.size())
                   ? items[static_cast<std::size_t>(selection)].text
                   : std::u16string();
    }
};

// A common file dialog as it opens (commdlg.h).
struct Platform_File_Dialog {
    HWND owner = nullptr;
    bool save = false; // the file-save dialog, else the file-open one
    std::u16string title;
    // The filter's display texts and patterns, one after the other.
    std::vector<std::u16string> filter;
    std::u16string initial_folder;
    std::u16string file_name; // the initial one, possibly a pattern
    std::u16string default_extension;
    DWORD flags = 0;
};

class Platform_UI_Backend {
public:
    virtual ~Platform_UI_Backend() = default;
    // Returns the button chosen (IDOK, IDCANCEL, IDYES, IDNO).
    virtual int message_box(const Platform_Message_Box& box) = 0;
    // The state of a window when it is made, after every change a user would see (text,
    // visibility, progress), and a last time, marked destroyed, when it goes.
    virtual void window_changed(const Platform_Window& window) = 0;
    // Lets the user work in a modal dialog until it ends: both back ends play the event script
    // (win/ui_script.h). False when the dialog did not end.
    virtual bool run_modal(HWND dialog) = 0;
    // The colour picker of the printer maker's module: the index the user chose from the
    // 256-colour table, or `initial` when they cancelled.
    virtual int color_picker(int initial) = 0;
    // A common file dialog: the path the user chose, or false when they cancelled. The checks the
    // dialog makes of a choice (an existing file, a confirmed overwrite) are comdlg32's.
    virtual bool file_dialog(const Platform_File_Dialog& dialog, std::u16string& path) = 0;
};

class Platform_Headless_UI : public Platform_UI_Backend {
public:
    // Answers the oldest pushed answer, else the script's next answer; with neither, the box's
    // default button.
    int message_box(const Platform_Message_Box& box) override;
    void window_changed(const Platform_Window& window) override;
    bool run_modal(HWND dialog) override;
    // Answers the script's next pick; with none, or one that cancels, `initial`.
    int color_picker(int initial) override;
    // Answers the script's next file; with none, or one that cancels, the dialog is cancelled.
    bool file_dialog(const Platform_File_Dialog& dialog, std::u16string& path) override;

    void push_message_box_answer(int answer);
    const std::vector<Platform_Message_Box>& message_boxes() const { return m_message_boxes; }
    // The initial index of every colour picker shown.
    const std::vector<int>& color_pickers() const { return m_color_pickers; }
    // Every file dialog shown, as it opened.
    const std::vector<Platform_File_Dialog>& file_dialogs() const { return m_file_dialogs; }
    // Every window made since the last clear, in the order made, each in its latest state
    // (destroyed ones too).
    const std::vector<Platform_Window>& windows() const { return m_windows; }
    // Null when no window of the record has that handle.
    const Platform_Window* window(HWND handle) const;
    // The recorded windows whose parent is `parent`, in the order made.
    std::vector<const Platform_Window*> children(HWND parent) const;
    // Forgets what was shown, the answers not yet used and the event script.
    void clear();

private:
    std::vector<Platform_Message_Box> m_message_boxes;
    std::vector<int> m_color_pickers;
    std::vector<Platform_File_Dialog> m_file_dialogs;
    std::deque<int> m_answers;
    std::vector<Platform_Window> m_windows;
    std::map<HWND, std::size_t> m_window_index;
};

// How a terminal shows progress bars: not at all, redrawn in place (a terminal), or a line for
// each step a bar makes (a log).
enum class Platform_Progress_Lines { none, redrawn, logged };

class Platform_Terminal_UI : public Platform_UI_Backend {
public:
    // On stderr; progress bars are redrawn in place when stderr is a terminal, else not shown.
    Platform_Terminal_UI();
    Platform_Terminal_UI(std::FILE* out, Platform_Progress_Lines progress);

    // Prints "caption: text" and answers the script's next answer, else the default button.
    int message_box(const Platform_Message_Box& box) override;
    bool run_modal(HWND dialog) override;
    // The script's next pick, else `initial`.
    int color_picker(int initial) override;
    // Prints "title: folder and file name (filter)" and answers the script's next file, else
    // cancels.
    bool file_dialog(const Platform_File_Dialog& dialog, std::u16string& path) override;
    // Draws every live progress bar on a line of its own under its dialog's caption, redrawn in
    // place a few times a second; a bar's last state stays on the screen when it goes. Logged, a
    // bar prints a line of its own whenever its percentage changes.
    void window_changed(const Platform_Window& window) override;

private:
    void track_bar(const Platform_Window& bar);
    void draw();
    void log(const Platform_Window& bar);
    std::string bar_line(const Platform_Window& bar) const;

    std::FILE* m_out;
    Platform_Progress_Lines m_progress;
    // Logged: the percentage each live bar last printed.
    std::map<HWND, int> m_logged_percent;
    std::map<HWND, std::u16string> m_captions;
    std::vector<Platform_Window> m_bars;
    // Lines of the block of bars now on the screen; 0 once it is left behind.
    int m_lines_drawn = 0;
    std::chrono::steady_clock::time_point m_last_draw;
};

enum class Platform_UI_Kind { headless, terminal };

// The terminal's progress bars as given, else redrawn when stderr is a terminal.
void Platform_Select_UI(Platform_UI_Kind kind,
                        std::optional<Platform_Progress_Lines> progress = std::nullopt);
Platform_UI_Backend& Platform_UI();
// The headless back end, whether or not it is the selected one.
Platform_Headless_UI& Platform_Headless();

// The button a message box of this type answers when nobody chooses (MB_DEFBUTTONn).
int Platform_Default_Button(UINT type);
