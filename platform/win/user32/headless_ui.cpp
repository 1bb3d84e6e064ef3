/*
 * Stands in for a real display by recording what would be shown and answering from prepared input.
 * Message boxes, colour pickers and file dialogs are logged before their answer is sought, so a
 * cancelled one is recorded too. Window states are kept as copies, one per handle, in order of
 * first appearance.
 */
#include <win/text_conversion.h>
#include <win/ui_backend.h>

int Platform_Headless_UI::message_box(const Platform_Message_Box& box) {
    m_message_boxes.push_back(box);
    // Answers pushed directly come first, then the script's; the box's default button stands when
    // neither has one.
    int answer = Platform_Default_Button(box.type);
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    } else {
        Platform_Script().next_answer(answer);
    }
    return answer;
}

bool Platform_Headless_UI::run_modal(HWND dialog) {
    return Platform_Script().play(dialog);
}

int Platform_Headless_UI::color_picker(int initial) {
    m_color_pickers.push_back(initial);
    int index = -1;
    Platform_Script().next_pick(index);
    // A negative index, whether scripted or left from the start, keeps the initial colour.
    return index < 0 ? initial : index;
}

bool Platform_Headless_UI::file_dialog(const Platform_File_Dialog& dialog, std::u16string& path) {
    m_file_dialogs.push_back(dialog);
    std::string chosen;
    // A missing or empty script entry counts as cancelling, and `path` keeps its value.
    if (!Platform_Script().next_file(chosen) || chosen.empty())
        return false;
    path = win_text::utf8_to_utf16(chosen);
    return true;
}

void Platform_Headless_UI::window_changed(const Platform_Window& window) {
    // A new handle gets the index that push_back is about to fill; for a known one emplace changes
    // nothing and yields the old index.
    const auto [found, added] = m_window_index.emplace(window.handle, m_windows.size());
    if (added)
        m_windows.push_back(window);
    else
        m_windows[found->second] = window;
}

void Platform_Headless_UI::push_message_box_answer(int answer) {
    m_answers.push_back(answer);
}

const Platform_Window* Platform_Headless_UI::window(HWND handle) const {
    const auto found = m_window_index.find(handle);
    return found == m_window_index.end() ? nullptr : &m_windows[found->second];
}

std::vector<const Platform_Window*> Platform_Headless_UI::children(HWND parent) const {
    std::vector<const Platform_Window*> found;
    for (const Platform_Window& window : m_windows) {
        if (window.parent == parent)
            found.push_back(&window);
    }
    return found;
}

void Platform_Headless_UI::clear() {
    // The script is shared with the terminal backend, so this drops its pending events as well.
    Platform_Script().clear();
    m_message_boxes.clear();
    m_color_pickers.clear();
    m_file_dialogs.clear();
    m_answers.clear();
    m_windows.clear();
    m_window_index.clear();
}
