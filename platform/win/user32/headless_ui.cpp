#include <win/ui_backend.h>

int Platform_Headless_UI::message_box(const Platform_Message_Box& box) {
    m_message_boxes.push_back(box);
    if (m_answers.empty())
        return Platform_Default_Button(box.type);
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void Platform_Headless_UI::push_message_box_answer(int answer) {
    m_answers.push_back(answer);
}

void Platform_Headless_UI::clear() {
    m_message_boxes.clear();
    m_answers.clear();
}
