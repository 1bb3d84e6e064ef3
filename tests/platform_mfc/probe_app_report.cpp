/*
 * Keeps the one record that the probe module's callbacks write and the tests read; a test sets the
 * answer and companion path before loading the module, because InitInstance asks for both.
 */
#include "probe_app_report.h"

Probe_Report& probe_report() {
    static Probe_Report report;
    return report;
}

extern "C" BOOL Probe_Init_Instance(HINSTANCE instance, HINSTANCE resource, BOOL app_is_current,
                                    HINSTANCE app_instance) {
    Probe_Report& report = probe_report();
    ++report.init_calls;
    report.instance = instance;
    report.resource = resource;
    report.app_is_current = app_is_current;
    report.app_instance = app_instance;
    return report.init_answer;
}

extern "C" void Probe_Exit_Instance() {
    ++probe_report().exit_calls;
}

extern "C" LPCWSTR Probe_Companion_Path() {
    return probe_report().companion_path.c_str();
}
