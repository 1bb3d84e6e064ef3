/*
 * Turns the text of a user interface script into events, one for each line that holds more than
 * blanks and a comment, and throws Platform_Script_Error at the first malformed line.
 * Platform_Parse_UI_Script strips the comment, splits the line into words and also cuts out the
 * rest after the verb with its inner spaces kept. event_of then chooses the kind by the verb and
 * fills the fields that kind uses. Only the form is checked here; whether a control exists shows
 * when the event is played.
 */
#include <win/ui_script.h>

#include <charconv>
#include <sstream>
#include <utility>

namespace {

using Kind = Platform_UI_Event::Kind;

[[noreturn]] void fail(int line, const std::string& what) {
    throw Platform_Script_Error(line, what);
}

// A failure that names the script's own word.
[[noreturn]] void fail(int line, const std::string& before, const std::string& word,
                       const std::string& after = "") {
    throw Platform_Script_Error(line, before, word, after);
}

int number(const std::string& word, int line, const char* what) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be used up: "12x" stops at the x and fails, as does a value too large
    // for int. A leading minus is accepted, a leading plus is not.
    if (error != std::errc() || end != word.data() + word.size())
        fail(line, std::string(what) + " ", word, " is not a number");
    return value;
}

struct Answer_Name {
    const char* name;
    int button;
};

constexpr Answer_Name Answers[] = {
    {"OK", IDOK}, {"CANCEL", IDCANCEL}, {"YES", IDYES}, {"NO", IDNO}};

int answer(const std::string& word, int line) {
    for (const Answer_Name& known : Answers) {
        if (word == known.name)
            return known.button;
    }
    fail(line, "answer takes OK, CANCEL, YES or NO, not ", word);
}

Platform_UI_Event event_of(const std::vector<std::string>& words, const std::string& rest,
                           int line) {
    // There must be at least one word; the caller skips lines without any.
    const std::string& verb = words[0];
    // The count includes the verb, so "click 5" has to give 2.
    auto expect = [&](std::size_t count, const char* usage) {
        if (words.size() != count)
            fail(line, std::string("expected ") + usage);
    };
    Platform_UI_Event event;
    event.line = line;
    if (verb == "click") {
        expect(2, "click <control id>");
        event.kind = Kind::click;
        event.id = number(words[1], line, "control id");
    } else if (verb == "select") {
        expect(3, "select <control id> <entry>");
        event.kind = Kind::select;
        event.id = number(words[1], line, "control id");
        event.value = number(words[2], line, "entry");
    } else if (verb == "type") {
        if (words.size() < 2)
            fail(line, "expected type <control id> [<text>]");
        event.kind = Kind::type;
        event.id = number(words[1], line, "control id");
        // The search starts behind the id, with which rest begins. For "type 12  a b", rest is "12
        // a b", the search from 2 finds the a at 4, and the text is "a b". With nothing after the
        // id the text is empty.
        const std::size_t text = rest.find_first_not_of(" \t", words[1].size());
        event.text = text == std::string::npos ? std::string() : rest.substr(text);
    } else if (verb == "slide") {
        expect(3, "slide <control id> <position>");
        event.kind = Kind::slide;
        event.id = number(words[1], line, "control id");
        event.value = number(words[2], line, "position");
    } else if (verb == "key") {
        expect(2, "key ENTER|ESCAPE|F1");
        if (words[1] != "ENTER" && words[1] != "ESCAPE" && words[1] != "F1")
            fail(line, "key takes ENTER, ESCAPE or F1, not ", words[1]);
        event.kind = Kind::key;
        event.key = words[1];
    } else if (verb == "answer") {
        expect(2, "answer OK|CANCEL|YES|NO");
        event.kind = Kind::answer;
        event.value = answer(words[1], line);
    } else if (verb == "pick") {
        expect(2, "pick <colour index>|cancel");
        event.kind = Kind::pick;
        // -1 stands for a cancelled picker, which is why the range check below lets it through.
        event.value = words[1] == "cancel" ? -1 : number(words[1], line, "colour index");
        if (event.value < -1 || event.value > 255)
            fail(line, "colour index " + std::to_string(event.value) + " is not 0 to 255");
    } else if (verb == "file") {
        if (rest.empty())
            fail(line, "expected file <path>|cancel");
        event.kind = Kind::file;
        // A cancelled dialog is stored as an empty path, so a path spelled exactly "cancel" cannot
        // be given.
        event.path = rest == "cancel" ? std::string() : rest;
    } else if (verb == "picture") {
        if (rest.empty())
            fail(line, "expected picture <file>");
        event.kind = Kind::picture;
        event.path = rest;
    } else if (verb == "close") {
        expect(1, "close");
        event.kind = Kind::close;
    } else if (verb == "reopen") {
        expect(1, "reopen");
        event.kind = Kind::reopen;
    } else {
        fail(line, "unknown event ", verb);
    }
    return event;
}

// The line before its comment; "\#" stands for a "#" that starts none.
std::string without_comment(const std::string& raw) {
    std::string content;
    for (std::size_t i = 0; i < raw.size() && raw[i] != '#'; ++i) {
        // Stepping over the backslash lets the "#" be copied without the loop condition seeing it:
        // "a\#b # note" becomes "a#b ". A backslash before anything else is kept, as in a Windows
        // path.
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '#')
            ++i;
        content += raw[i];
    }
    return content;
}

} // namespace

Platform_Script_Error::Platform_Script_Error(int line, std::string before,
                                             std::optional<std::string> word, std::string after)
    : std::runtime_error("line " + std::to_string(line) + ": " + before +
                         (word ? "'" + *word + "'" : "") + after),
      m_line(line), m_before(std::move(before)), m_word(std::move(word)),
      m_after(std::move(after)) {}

std::vector<Platform_UI_Event> Platform_Parse_UI_Script(const std::string& text) {
    std::vector<Platform_UI_Event> events;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the numbers match the script as written.
        ++line;
        const std::string content = without_comment(raw);
        std::istringstream words_in(content);
        std::vector<std::string> words;
        for (std::string word; words_in >> word;)
            words.push_back(word);
        if (words.empty())
            continue;
        // A picture's or a file dialog's file name, and what is typed, are the rest of the line,
        // spaces and all.
        const std::size_t after_verb = content.find(words[0]) + words[0].size();
        const std::size_t start = content.find_first_not_of(" \t", after_verb);
        // Also drops the carriage return of a CRLF line. For "close" with one, start is 5 and end
        // is 4, so the length end - start + 1 is 0 and rest is empty.
        const std::size_t end = content.find_last_not_of(" \t\r");
        const std::string rest =
            start == std::string::npos ? std::string() : content.substr(start, end - start + 1);
        events.push_back(event_of(words, rest, line));
    }
    return events;
}
