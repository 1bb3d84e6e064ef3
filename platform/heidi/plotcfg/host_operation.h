// The points where the stand-in host can be told to fail (Host_Faults), by operation name.
#pragma once

#include <heidi/host_faults.h>
#include <heidi/owned_part.h>

#include <memory>
#include <utility>

// A creation operation: a new object, or null when the operation is to fail.
template <class T, class... Args> T* host_create(const char* operation, Args&&... args) {
    if (Host_Faults::should_fail(operation))
        return nullptr;
    return new T(std::forward<Args>(args)...);
}

// A setter: throws HT_Error 101 with the operation's name as location and the detail
// "Host_Faults" when the operation is to fail.
void host_setter(const char* operation);

// A setter of one field.
template <class Field, class Value>
void host_set(const char* operation, Field& field, Value value) {
    host_setter(operation);
    field = value;
}

// A setter that keeps a copy of the part it is given.
template <class T>
void host_copy_part(const char* operation, HT_Owned_Part<T>& slot, const T* part) {
    host_setter(operation);
    slot.copy_from(part);
}

// A setter that takes ownership of the part it is given, also when it fails.
template <class T> void host_adopt_part(const char* operation, HT_Owned_Part<T>& slot, T* part) {
    std::unique_ptr<T> owned(part);
    host_setter(operation);
    slot.adopt(owned.release());
}

// A copy: true when it is to fail.
bool host_copy_fails(const char* operation);
