// The entry points of the printer maker's bidirectional library, bound by name. They are
// module-wide: one library, and so one channel, is in use at a time.
#pragma once

#include <windows.h>

struct Bidi_Library_Entries {
    using Initialize = LONG (*)();
    using Release = LONG (*)();
    using Get_Device_ID = LONG (*)(LONG port, const char* printer, char* id, DWORD* size);
    using Get_Available_Channel = LONG (*)(LONG port, const char* printer, BYTE* list, DWORD* size);
    using Open_Channel = LONG (*)(LONG port, const char* printer, DWORD type);
    using Close_Channel = LONG (*)(LONG handle);
    using Send = LONG (*)(LONG handle, const BYTE* bytes, LONG count);
    using Receive = LONG (*)(LONG handle, BYTE* buffer, DWORD* size, DWORD timeout_ms);
    using Get_Status = LONG (*)(LONG port, const char* printer, DWORD* status);

    Initialize ZLInitialize = nullptr;
    Release ZLRelease = nullptr;
    Get_Device_ID ZLGetDeviceID = nullptr;
    Get_Available_Channel ZLGetAvailableChannel = nullptr;
    Open_Channel ZLOpenChannel = nullptr;
    Close_Channel ZLCloseChannel = nullptr;
    Send ZLSend = nullptr;
    Receive ZLReceive = nullptr;
    Get_Status ZLGetStatus = nullptr;
};

extern Bidi_Library_Entries Bidi_Entries;

// Every entry point of `library`, or false (and `entries` as it was) when one is missing.
bool bind_bidi_entries(HMODULE library, Bidi_Library_Entries& entries);
