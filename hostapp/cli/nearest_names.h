// Suggestions for a mistyped name: the known names that take the fewest single-character edits
// (insert, delete, replace, swap two neighbours) to reach from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// At most `most` names, nearest first, in the order of `known` among equals; none when even the
// nearest would change more than half of the name.
std::vector<std::u16string> nearest_names(std::u16string_view wanted,
                                          const std::vector<std::u16string>& known,
                                          std::size_t most = 3);
