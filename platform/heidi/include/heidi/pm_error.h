// The property manager's error reports. They carry no module (their text is the detail alone):
// the detail names the file and, for malformed text, the line and column and what was expected
// there.
#pragma once

#include <heidi/error.h>
#include <heidi/pm_node.h>
#include <string>
#include <string_view>

enum PM_Message : int {
    PM_Msg_Cannot_Read = 1, // the file cannot be opened or read, or is too large
    PM_Msg_Malformed = 2,   // the text breaks the format
    PM_Msg_Bad_Request = 3, // a request the property manager cannot serve (file type, root)
};

// Where the reports are raised: reading a property file, and the caps loader's reading of it.
inline constexpr WCHAR PM_Load_Location[] = u"PM_Object::load";
inline constexpr WCHAR PM_Caps_Load_Location[] = u"PM_DRC_Caps_Loader::Load";

[[noreturn]] void PM_Raise(int message, const WCHAR* location, std::u16string_view detail);

// Pieces of report details.
std::u16string PM_Decimal(long long value);
// "line 3, column 7"
std::u16string PM_Position_Text(PM_Position at);
// The text in double quotes, cut after PM_Quote_Limit characters (marked by "...").
std::u16string PM_Quoted(std::u16string_view text);
constexpr std::size_t PM_Quote_Limit = 64;

// Raises PM_Msg_Malformed with the detail "<file>: line L, column C: <what>". `location` must
// outlive the report (one of the locations above).
[[noreturn]] void PM_Raise_Malformed(const WCHAR* location, std::u16string_view file,
                                     PM_Position at, std::u16string_view what);
