/*
 * Makes a named operation fail once, at a chosen check, using a mutex-guarded countdown table.
 */
#include <heidi/host_faults.h>

#include <map>
#include <mutex>

namespace {

std::mutex Lock;
std::map<std::string, int> Countdown;

} // namespace

namespace Host_Faults {

void fail(const std::string& operation, int nth) {
    std::lock_guard guard(Lock);
    Countdown[operation] = nth;
}

void clear() {
    std::lock_guard guard(Lock);
    Countdown.clear();
}

bool should_fail(const char* operation) {
    std::lock_guard guard(Lock);
    auto it = Countdown.find(operation);
    if (it == Countdown.end())
        return false;
    // With nth 3 two checks pass and the third fails; erasing the entry lets later checks pass.
    if (--it->second > 0)
        return false;
    Countdown.erase(it);
    return true;
}

} // namespace Host_Faults
