// Fuzz target over what comes back from the printer: the SNMP reply the answer is taken out of,
// and the printer information answer, taken both as it arrives on a raw channel and as the value
// of an SNMP reply. Whatever the bytes, an answer lies inside the reply it came from, a payload
// inside its answer, and nothing reads past the bytes received (the sanitizer build sees that).
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "comm/bidi_channel.h"
#include "comm/printer_information.h"

namespace {

constexpr BYTE Information_Request[] = {0x68, 0x63, 0x02, 0x00, 0x01, 0x00};

bool inside(const BYTE* part, std::size_t part_size, const BYTE* whole, std::size_t whole_size) {
    return part_size == 0 ||
           std::search(whole, whole + whole_size, part, part + part_size) != whole + whole_size;
}

// The payload, if taken, is the answer's from offset 15, and zero behind it.
void check_acceptance(const BYTE* answer, LONG length) {
    BYTE info[Printer_Info_Size];
    std::memset(info, 0xEE, sizeof info);
    if (!accept_printer_information(answer, length, info)) {
        if (std::any_of(info, info + sizeof info, [](BYTE b) { return b != 0xEE; }))
            __builtin_trap();
        return;
    }
    const LONG payload = (answer[12] | answer[13] << 8) - 1;
    if (payload < 0 || payload > Printer_Info_Size || 17 + payload > length ||
        std::memcmp(info, answer + 15, static_cast<std::size_t>(payload)) != 0 ||
        std::any_of(info + payload, info + sizeof info, [](BYTE b) { return b != 0; }))
        __builtin_trap();
}

} // namespace

// Pieces of replies, so that mutations reach past the first check: the object of the request,
// value types and lengths of every form, the answer's start and end.
extern const std::vector<std::string> Fuzz_Tokens;
const std::vector<std::string> Fuzz_Tokens = {
    std::string("\x2B\x06\x01\x04\x01\x90\x66\x01\x02\x02\x2C\x01\x01\x02\x01"
                "\x68\x63\x02\x00\x01\x00",
                21),
    std::string("\x04\x00", 2),
    "\x04\x7F",
    "\x04\x80",
    "\x04\x81",
    std::string("\x04\x82\x00", 3),
    std::string("\x00\x00", 2),
    "\xFF",
    "@BDC PS\r\nhc:",
    std::string("\x01\x00\x01", 3),
    std::string("\x02\x01\x00", 3),
    "\xFF\xFF",
    ";\x0C",
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LONG length = static_cast<LONG>(std::min<std::size_t>(size, Answer_Size));
    // Exactly the bytes received, no more.
    const auto reply = std::make_unique<BYTE[]>(static_cast<std::size_t>(length));
    std::memcpy(reply.get(), data, static_cast<std::size_t>(length));

    Bidi_Channel channel;
    BYTE request[Answer_Size];
    if (channel.build_status_request(Information_Request, sizeof Information_Request, request,
                                     sizeof request) != 53)
        __builtin_trap();
    BYTE answer[Answer_Size];
    std::memset(answer, 0xEE, sizeof answer);
    const LONG found = channel.parse_status_reply(reply.get(), length, answer);
    if (found < 0 || found >= 0x80 ||
        !inside(answer, static_cast<std::size_t>(found), reply.get(),
                static_cast<std::size_t>(length)))
        __builtin_trap();

    check_acceptance(reply.get(), length);
    if (found > 0) {
        const auto value = std::make_unique<BYTE[]>(static_cast<std::size_t>(found));
        std::memcpy(value.get(), answer, static_cast<std::size_t>(found));
        check_acceptance(value.get(), found);
    }
    return 0;
}
