// Where an installed printer listens: the IPv4 address of its port "IP_A.B.C.D".
#pragma once

#include <netinet/in.h>

#include <optional>

std::optional<in_addr> printer_address(const char* printer_name);
