// The boundary of every export: the failure setting comes first, then the call's own work, whose
// failures become the module's results. Nothing thrown inside leaves the module.
#pragma once

#include "fail_setting.h"
#include "module_result.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>

inline void report_refusal(std::string_view export_name, const std::string& reason,
                           std::int32_t code) {
    std::fprintf(stderr, "K_VRM5AT.DLL: %.*s refused: %s (result %d)\n",
                 static_cast<int>(export_name.size()), export_name.data(), reason.c_str(),
                 static_cast<int>(code));
}

template <typename Work> std::int32_t guarded_export(std::string_view name, Work&& work) {
    if (const std::optional<std::int32_t> injected = injected_failure(name))
        return *injected;
    try {
        work();
        return Result_Ok;
    } catch (const Module_Failure& failure) {
        report_refusal(name, failure.reason, failure.code);
        return failure.code;
    } catch (const std::bad_alloc&) {
        report_refusal(name, "out of memory", Result_Memory);
        return Result_Memory;
    } catch (const std::exception& failure) {
        report_refusal(name, failure.what(), Result_Unidentified);
        return Result_Unidentified;
    }
}
