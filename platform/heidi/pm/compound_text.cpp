/*
 * Splits a compound string at its single '|', so "a|b" gives "a" and "b"; null, an empty half or a
 * second '|' returns false and leaves both outputs untouched.
 */
#include <heidi/pm.h>

#include <string_view>

bool extract_compound_str_ex(const WCHAR* compound, HT_String& first, HT_String& second) {
    if (!compound)
        return false;
    std::u16string_view text(compound);
    std::size_t bar = text.find(u'|');
    if (bar == text.npos || bar == 0 || bar + 1 == text.size() ||
        text.find(u'|', bar + 1) != text.npos)
        return false;
    first = HT_String(std::u16string(text.substr(0, bar)));
    second = HT_String(std::u16string(text.substr(bar + 1)));
    return true;
}
