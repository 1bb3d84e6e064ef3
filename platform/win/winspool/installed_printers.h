// The simulated system's installed printers, as the printers file lists them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct Installed_Printer {
    std::u16string name;
    std::u16string driver_name;
    std::u16string port_name;
    std::u16string driver_file;
    std::u16string data_file;
};

// The printers in file order; none when no printers file is set. Nothing, with the Windows
// error set, when the file cannot be read or a line is malformed.
std::optional<std::vector<Installed_Printer>> installed_printers();
