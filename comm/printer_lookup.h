// The Windows printer of a plot configuration, and the bidirectional library that the printer's
// driver names in its data file.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

inline constexpr int Printer_Name_Size = 128;

// The first printer, in the spooler's order, whose driver is `model` (with regard to case) and
// whose port name contains `port`: its name, in the system code page, in `printer_name`
// (Printer_Name_Size bytes); the bytes written with the terminator, or -1 when none matches.
// Model and port are code page 1252 texts.
LONG find_printer(const char* model, const char* port, char* printer_name);

struct Printer_Driver_Files {
    std::u16string driver_path;
    std::u16string data_file;
};

// The files of the printer's driver; nothing when the printer cannot be opened or its driver
// read. `printer_name` is in the system code page.
std::optional<Printer_Driver_Files> printer_driver_files(const char* printer_name);

// The full path of the printer's bidirectional library; empty when there is none, and empty
// with the name as the data file gives it in `refused` when that is no plain file name (a
// separator, a drive, "." or ".."): the library lies in the driver file's folder, nowhere else.
std::u16string bidi_library_path(const char* printer_name, std::u16string& refused);
