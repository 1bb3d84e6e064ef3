/*
 * Translates the printer's information block into the message lines a CUPS filter writes: ATTR for
 * the ink markers, STATE for alerts and DEBUG for the rest. printer_state cleans the text, splits
 * it at semicolons and sorts the fields by their first word. Ink levels, the low mark and alerts
 * are collected first and written after the loop, so their order in the block does not matter. The
 * pieces are views into one local string, which must not change while they are in use.
 */
#include "printer_state.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

namespace {

struct Ink {
    std::string_view letter;
    std::string_view name;
    std::string_view colour;
};

constexpr Ink Inks[] = {{"C", "Cyan", "#00FFFF"},
                        {"M", "Magenta", "#FF00FF"},
                        {"Y", "Yellow", "#FFFF00"},
                        {"K", "Black", "#000000"}};

constexpr int Full_Level = 100;

// Text of blanks alone gives an empty view, which split drops.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The whole text must be a number from 0 to 100: "80" passes, while "80%", "-5", "101" and empty
// text give nothing.
std::optional<int> level_of(std::string_view text) {
    int level = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc() || end != text.data() + text.size() || level < 0 || level > Full_Level)
        return std::nullopt;
    return level;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // At the last part end is npos, and the oversized count makes substr stop at the end of
        // the text. "a;; b" gives "a" and "b", as the empty part is skipped.
        const std::string_view part = trimmed(text.substr(start, end - start));
        if (!part.empty())
            parts.push_back(part);
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

struct Ink_Level {
    // Points into the Inks table, so comparing pointers is enough to find a repeated ink.
    const Ink* ink;
    int level;
};

// "C80 M75 ...": each ink once; nothing when any word is not an ink and its level.
std::optional<std::vector<Ink_Level>> ink_levels(std::string_view value) {
    std::vector<Ink_Level> levels;
    for (const std::string_view word : split(value, ' ')) {
        const auto ink = std::find_if(std::begin(Inks), std::end(Inks),
                                      [&](const Ink& i) { return word.starts_with(i.letter); });
        if (ink == std::end(Inks))
            return std::nullopt;
        // What follows the letter must be a level: "C80" gives cyan 80, and a bare "C" refuses the
        // whole value, as does "C80 C70" for its repeated ink.
        const std::optional<int> level = level_of(word.substr(ink->letter.size()));
        const bool repeated = std::any_of(levels.begin(), levels.end(),
                                          [&](const Ink_Level& l) { return l.ink == ink; });
        if (!level || repeated)
            return std::nullopt;
        levels.push_back({ink, *level});
    }
    if (levels.empty())
        return std::nullopt;
    return levels;
}

template <typename Value> std::string joined(const std::vector<Ink_Level>& levels, Value value) {
    std::ostringstream text;
    // Goes through the inks in the same order for each attribute, since CUPS matches names,
    // colours, types and levels by position. "C80 M75" gives "Cyan,Magenta" and "80,75".
    for (std::size_t i = 0; i < levels.size(); ++i)
        text << (i ? "," : "") << value(levels[i]);
    return text.str();
}

void add_markers(Printer_State& state, const std::vector<Ink_Level>& levels,
                 std::optional<int> low) {
    state.lines.push_back("ATTR: marker-names=" +
                          joined(levels, [](const Ink_Level& l) { return l.ink->name; }));
    state.lines.push_back("ATTR: marker-colors=" +
                          joined(levels, [](const Ink_Level& l) { return l.ink->colour; }));
    state.lines.push_back("ATTR: marker-types=" +
                          joined(levels, [](const Ink_Level&) { return "ink-cartridge"; }));
    state.lines.push_back("ATTR: marker-levels=" +
                          joined(levels, [](const Ink_Level& l) { return l.level; }));
    if (!low)
        return;
    // The printer reports one low mark for all inks, so it is repeated to give these lists as many
    // entries as the names.
    state.lines.push_back("ATTR: marker-low-levels=" +
                          joined(levels, [&](const Ink_Level&) { return *low; }));
    state.lines.push_back("ATTR: marker-high-levels=" +
                          joined(levels, [](const Ink_Level&) { return Full_Level; }));
}

void add_reasons(Printer_State& state, const std::vector<std::string_view>& words) {
    std::string set, cleared;
    // Each alert in the table lands in one of the two lists, so a reason set by an earlier job is
    // taken back once the printer no longer names it. Without an ALERT field all of them are
    // cleared.
    for (const Printer_Alert& alert : Printer_Alerts) {
        const bool named = std::find(words.begin(), words.end(), alert.word) != words.end();
        (named ? set : cleared) += " " + std::string(alert.reason);
    }
    for (const std::string_view word : words)
        if (std::none_of(std::begin(Printer_Alerts), std::end(Printer_Alerts),
                         [&](const Printer_Alert& a) { return a.word == word; }))
            state.lines.push_back("DEBUG: the printer warns of " + std::string(word) +
                                  ", which the queue has no state for");
    // Each reason was added with a blank before it; substr(1) drops the first one.
    if (!cleared.empty())
        state.lines.push_back("STATE: -" + cleared.substr(1));
    if (!set.empty())
        state.lines.push_back("STATE: +" + set.substr(1));
}

// A value that cupsParseOptions takes back whole, blanks and quotes included.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

} // namespace

Printer_State printer_state(std::string_view block) {
    // The text ends at the first zero byte, or with the block if it has none.
    std::string text(block.substr(0, block.find('\0')));
    // Control characters become blanks, because CUPS reads messages line by line and a line break
    // from the printer would start a message of its own. The cast keeps bytes from 0x80 up, which
    // may be negative as char, from being replaced.
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');

    Printer_State state;
    const std::vector<std::string_view> fields = split(text, ';');
    std::optional<std::vector<Ink_Level>> levels;
    std::optional<int> low;
    std::vector<std::string_view> alerts;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        const std::size_t blank = field.find(' ');
        const std::string_view key = field.substr(0, blank);
        const std::string_view value =
            blank == std::string_view::npos ? "" : trimmed(field.substr(blank));
        // The first field that is not empty is taken as the model, whatever its first word is.
        if (i == 0)
            state.lines.push_back("DEBUG: printer model " + std::string(field));
        else if (key == "FW")
            state.lines.push_back("DEBUG: printer firmware " + std::string(value));
        else if (key == "INK" && (levels = ink_levels(value)))
            continue;
        else if (key == "LOW" && (low = level_of(value)))
            continue;
        else if (key == "MSG" && !value.empty()) {
            state.message = value;
            state.lines.push_back("ATTR: marker-message=" + quoted(value));
        } else if (key == "ALERT")
            alerts = split(value, ',');
        else
            state.lines.push_back("DEBUG: printer information \"" + std::string(field) +
                                  "\" is not read");
    }
    // A LOW field without readable ink levels has no effect, as there are no markers to apply it
    // to.
    if (levels)
        add_markers(state, *levels, low);
    add_reasons(state, alerts);
    return state;
}
