/*
 * Builds the pieces of error messages and throws them as HT_Error. PM_Raise_Malformed joins file,
 * position and reason into one detail and passes it to PM_Raise, the one place that throws.
 */
#include <heidi/pm_error.h>

#include <string>

namespace {

const WCHAR Stamp[] = u"$Workfile: pm $ $Revision: 1 $";

} // namespace

std::u16string PM_Decimal(long long value) {
    std::string digits = std::to_string(value);
    // The digits and '-' are ASCII, so widening char by char gives correct UTF-16.
    return std::u16string(digits.begin(), digits.end());
}

std::u16string PM_Position_Text(PM_Position at) {
    return u"line " + PM_Decimal(at.line) + u", column " + PM_Decimal(at.column);
}

std::u16string PM_Quoted(std::u16string_view text) {
    // The limit counts UTF-16 units of the text itself, without the quotes and dots.
    if (text.size() <= PM_Quote_Limit)
        return u"\"" + std::u16string(text) + u"\"";
    return u"\"" + std::u16string(text.substr(0, PM_Quote_Limit)) + u"...\"";
}

void PM_Raise(int message, const WCHAR* location, std::u16string_view detail) {
    throw HT_Error(nullptr, message, location, std::u16string(detail).c_str(), Stamp);
}

void PM_Raise_Malformed(const WCHAR* location, std::u16string_view file, PM_Position at,
                        std::u16string_view what) {
    std::u16string detail(file);
    detail += u": " + PM_Position_Text(at) + u": ";
    detail += what;
    PM_Raise(PM_Msg_Malformed, location, detail);
}
