#include "input/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace {

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits from one to the other (optimal string alignment: a swap of neighbours is one edit), a
// change of case costing nothing.
std::size_t edits(std::string_view a, std::string_view b) {
    const std::size_t columns = b.size() + 1;
    std::vector<std::size_t> d((a.size() + 1) * columns);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& {
        return d[i * columns + j];
    };
    for (std::size_t i = 0; i <= a.size(); ++i)
        at(i, 0) = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        at(0, j) = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1]))
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    return at(a.size(), b.size());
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
