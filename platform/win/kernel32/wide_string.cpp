/*
 * Measures and compares null-terminated UTF-16 strings, taking a null pointer as an empty string.
 */
#include <windows.h>

#include <string_view>

namespace {

// Case folding of the letters the plug-in's texts use: ASCII and Latin-1.
WCHAR fold_case(WCHAR c) {
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<WCHAR>(c + 0x20);
    return c;
}

} // namespace

int lstrlenW(LPCWSTR text) {
    return text ? static_cast<int>(std::char_traits<WCHAR>::length(text)) : 0;
}

int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
    const std::u16string_view left = a ? a : u"";
    const std::u16string_view right = b ? b : u"";
    // A finished string reads as 0, so "ab" sorts before "abc".
    for (std::size_t i = 0;; ++i) {
        const WCHAR l = i < left.size() ? fold_case(left[i]) : u'\0';
        const WCHAR r = i < right.size() ? fold_case(right[i]) : u'\0';
        if (l != r)
            return l < r ? -1 : 1;
        if (l == u'\0')
            return 0;
    }
}
