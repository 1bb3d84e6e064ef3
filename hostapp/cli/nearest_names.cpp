/*
 * Ranks known names by edit distance from a mistyped one and returns those at the smallest
 * distance, if that is small enough.
 */
#include "cli/nearest_names.h"

#include "input/edit_distance.h"

#include <algorithm>
#include <cstddef>
#include <functional>

std::vector<std::u16string> nearest_names(std::u16string_view wanted,
                                          const std::vector<std::u16string>& known,
                                          std::size_t most) {
    std::vector<std::size_t> distances;
    for (const std::u16string& name : known)
        // A change of case is an edit, since the plug-in compares keys exactly.
        distances.push_back(edit_distance(wanted, std::u16string_view(name), std::equal_to<>()));
    std::vector<std::u16string> names;
    if (distances.empty())
        return names;
    const std::size_t nearest = *std::min_element(distances.begin(), distances.end());
    // The limit is taken against the longer of the two names: from 4 letters to a name of 5, 2
    // edits pass (4 <= 5) and 3 do not (6 > 5).
    for (std::size_t i = 0; i < known.size() && names.size() < most; ++i)
        if (distances[i] == nearest && 2 * nearest <= std::max(wanted.size(), known[i].size()))
            names.push_back(known[i]);
    return names;
}
