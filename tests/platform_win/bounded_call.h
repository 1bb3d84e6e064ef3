// A call that might never return, run in a child process that the system ends after a time limit,
// so that a test of it fails instead of hanging.
#pragma once

#include <functional>

// True when the call returned true within the limit; false when it returned false, or did not
// return in time.
bool returns_true_within(const std::function<bool()>& call, unsigned seconds);
