#include "module_strings.h"

#include <afxwin.h>

std::u16string load_module_string(UINT id) {
    const WCHAR* text = nullptr;
    // Size 0: a pointer to the string itself, of any length.
    const int length = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? std::u16string(text, static_cast<std::size_t>(length))
                              : std::u16string();
}
