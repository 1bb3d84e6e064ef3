// The one way to the user: everything a user would see (message boxes now; dialogs, progress
// windows and file dialogs as they come) goes through the selected back end. Headless (the
// default) records what was shown and answers from what tests push; terminal prints to stderr
// for hdiplot.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

struct Platform_Message_Box {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT type;
};

class Platform_UI_Backend {
public:
    virtual ~Platform_UI_Backend() = default;
    // Returns the button chosen (IDOK, IDCANCEL, IDYES, IDNO).
    virtual int message_box(const Platform_Message_Box& box) = 0;
};

class Platform_Headless_UI : public Platform_UI_Backend {
public:
    // Answers the oldest pushed answer; with none left, the box's default button.
    int message_box(const Platform_Message_Box& box) override;

    void push_message_box_answer(int answer);
    const std::vector<Platform_Message_Box>& message_boxes() const { return m_message_boxes; }
    // Forgets what was shown and the answers not yet used.
    void clear();

private:
    std::vector<Platform_Message_Box> m_message_boxes;
    std::deque<int> m_answers;
};

class Platform_Terminal_UI : public Platform_UI_Backend {
public:
    // Prints "caption: text" on stderr and answers the default button.
    int message_box(const Platform_Message_Box& box) override;
};

enum class Platform_UI_Kind { headless, terminal };

void Platform_Select_UI(Platform_UI_Kind kind);
Platform_UI_Backend& Platform_UI();
// The headless back end, whether or not it is the selected one.
Platform_Headless_UI& Platform_Headless();

// The button a message box of this type answers when nobody chooses (MB_DEFBUTTONn).
int Platform_Default_Button(UINT type);
