#include <windows.h>

#include <cstring>

namespace {

HRSRC find_string(HINSTANCE module, UINT id) {
    // Windows numbers strings in 16 bits; a wider id cannot name one.
    if (id > 0xFFFF) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return FindResourceW(module, MAKEINTRESOURCEW(id), RT_STRING);
}

} // namespace

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size) {
    if (!buffer || size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    HRSRC resource = find_string(module, id);
    const auto* text = resource
                           ? static_cast<const WCHAR*>(LockResource(LoadResource(module, resource)))
                           : nullptr;
    if (!text) {
        // A caller that ignores the result still finds an empty text.
        if (size > 0)
            buffer[0] = u'\0';
        return 0;
    }
    const int length = static_cast<int>(SizeofResource(module, resource) / sizeof(WCHAR));
    if (size == 0) {
        std::memcpy(buffer, &text, sizeof text);
        return length;
    }
    const int copied = length < size ? length : size - 1;
    std::memcpy(buffer, text, static_cast<std::size_t>(copied) * sizeof(WCHAR));
    buffer[copied] = u'\0';
    return copied;
}
