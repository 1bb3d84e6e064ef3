#include <windows.h>

#include <win/text_conversion.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

std::u16string_view trimmed(std::u16string_view text) {
    // The "\r" matters because the file is opened as binary, so Windows line ends keep it.
    const std::size_t first = text.find_first_not_of(u" \t\r");
    if (first == std::u16string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u" \t\r") - first + 1);
}

bool same_name(std::u16string_view a, LPCWSTR b) {
    // lstrcmpiW needs a terminated string, which a view does not promise.
    return lstrcmpiW(std::u16string(a).c_str(), b) == 0;
}

std::u16string_view unquoted(std::u16string_view value) {
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<std::u16string> profile_value(LPCWSTR section, LPCWSTR key, LPCWSTR path) {
    const std::optional<std::string> text = Platform_Read_File(path);
    if (!text)
        return std::nullopt;
    std::istringstream file(*text);
    std::string line;
    bool in_section = false;
    while (std::getline(file, line)) {
        const std::u16string wide = win_text::utf8_to_utf16(line);
        const std::u16string_view content = trimmed(wide);
        if (content.empty() || content.front() == u';' || content.front() == u'#')
            continue;
        if (content.front() == u'[') {
            const std::size_t end = content.find(u']');
            in_section = end != std::u16string_view::npos &&
                         same_name(trimmed(content.substr(1, end - 1)), section);
            continue;
        }
        const std::size_t equals = content.find(u'=');
        if (in_section && equals != std::u16string_view::npos &&
            same_name(trimmed(content.substr(0, equals)), key))
            return std::u16string(unquoted(trimmed(content.substr(equals + 1))));
    }
    return std::nullopt;
}

} // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR default_value, LPWSTR returned,
                               DWORD size, LPCWSTR file) {
    if (!returned || size == 0)
        return 0;
    std::u16string value = default_value ? default_value : u"";
    if (section && key && file) {
        if (std::optional<std::u16string> found = profile_value(section, key, file))
            value = std::move(*found);
    }
    // One place is kept for the null: "hello" with size 4 gives "hel" and returns 3.
    const std::size_t copied = std::min<std::size_t>(value.size(), size - 1);
    std::copy_n(value.begin(), copied, returned);
    returned[copied] = 0;
    return static_cast<DWORD>(copied);
}
