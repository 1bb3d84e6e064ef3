// The boundary of every export: the failure setting comes first, then the call's own work, whose
// failures become the module's results. Nothing thrown inside leaves the module.
#pragma once

#include "fail_setting.h"
#include "module_result.h"

#include <exception>
#include <new>

template <typename Work> std::int32_t guarded_export(std::string_view name, Work&& work) {
    if (const std::optional<std::int32_t> injected = injected_failure(name))
        return *injected;
    try {
        work();
        return Result_Ok;
    } catch (const Module_Failure& failure) {
        return failure.code;
    } catch (const std::bad_alloc&) {
        return Result_Memory;
    } catch (const std::exception&) {
        return Result_Unidentified;
    }
}
