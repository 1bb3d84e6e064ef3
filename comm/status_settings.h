// What a status request on an SNMP channel carries besides the command: the community the
// printer's agent answers to and the printer maker's private enterprise number, under whose arc
// the command's object lies. They are settings of the printer's driver installation, read with
// the printer's driver data file.
#pragma once

#include <windows.h>

#include <string>

inline constexpr char Default_Status_Community[] = "vexmor";
// The maker's arc as the printers are delivered; two bytes in BER, as every valid value.
inline constexpr DWORD Default_Status_Enterprise = 2150;
inline constexpr std::size_t Max_Status_Community = 30;
inline constexpr DWORD Min_Status_Enterprise = 128;
inline constexpr DWORD Max_Status_Enterprise = 16383;

struct Status_Settings {
    // Code page 1252; empty when the value read is not a valid community.
    std::string status_community = Default_Status_Community;
    // 0 when the value read is not a valid enterprise number.
    DWORD status_enterprise = Default_Status_Enterprise;
};

extern Status_Settings Status_Query_Settings;

// The values "status_community" and "status_enterprise" of the section "PrinterDriverData" in
// the driver data file of the printer, each its default when absent. A value that is present but
// invalid is kept as invalid, so that no request goes out with a community or an arc nobody
// chose.
void read_status_settings(const char* printer_name);
