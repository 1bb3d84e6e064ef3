// Suggestions for a mistyped name: the known names that take the fewest single-character edits
// (insert, delete, replace, swap two neighbours) to reach from it, and none that take more.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names nearest to `wanted`, at most `most` of them, in the order of `known`; none when even
// the nearest would change more than half of the name.
std::vector<std::u16string> nearest_names(std::u16string_view wanted,
                                          const std::vector<std::u16string>& known,
                                          std::size_t most = 3);
