// What the probe module's DLL entry reported, and the answer it gets to DLL_PROCESS_ATTACH.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct Probe_Call {
    HINSTANCE instance;
    DWORD reason;
    // The module file name the loader gives the instance while the entry runs.
    std::u16string file_name;
};

std::vector<Probe_Call>& probe_calls();
void set_probe_attach_answer(BOOL answer);
