// The bidirectional library's nine exports, with C linkage and the plain cdecl convention; every
// argument is 32 bits wide. Printers are named by their Windows printer name in the system code
// page; the port argument is not used.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "bidi_results.h"
#include "bidi_settings.h"
#include "channel.h"
#include "printer_address.h"

#define BIDI_EXPORT extern "C" __attribute__((visibility("default"), cdecl))

namespace {

// A channel list entry: the channel type, then 32 bits the driver does not read.
constexpr std::uint32_t Channel_Entry_Size = 8;

std::map<std::int32_t, Channel> Open_Channels;
std::int32_t Next_Handle = 1;

Channel* find_channel(std::int32_t handle) {
    const auto found = Open_Channels.find(handle);
    return found == Open_Channels.end() ? nullptr : &found->second;
}

} // namespace

BIDI_EXPORT std::int32_t ZLInitialize() {
    return Bidi_Ok;
}

BIDI_EXPORT std::int32_t ZLRelease() {
    Open_Channels.clear();
    return Bidi_Ok;
}

// The device ID and the status word are not offered by this library.
BIDI_EXPORT std::int32_t ZLGetDeviceID(std::int32_t, const char*, char*, std::uint32_t*) {
    return Bidi_Not_Offered;
}

BIDI_EXPORT std::int32_t ZLGetStatus(std::int32_t, const char*, std::uint32_t*) {
    return Bidi_Not_Offered;
}

BIDI_EXPORT std::int32_t ZLGetAvailableChannel(std::int32_t, const char* printer,
                                               unsigned char* list, std::uint32_t* size) {
    if (!size)
        return Bidi_Bad_Argument;
    if (!printer_address(printer))
        return Bidi_Unknown_Printer;
    const std::vector<std::uint32_t> channels = offered_channels();
    const auto needed = static_cast<std::uint32_t>(channels.size()) * Channel_Entry_Size;
    if (!list || *size < needed) {
        *size = needed;
        return Bidi_Size_Needed;
    }
    std::memset(list, 0, needed);
    for (std::size_t i = 0; i < channels.size(); ++i)
        std::memcpy(list + i * Channel_Entry_Size, &channels[i], sizeof channels[i]);
    *size = needed;
    return static_cast<std::int32_t>(channels.size());
}

BIDI_EXPORT std::int32_t ZLOpenChannel(std::int32_t, const char* printer, std::uint32_t type) {
    const std::vector<std::uint32_t> channels = offered_channels();
    if ((type != Snmp_Channel && type != Raw_Channel) ||
        std::find(channels.begin(), channels.end(), type) == channels.end())
        return Bidi_Channel_Not_Offered;
    const std::optional<in_addr> address = printer_address(printer);
    if (!address)
        return Bidi_Unknown_Printer;
    Channel channel;
    if (const std::int32_t opened = Channel::open(type, *address, channel); opened != Bidi_Ok)
        return opened;
    Open_Channels.emplace(Next_Handle, std::move(channel));
    return Next_Handle++;
}

BIDI_EXPORT std::int32_t ZLCloseChannel(std::int32_t handle) {
    return Open_Channels.erase(handle) == 1 ? Bidi_Ok : Bidi_Unknown_Handle;
}

BIDI_EXPORT std::int32_t ZLSend(std::int32_t handle, const unsigned char* bytes,
                                std::int32_t count) {
    Channel* channel = find_channel(handle);
    return channel ? channel->send(bytes, count) : Bidi_Unknown_Handle;
}

BIDI_EXPORT std::int32_t ZLReceive(std::int32_t handle, unsigned char* buffer, std::uint32_t* size,
                                   std::uint32_t timeout_ms) {
    Channel* channel = find_channel(handle);
    return channel ? channel->receive(buffer, size, timeout_ms) : Bidi_Unknown_Handle;
}
