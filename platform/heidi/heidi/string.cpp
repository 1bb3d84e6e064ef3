/*
 * Holds wide text that can be replaced, appended to or formatted; a null text empties it in copy
 * and changes nothing in concatenate.
 */
#include <heidi/string.h>

#include <cstdarg>

HT_String::HT_String(const WCHAR* text) {
    copy(text);
}

void HT_String::copy(const WCHAR* text) {
    if (text)
        m_text.assign(text);
    else
        m_text.clear();
}

void HT_String::concatenate(const WCHAR* text) {
    if (text)
        m_text.append(text);
}

void HT_String::Format(const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    m_text = Platform_Format_Wide(format, args);
    va_end(args);
}
