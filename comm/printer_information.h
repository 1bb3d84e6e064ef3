// The block of information the printer of the plot configuration gives about itself, asked for
// whenever the device receives a plotter definition and passed unread to the render module with
// the settings of every page.
#pragma once

#include <windows.h>

#include <string>

class RASTER_Driver;

inline constexpr LONG Printer_Info_Size = 256;

// Fills the device's printer information from the printer's answer; leaves the device without
// printer information when any step finds nothing. Never raises, never shows anything.
void query_printer_information(RASTER_Driver& device);

// True when `reply` (`length` bytes, as the exchange returned) is a printer information answer;
// its payload is then copied to `info`, which is zero behind it.
bool accept_printer_information(const BYTE* reply, LONG length, BYTE* info);

// The model name as the Windows printer's driver is named: without the trailing blanks and
// letters of " HDI".
std::u16string printer_model_name(const WCHAR* model);
