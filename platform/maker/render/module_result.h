// The results the render module answers with. The driver turns each into the message the user
// reads, so the module only uses the codes that have a message of their own.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

enum Module_Result : std::int32_t {
    Result_Ok = 0,
    Result_Call_Order = -2,
    Result_Memory = -4,
    Result_Handle = -5,
    Result_Unidentified = -10,
    Result_Spooler = -15,
};

// Thrown inside the module and turned into the export's result at its boundary. The reason says
// which check refused the call and with which values; the boundary prints it on stderr, since
// the result code alone never tells the user what was wrong.
struct Module_Failure {
    std::int32_t code;
    std::string reason;
};

[[noreturn]] inline void fail(std::int32_t code, std::string reason) {
    throw Module_Failure{code, std::move(reason)};
}
