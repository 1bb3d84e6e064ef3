/*
 * Looks up the library's functions by name and hands them over as one complete table.
 * bind_bidi_entries fills a table of its own first and copies it out only when all nine names are
 * found, so a caller never gets a half-bound one.
 */
#include "bidi_entries.h"

Bidi_Library_Entries Bidi_Entries;

namespace {

template <class Entry> bool bind(HMODULE library, const char* name, Entry& entry) {
    // The cast checks nothing: the types in Bidi_Library_Entries must match the library's
    // functions.
    entry = reinterpret_cast<Entry>(GetProcAddress(library, name));
    return entry != nullptr;
}

} // namespace

bool bind_bidi_entries(HMODULE library, Bidi_Library_Entries& entries) {
    Bidi_Library_Entries bound;
    if (!bind(library, "ZLInitialize", bound.ZLInitialize) ||
        !bind(library, "ZLRelease", bound.ZLRelease) ||
        !bind(library, "ZLGetDeviceID", bound.ZLGetDeviceID) ||
        !bind(library, "ZLGetAvailableChannel", bound.ZLGetAvailableChannel) ||
        !bind(library, "ZLOpenChannel", bound.ZLOpenChannel) ||
        !bind(library, "ZLCloseChannel", bound.ZLCloseChannel) ||
        !bind(library, "ZLSend", bound.ZLSend) || !bind(library, "ZLReceive", bound.ZLReceive) ||
        !bind(library, "ZLGetStatus", bound.ZLGetStatus))
        return false;
    entries = bound;
    return true;
}
