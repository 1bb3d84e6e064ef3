/*
 * Keeps what the DLL entry reports in one list for the whole process, looking up the file name
 * during the call, and returns the attach answer last set.
 */
#include "probe_recorder.h"

namespace {

BOOL Attach_Answer = TRUE;

} // namespace

std::vector<Probe_Call>& probe_calls() {
    static std::vector<Probe_Call> calls;
    return calls;
}

void set_probe_attach_answer(BOOL answer) {
    Attach_Answer = answer;
}

extern "C" void Probe_Record(HINSTANCE instance, DWORD reason) {
    WCHAR name[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(instance, name, MAX_PATH * 4);
    probe_calls().push_back({instance, reason, std::u16string(name, length)});
}

extern "C" BOOL Probe_Attach_Answer() {
    return Attach_Answer;
}
