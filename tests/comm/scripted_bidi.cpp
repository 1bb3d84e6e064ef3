// Built twice: with every entry point, and (SCRIPTED_WITHOUT_GET_STATUS) without ZLGetStatus.
#include "scripted_bidi.h"

#include <algorithm>
#include <cstring>

// C linkage keeps the names unmangled, so they can be looked up by name in the loaded module.
#define SCRIPTED_EXPORT extern "C" __attribute__((visibility("default"), cdecl))

namespace {

Bidi_Script Script;

// Turns a scripted result into the one returned: Echo gives the real count, and another value is
// passed on as it stands, so a test can make a call lie about its count.
std::int32_t counted(std::int32_t scripted, std::uint32_t count) {
    return scripted == Bidi_Script::Echo ? static_cast<std::int32_t>(count) : scripted;
}

} // namespace

SCRIPTED_EXPORT Bidi_Script* Scripted_Bidi_Script() {
    return &Script;
}

SCRIPTED_EXPORT std::int32_t ZLInitialize() {
    ++Script.initialize_calls;
    return Script.initialize_result;
}

SCRIPTED_EXPORT std::int32_t ZLRelease() {
    ++Script.release_calls;
    return 0;
}

SCRIPTED_EXPORT std::int32_t ZLGetDeviceID(std::int32_t, const char*, char*, std::uint32_t*) {
    return -1;
}

#ifndef SCRIPTED_WITHOUT_GET_STATUS
SCRIPTED_EXPORT std::int32_t ZLGetStatus(std::int32_t, const char*, std::uint32_t*) {
    return -1;
}
#endif

// Works in two steps: without a list, or with one too small, it stores the size needed and returns
// -4. Each channel takes eight bytes, its type in the first four and zeros in the rest, so two
// channels need 16. channel_count must not exceed the eight entries of the script.
SCRIPTED_EXPORT std::int32_t ZLGetAvailableChannel(std::int32_t, const char*, unsigned char* list,
                                                   std::uint32_t* size) {
    const std::uint32_t needed = Script.channel_count * 8;
    if (!list || *size < needed) {
        *size = needed;
        return -4;
    }
    std::memset(list, 0, *size);
    for (std::uint32_t i = 0; i < Script.channel_count; ++i)
        std::memcpy(list + i * 8, &Script.channels[i], 4);
    return counted(Script.listed_result, Script.channel_count);
}

SCRIPTED_EXPORT std::int32_t ZLOpenChannel(std::int32_t, const char*, std::uint32_t type) {
    Script.opened_type = type;
    return Script.open_result;
}

SCRIPTED_EXPORT std::int32_t ZLCloseChannel(std::int32_t) {
    ++Script.close_calls;
    return 0;
}

SCRIPTED_EXPORT std::int32_t ZLSend(std::int32_t, const unsigned char* bytes, std::int32_t count) {
    // Keeps at most 512 bytes for the test to read, while Echo still reports the full count.
    Script.sent_count = std::min<std::int32_t>(count, sizeof Script.sent);
    std::memcpy(Script.sent, bytes, static_cast<std::size_t>(Script.sent_count));
    return counted(Script.send_result, static_cast<std::uint32_t>(count));
}

SCRIPTED_EXPORT std::int32_t ZLReceive(std::int32_t, unsigned char* buffer, std::uint32_t* size,
                                       std::uint32_t timeout_ms) {
    ++Script.receive_calls;
    // Recorded before the branch, so a size query counts as a call too and the last call of either
    // kind is what remains.
    Script.last_receive_size = *size;
    Script.last_timeout = timeout_ms;
    if (!buffer) {
        *size = Script.reported_size;
        return Script.size_result;
    }
    // Cuts the reply to the caller's buffer: 300 scripted bytes into room for 256 give 256, which
    // Echo then returns.
    const std::uint32_t copied = std::min(*size, Script.reply_size);
    std::memcpy(buffer, Script.reply, copied);
    *size = copied;
    return counted(Script.receive_result, copied);
}
