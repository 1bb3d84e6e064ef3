#include "input/nearest_name.h"

#include "input/edit_distance.h"

#include <algorithm>
#include <cctype>

namespace {

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// A change of case costs nothing.
std::size_t edits(std::string_view a, std::string_view b) {
    return edit_distance(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

// A third of the name may be mistyped, at least one keystroke and at most three.
std::size_t tolerated_edits(std::string_view typed) {
    return std::clamp<std::size_t>(typed.size() / 3, 1, 3);
}

} // namespace

std::optional<std::string> nearest_name(std::string_view typed,
                                        const std::vector<std::string>& known) {
    // A name that differs only in case costs no edit: it is the nearest of all.
    std::optional<std::string> best;
    std::size_t best_edits = 0;
    for (const std::string& name : known) {
        if (name == typed)
            return std::nullopt;
        const std::size_t n = edits(typed, name);
        if (n <= tolerated_edits(typed) && (!best || n < best_edits)) {
            best = name;
            best_edits = n;
        }
    }
    return best;
}
