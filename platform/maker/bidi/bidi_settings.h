// The library's settings, read from the environment at every call, so that a test can offer the
// channels and reach the ports it chooses:
//   ORVAN_BIDI_CHANNELS   channel types offered, in list order ("4" by default), for example
//                         "2,0x10000005,4"
//   ORVAN_BIDI_SNMP_PORT  UDP port of the printer's SNMP agent (161 by default)
//   ORVAN_BIDI_RAW_PORT   TCP port of the printer's raw channel (9100 by default)
// Items that cannot be read are named on the standard error and left out.
#pragma once

#include <cstdint>
#include <vector>

std::vector<std::uint32_t> offered_channels();
std::uint16_t snmp_port();
std::uint16_t raw_port();
