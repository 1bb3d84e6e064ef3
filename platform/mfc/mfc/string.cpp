/*
 * Replaces a string's text with the result of printf-style formatting.
 */
#include <afxwin.h>

#include <cstdarg>

void CString::Format(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    m_text = Platform_Format_Wide(format, args);
    va_end(args);
}
