/*
 * Turns destination text into a Port_Destination, or into nothing when a part of it is malformed.
 * The scheme picks the route: a file path is taken as it stands, while a tcp destination is split
 * into address and port, which must both parse.
 */
#include "port_destination.h"

#include <arpa/inet.h>
#include <charconv>

namespace {

constexpr std::string_view File_Scheme = "file:";
constexpr std::string_view Tcp_Scheme = "tcp:";

bool starts_with(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::optional<std::uint16_t> parse_port(const std::string& text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Reading must stop exactly at the end, so "9100x" is refused. 70000 fits in unsigned and is
    // caught by the range test, which also makes the cast to 16 bits lossless.
    if (text.empty() || error != std::errc() || stop != end || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::optional<Port_Destination> parse_tcp(const std::string& rest) {
    // Splits at the last colon: A.B.C.D:9100 gives the address and 9100. An extra colon stays in
    // the address part and makes that fail.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const auto address = parse_ipv4_address(rest.substr(0, colon));
    const auto port = parse_port(rest.substr(colon + 1));
    if (!address || !port)
        return std::nullopt;
    return Port_Destination{Port_Destination::Kind::Tcp, {}, *address, *port};
}

} // namespace

std::optional<std::uint32_t> parse_ipv4_address(const std::string& text) {
    in_addr address{};
    // inet_pton takes exactly four decimal parts of 0 to 255, unlike inet_aton's shorthands.
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1)
        return std::nullopt;
    // In host order A is the top byte, so `address >> 24` gives it back.
    return ntohl(address.s_addr);
}

std::optional<Port_Destination> parse_port_destination(const std::string& text) {
    // A bare "file:" fails the size test, matches no other scheme and ends as nothing.
    if (starts_with(text, File_Scheme) && text.size() > File_Scheme.size())
        return Port_Destination{Port_Destination::Kind::File, text.substr(File_Scheme.size()), 0,
                                0};
    if (starts_with(text, Tcp_Scheme))
        return parse_tcp(text.substr(Tcp_Scheme.size()));
    return std::nullopt;
}
