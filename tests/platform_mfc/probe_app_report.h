// What the probe module's application object reported to the test executable.
#pragma once

#include <windows.h>

#include <string>

struct Probe_Report {
    int init_calls = 0;
    int exit_calls = 0;
    HINSTANCE instance = nullptr;
    HINSTANCE resource = nullptr;
    HINSTANCE app_instance = nullptr;
    BOOL app_is_current = FALSE;
    BOOL init_answer = TRUE;
    // The module InitInstance loads and ExitInstance frees.
    std::u16string companion_path;
};

Probe_Report& probe_report();
