/*
 * Keeps the table that ties Windows file handles to file descriptors. A handle is added, looked up
 * any number of times and then removed, each under the table's lock, so threads can share it. An
 * unknown handle gives -1 and ERROR_INVALID_HANDLE.
 */
#include "file_handles.h"

#include <map>
#include <mutex>

namespace {

struct Handle_Table {
    std::mutex lock;
    std::map<UINT_PTR, int> descriptors;
    // Multiples of 4, as Windows hands them out; never null or INVALID_HANDLE_VALUE.
    UINT_PTR next = 4;
};

Handle_Table& handle_table() {
    static auto* const table = new Handle_Table; // outlives static destructors
    return *table;
}

} // namespace

HANDLE add_file_handle(int fd) {
    Handle_Table& table = handle_table();
    std::lock_guard lock(table.lock);
    const UINT_PTR value = table.next;
    // Values of removed handles are not reused, so a stale handle is refused instead of naming a
    // newer file.
    table.next += 4;
    table.descriptors.emplace(value, fd);
    return reinterpret_cast<HANDLE>(value);
}

int file_descriptor(HANDLE handle) {
    Handle_Table& table = handle_table();
    std::lock_guard lock(table.lock);
    auto found = table.descriptors.find(reinterpret_cast<UINT_PTR>(handle));
    if (found == table.descriptors.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    return found->second;
}

// Only forgets the handle: the descriptor is still open and passes to the caller, who has to close
// it.
int remove_file_handle(HANDLE handle) {
    Handle_Table& table = handle_table();
    std::lock_guard lock(table.lock);
    auto found = table.descriptors.find(reinterpret_cast<UINT_PTR>(handle));
    if (found == table.descriptors.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    const int fd = found->second;
    table.descriptors.erase(found);
    return fd;
}
