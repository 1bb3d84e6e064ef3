// Paths of the property tree: names separated by '\', from the top. A leading and a trailing '\'
// may be given or left out; "\" and "" name the top itself.
#pragma once

#include <optional>
#include <string_view>
#include <vector>
#include <windows.h>

// The names of the path in order; nothing for a null path or one with an empty name in it.
std::optional<std::vector<std::u16string_view>> split_pm_path(const WCHAR* path);
