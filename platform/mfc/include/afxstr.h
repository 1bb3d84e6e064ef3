// The framework's wide text: what data exchange moves between an edit and a member, and what a
// file dialog answers.
#pragma once

#include <windows.h>

#include <string>

class CString {
public:
    CString() = default;
    CString(LPCWSTR text) : m_text(text ? text : u"") {}
    CString(LPCWSTR text, int length) : m_text(text, static_cast<std::size_t>(length)) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    WCHAR GetAt(int index) const { return m_text.at(static_cast<std::size_t>(index)); }
    // The first `count` characters (all of them when there are fewer).
    CString Left(int count) const {
        return CString(m_text.substr(0, count < 0 ? 0 : static_cast<std::size_t>(count)).c_str());
    }
    // printf-style, as _snwprintf formats.
    void Format(LPCWSTR format, ...);
    int CompareNoCase(LPCWSTR other) const { return lstrcmpiW(m_text.c_str(), other); }

    operator LPCWSTR() const { return m_text.c_str(); }
    bool operator==(LPCWSTR other) const { return m_text == (other ? other : u""); }

private:
    std::u16string m_text;
};
