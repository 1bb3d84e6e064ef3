/*
 * Plays scripted user events against dialogs in place of a person. play takes events off m_events
 * while its dialog is open, and play_event turns them into focus changes and messages. Answers,
 * picks and files move to queues of their own, where next_answer, next_pick and next_file find
 * them, so in a dialog's events they must come before the event that opens the box. What cannot be
 * carried out is recorded in m_refused with its script line, and finish adds whatever is left
 * over.
 */
#include <win/ui_script.h>

#include <win/text_conversion.h>

#include <utility>

#include "control_messages.h"
#include "window_table.h"

namespace {

using Kind = Platform_UI_Event::Kind;

// Looks the record up by handle each time, since an event may have destroyed the dialog; a missing
// record counts as ended.
bool dialog_ended(HWND dialog) {
    const Window_Record* record = window_record(dialog);
    return !record || record->ended;
}

// Why the user cannot reach the control, or empty when they can.
std::string unreachable(HWND control, int id) {
    const Window_Record* record = window_record(control);
    if (!record)
        return "the dialog has no control " + std::to_string(id);
    if (!record->state.shown)
        return "control " + std::to_string(id) + " is hidden";
    if (!record->state.enabled())
        return "control " + std::to_string(id) + " is disabled";
    return {};
}

HWND default_button(HWND dialog) {
    // The dialog must be live, as its record is used without a test; play checks dialog_ended
    // before each event.
    const Window_Record* record = window_record(dialog);
    for (HWND child : record->children) {
        const Platform_Window& state = window_record(child)->state;
        if (state.class_name == WC_BUTTONW && (state.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return child;
    }
    return GetDlgItem(dialog, IDOK);
}

// The button ENTER presses: the push button that has the focus, as Windows presses it, else the
// dialog's default button.
HWND enter_button(HWND dialog) {
    const HWND focus = GetFocus();
    if (const Window_Record* focused = window_record(focus);
        focused && focused->state.parent == dialog) {
        // Check boxes and radio buttons share the button class, so the style decides. With the
        // focus on one of them, ENTER goes to the default button.
        const Platform_Window& state = focused->state;
        const LONG type = state.style & BS_TYPEMASK;
        if (state.class_name == WC_BUTTONW && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON))
            return focus;
    }
    return default_button(dialog);
}

void press_f1(HWND dialog) {
    const HWND focus = GetFocus();
    const Window_Record* focused = window_record(focus);
    // A local is enough here: SendMessageW returns only after the dialog has handled the message.
    // Without a focused control the help is asked for the dialog itself, with id 0.
    HELPINFO help{};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    help.iCtrlId = focused ? focused->state.id : 0;
    help.hItemHandle = focused ? static_cast<HANDLE>(focus) : static_cast<HANDLE>(dialog);
    SendMessageW(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
}

// The next event of a queue the script has reached, else, while no dialog plays the script, the
// event at its head when it is of that kind.
bool take_waiting(std::deque<Platform_UI_Event>& waiting, std::deque<Platform_UI_Event>& events,
                  bool playing, Kind kind, Platform_UI_Event& taken) {
    // While a dialog plays, the head of events belongs to play and must stay there. With "click 5"
    // before "answer YES", a box opened by the click finds no waiting answer and keeps its
    // default; the answer is queued only after the click returns.
    if (waiting.empty() && !playing && !events.empty() && events.front().kind == kind) {
        waiting.push_back(events.front());
        events.pop_front();
    }
    if (waiting.empty())
        return false;
    taken = waiting.front();
    waiting.pop_front();
    return true;
}

} // namespace

Platform_UI_Script& Platform_Script() {
    static Platform_UI_Script script;
    return script;
}

void Platform_UI_Script::push(const std::vector<Platform_UI_Event>& events) {
    m_events.insert(m_events.end(), events.begin(), events.end());
}

void Platform_UI_Script::clear() {
    m_events.clear();
    m_answers.clear();
    m_picks.clear();
    m_files.clear();
    m_refused.clear();
    m_standing_picture.clear();
}

// Leaves button untouched when there is no answer, so the caller puts its default there first.
// next_pick treats index the same way.
bool Platform_UI_Script::next_answer(int& button) {
    Platform_UI_Event answer;
    if (!take_waiting(m_answers, m_events, m_playing, Kind::answer, answer))
        return false;
    button = answer.value;
    return true;
}

bool Platform_UI_Script::next_pick(int& index) {
    Platform_UI_Event pick;
    if (!take_waiting(m_picks, m_events, m_playing, Kind::pick, pick))
        return false;
    index = pick.value;
    return true;
}

bool Platform_UI_Script::next_file(std::string& path) {
    Platform_UI_Event file;
    if (!take_waiting(m_files, m_events, m_playing, Kind::file, file))
        return false;
    path = file.path;
    return true;
}

// play stops at a reopen and leaves it at the head of m_events. Until it is taken here, another
// play would close its dialog without playing the events behind it.
bool Platform_UI_Script::take_reopen() {
    if (m_events.empty() || m_events.front().kind != Kind::reopen)
        return false;
    m_events.pop_front();
    return true;
}

// Leftovers are reported queue by queue, so the line numbers in m_refused need not ascend.
void Platform_UI_Script::finish() {
    for (const Platform_UI_Event& answer : m_answers)
        refuse(answer, "no message box came for the answer");
    for (const Platform_UI_Event& pick : m_picks)
        refuse(pick, "no colour picker came for the pick");
    for (const Platform_UI_Event& file : m_files)
        refuse(file, "no file dialog came for the file");
    for (const Platform_UI_Event& event : m_events)
        refuse(event, "not played: no dialog was open");
    m_answers.clear();
    m_picks.clear();
    m_files.clear();
    m_events.clear();
}

void Platform_UI_Script::refuse(const Platform_UI_Event& event, std::string reason) {
    m_refused.push_back({event.line, std::move(reason)});
}

bool Platform_UI_Script::play(HWND dialog) {
    // An event may open a second dialog, whose run_modal enters play again and takes the next
    // events from the same queue. Restoring the old value instead of false keeps the outer play
    // marked as playing.
    const bool was_playing = std::exchange(m_playing, true);
    draw_standing_picture(dialog);
    // A reopen waits for the dialog to close: it is closed as when the events run out.
    while (!dialog_ended(dialog) && !m_events.empty() && m_events.front().kind != Kind::reopen) {
        // Copied before the pop, which destroys the queue's element; the event must also outlast a
        // nested play that changes the queue.
        const Platform_UI_Event event = m_events.front();
        m_events.pop_front();
        play_event(dialog, event);
        draw_standing_picture(dialog);
    }
    m_playing = was_playing;
    if (!dialog_ended(dialog))
        SendMessageW(dialog, WM_CLOSE, 0, 0);
    if (dialog_ended(dialog))
        return true;
    m_refused.push_back({0, "the dialog did not close"});
    return false;
}

void Platform_UI_Script::draw_standing_picture(HWND dialog) {
    if (!m_standing_picture.empty() && !dialog_ended(dialog) &&
        !Platform_Draw_Window_Picture(dialog, m_standing_picture)) {
        // Clearing the path after the first failure keeps the same refusal from being repeated
        // after each further event.
        m_refused.push_back({0, "the picture could not be written to " + m_standing_picture});
        m_standing_picture.clear();
    }
}

void Platform_UI_Script::play_event(HWND dialog, const Platform_UI_Event& event) {
    switch (event.kind) {
    case Kind::click:
    case Kind::select: {
        const HWND control = GetDlgItem(dialog, event.id);
        if (std::string why = unreachable(control, event.id); !why.empty())
            return refuse(event, why);
        // unreachable has made sure that the record exists. This reference points into it, so it
        // is read only before SetFocus and SendMessageW, which can run the dialog procedure and
        // end the record's life.
        const Platform_Window& state = window_record(control)->state;
        if (event.kind == Kind::click) {
            if (state.class_name != WC_BUTTONW)
                return refuse(event, "control " + std::to_string(event.id) + " is no button");
            // The focus moves as it would under a real click, and later ENTER and F1 events depend
            // on where it is.
            SetFocus(control);
            SendMessageW(control, BM_CLICK, 0, 0);
            return;
        }
        if (state.class_name != WC_COMBOBOXW)
            return refuse(event, "control " + std::to_string(event.id) + " is no list");
        if (event.value < 0 || event.value >= static_cast<int>(state.items.size()))
            return refuse(event, "list " + std::to_string(event.id) + " has no entry " +
                                     std::to_string(event.value));
        SetFocus(control);
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(event.value), 0);
        // CB_SETCURSEL does not notify the dialog, so the change a user would cause is announced
        // separately.
        notify_parent(control, CBN_SELCHANGE);
        return;
    }
    case Kind::type:
    case Kind::slide: {
        const HWND control = GetDlgItem(dialog, event.id);
        if (std::string why = unreachable(control, event.id); !why.empty())
            return refuse(event, why);
        const std::u16string& class_name = window_record(control)->state.class_name;
        const std::string id = std::to_string(event.id);
        if (event.kind == Kind::slide) {
            if (class_name != TRACKBAR_CLASSW)
                return refuse(event, "control " + id + " is no slider");
            SetFocus(control);
            return slider_drag(control, event.value);
        }
        if (class_name != WC_EDITW)
            return refuse(event, "control " + id + " is no edit");
        SetFocus(control);
        if (!edit_type(control, win_text::utf8_to_utf16(event.text)))
            refuse(event, "edit " + id + " is read-only");
        return;
    }
    case Kind::key:
        if (event.key == "F1")
            return press_f1(dialog);
        if (event.key == "ESCAPE") {
            // Sent whether or not the dialog has a cancel button; without one the handle is null.
            SendMessageW(dialog, WM_COMMAND, IDCANCEL,
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return;
        }
        // Unlike a click event, this does not move the focus, so an edit that had it before ENTER
        // is not left by the key itself.
        if (const HWND button = enter_button(dialog); button && IsWindowEnabled(button)) {
            notify_parent(button, BN_CLICKED);
            return;
        }
        return refuse(event, "the dialog has no enabled button for ENTER");
    case Kind::answer:
        m_answers.push_back(event);
        return;
    case Kind::pick:
        m_picks.push_back(event);
        return;
    case Kind::file:
        m_files.push_back(event);
        return;
    // play stops before a reopen, so there is nothing to do here.
    case Kind::reopen:
        return;
    case Kind::picture:
        if (!Platform_Draw_Window_Picture(dialog, event.path))
            refuse(event, "the picture could not be written to " + event.path);
        return;
    case Kind::close:
        SendMessageW(dialog, WM_CLOSE, 0, 0);
        return;
    }
}
