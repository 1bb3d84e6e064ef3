// Controls of the stand-in host for tests: a named host operation (a creation operation of the
// class factory, a setter) can be told to fail, so that every failure path of the plug-in can be
// reached. A creation operation that fails returns nothing; a setter that fails throws an
// HT_Error. Not part of the host interface the plug-in uses.
#pragma once

#include <string>

namespace Host_Faults {

// The call number `nth` (1 = the next one) of the named operation fails, once.
void fail(const std::string& operation, int nth = 1);
void clear();
// Called by host operations: true when this call is to fail.
bool should_fail(const char* operation);

} // namespace Host_Faults
