/*
 * Looks up message texts in the resource module held by theApp.
 */
#include "error_report.h"

#include "mfcdll1_app.h"

HMODULE Driver_Resource_Module() {
    return theApp.resource_module();
}

std::u16string load_driver_string(UINT id) {
    WCHAR buffer[Message_Buffer_Size];
    HMODULE module = Driver_Resource_Module();
    // A null module would make LoadStringW search the executable's strings.
    int n = module ? LoadStringW(module, id, buffer, Message_Buffer_Size) : 0;
    // On failure nothing is read from the uninitialised buffer.
    return std::u16string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}
