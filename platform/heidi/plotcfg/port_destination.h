// The destinations the port map names, written "file:PATH" or "tcp:A.B.C.D:PORT".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Port_Destination {
    enum class Kind { File, Tcp };

    Kind kind = Kind::File;
    std::string path;
    // Host order.
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

// Nothing when the text is not a destination: another scheme, an empty path, an address that
// is not four decimal numbers of 0 to 255, a port outside 1 to 65535.
std::optional<Port_Destination> parse_port_destination(const std::string& text);
// The numeric IPv4 address A.B.C.D in host order; nothing when the text is anything else.
std::optional<std::uint32_t> parse_ipv4_address(const std::string& text);
