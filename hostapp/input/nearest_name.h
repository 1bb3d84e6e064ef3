// The known name a mistyped one most likely meant, for "did you mean" hints: a name a few
// keystrokes away (letters left out, added, changed or swapped), or one that differs only in
// case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The nearest of `known` to `typed` when it is near enough to be meant, the first of equally near
// ones; none for an exact match or when nothing is near.
std::optional<std::string> nearest_name(std::string_view typed,
                                        const std::vector<std::string>& known);
