// Asks the queue's printer for its information block through the plug-in, as the CAD program's
// plot subsystem has the plug-in ask a Windows printer: a printer of the maker's driver, on the
// port of the address that the queue's device URI (socket://HOST:PORT) names, installed in the
// simulated system for this job alone, whose bidirectional library asks the printer's SNMP agent.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli/plugin_loader.h"

struct Printer_Answer {
    // The 256 bytes of the block; empty when the printer gave none.
    std::vector<unsigned char> block;
    // Why there is no block, for the log.
    std::string missing;
};

// The printer's IPv4 address in dotted form from a socket:// device URI, resolving a host name;
// empty with `missing` set when the URI names none.
std::string printer_address(const std::string& device_uri, std::string& missing);

// `folder` is the job's own, where the printers file goes. Never throws for a printer that does
// not answer: the wait is the bidirectional library's own time-out.
Printer_Answer ask_queue_printer(const Loaded_Plugin& plugin, const std::string& device_uri,
                                 const std::filesystem::path& folder);
