// A module for the loader tests: it registers a DLL entry that reports every call to the test
// executable that loaded it (which exports the two functions below) and lets it decide the
// answer to DLL_PROCESS_ATTACH.
#include <windows.h>

extern "C" void Probe_Record(HINSTANCE instance, DWORD reason);
extern "C" BOOL Probe_Attach_Answer();

extern "C" int probe_function() {
    return 42;
}

namespace {

BOOL probe_entry(HINSTANCE instance, DWORD reason, LPVOID) {
    Probe_Record(instance, reason);
    return reason == DLL_PROCESS_ATTACH ? Probe_Attach_Answer() : TRUE;
}

const int Registered = (Platform_Register_Dll_Entry(&Registered, probe_entry), 0);

} // namespace
