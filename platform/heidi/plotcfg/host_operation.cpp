#include "host_operation.h"

#include <heidi/error.h>

#include <mutex>
#include <set>
#include <string>

namespace {

constexpr int Fault_Message_Id = 101;

// A report keeps its location as a pointer, so each name is widened once and kept for the life
// of the process.
const WCHAR* wide_name(const char* operation) {
    static std::mutex lock;
    static auto* names = new std::set<std::u16string>;
    std::lock_guard guard(lock);
    std::u16string wide(operation, operation + std::char_traits<char>::length(operation));
    return names->insert(std::move(wide)).first->c_str();
}

} // namespace

void host_setter(const char* operation) {
    if (Host_Faults::should_fail(operation))
        throw HT_Error(nullptr, Fault_Message_Id, wide_name(operation), u"Host_Faults",
                       u"$Workfile: plotcfg $");
}

bool host_copy_fails(const char* operation) {
    return Host_Faults::should_fail(operation);
}
