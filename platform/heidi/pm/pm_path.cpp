/*
 * Cuts a path at each '\' into views of the caller's string, which must outlive them. At most one
 * '\' is dropped at each end: "\a\b\" gives a and b, while "a\\b" has an empty name and gives
 * nothing.
 */
#include "pm_path.h"

std::optional<std::vector<std::u16string_view>> split_pm_path(const WCHAR* path) {
    if (!path)
        return std::nullopt;
    std::u16string_view rest(path);
    if (rest.starts_with(u'\\'))
        rest.remove_prefix(1);
    if (rest.ends_with(u'\\'))
        rest.remove_suffix(1);
    std::vector<std::u16string_view> names;
    while (!rest.empty()) {
        std::size_t separator = rest.find(u'\\');
        std::u16string_view name = rest.substr(0, separator);
        if (name.empty())
            return std::nullopt;
        names.push_back(name);
        rest.remove_prefix(separator == rest.npos ? rest.size() : separator + 1);
    }
    return names;
}
