/*
 * Reads the channel list and the two ports from environment variables. An unset variable gives the
 * default. An unreadable port is reported and replaced by the default, whereas an unreadable list
 * item is reported and dropped.
 */
#include "bidi_settings.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr std::uint32_t Snmp_Channel = 4;
constexpr std::uint16_t Default_Snmp_Port = 161;
constexpr std::uint16_t Default_Raw_Port = 9100;

bool read_number(const std::string& text, unsigned long long limit, unsigned long long& value) {
    // strtoull would skip a leading space and accept a sign, turning "-1" into a huge number, so
    // these characters are refused beforehand.
    if (text.empty() || text.find_first_of(" +-") != std::string::npos)
        return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    // Base 0 follows the prefix: "0x10" is 16, "010" is 8 and "10" is 10.
    value = std::strtoull(text.c_str(), &end, 0);
    return errno == 0 && *end == '\0' && value <= limit;
}

void name_unreadable(const char* setting, const std::string& item) {
    std::cerr << "bidirectional library: " << setting << ": cannot read \"" << item
              << "\", left out\n";
}

std::uint16_t port_setting(const char* setting, std::uint16_t fallback) {
    const char* text = std::getenv(setting);
    if (!text)
        return fallback;
    unsigned long long port = 0;
    // The limit makes the cast to 16 bits below lossless.
    if (!read_number(text, 65535, port) || port == 0) {
        name_unreadable(setting, text);
        return fallback;
    }
    return static_cast<std::uint16_t>(port);
}

} // namespace

std::vector<std::uint32_t> offered_channels() {
    const char* text = std::getenv("ORVAN_BIDI_CHANNELS");
    if (!text)
        return {Snmp_Channel};
    // A variable that is set but empty gives an empty list, not the default. "2,,4" gives 2 and 4
    // and reports the empty item.
    std::vector<std::uint32_t> channels;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        unsigned long long type = 0;
        if (read_number(item, 0xFFFFFFFFull, type))
            channels.push_back(static_cast<std::uint32_t>(type));
        else
            name_unreadable("ORVAN_BIDI_CHANNELS", item);
    }
    return channels;
}

std::uint16_t snmp_port() {
    return port_setting("ORVAN_BIDI_SNMP_PORT", Default_Snmp_Port);
}

std::uint16_t raw_port() {
    return port_setting("ORVAN_BIDI_RAW_PORT", Default_Raw_Port);
}
