// The containers of this folder create their parts one after the other and raise at the first
// one that does not result; what was created before is deleted by the unwinding.
#pragma once

#include <memory>

#include "module/error_report.h"

template <class Part>
std::unique_ptr<Part> require_part(Part* created, const Error_Source& source, const WCHAR* location,
                                   const WCHAR* detail) {
    if (!created)
        raise_report<HT_Error>(source, Msg_Memory_Allocation, location, detail);
    return std::unique_ptr<Part>(created);
}

// Runs the host setters; a report they raise leaves with this container's location in its trace.
template <class Setters> void run_setters(const WCHAR* location, Setters&& setters) {
    try {
        setters();
    } catch (HT_Exception& report) {
        report.add_trace(location);
        throw;
    }
}
