// The host's wide string: UTF-16 text as the host and the plug-in exchange it.
#pragma once

#include <string>
#include <windows.h>

class HT_String {
public:
    HT_String() = default;
    HT_String(const WCHAR* text);
    HT_String(const std::u16string& text) : m_text(text) {}

    // Replaces the content with a copy of the text (a null text empties the string).
    void copy(const WCHAR* text);
    void concatenate(const WCHAR* text);
    // printf-style formatting with the host's wide conventions: %s takes a wide text.
    void Format(const WCHAR* format, ...);

    const WCHAR* c_str() const { return m_text.c_str(); }
    operator const WCHAR*() const { return m_text.c_str(); }
    std::size_t length() const { return m_text.size(); }
    bool is_empty() const { return m_text.empty(); }
    const std::u16string& text() const { return m_text; }

    friend bool operator==(const HT_String& a, const HT_String& b) { return a.m_text == b.m_text; }

private:
    std::u16string m_text;
};
