#include "cli/nearest_names.h"

#include <algorithm>
#include <cstddef>

namespace {

// Optimal string alignment distance; a change of case is an edit, since the plug-in compares
// keys exactly.
std::size_t edit_distance(std::u16string_view a, std::u16string_view b) {
    const std::size_t columns = b.size() + 1;
    std::vector<std::size_t> rows(3 * columns);
    std::size_t* before = rows.data();
    std::size_t* previous = before + columns;
    std::size_t* current = previous + columns;
    for (std::size_t j = 0; j < columns; ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j < columns; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

} // namespace

std::vector<std::u16string> nearest_names(std::u16string_view wanted,
                                          const std::vector<std::u16string>& known,
                                          std::size_t most) {
    std::vector<std::size_t> distances;
    for (const std::u16string& name : known)
        distances.push_back(edit_distance(wanted, name));
    std::vector<std::u16string> names;
    if (distances.empty())
        return names;
    const std::size_t nearest = *std::min_element(distances.begin(), distances.end());
    for (std::size_t i = 0; i < known.size() && names.size() < most; ++i)
        if (distances[i] == nearest && 2 * nearest <= std::max(wanted.size(), known[i].size()))
            names.push_back(known[i]);
    return names;
}
