// The simulated system's installed printers for a test: a folder of its own holding the printers
// file and the drivers' data files, removed afterwards, and the spooler pointed at that file
// while the test runs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct Test_Printer {
    std::string name;
    std::string driver_name;
    std::string port_name;
    // The folder of the driver file, which is where its bidirectional library lies.
    std::string driver_folder;
    // The data file's "[PrinterDriverData]" lines.
    std::vector<std::string> driver_data;
};

class Simulated_Printers {
public:
    Simulated_Printers();
    ~Simulated_Printers();
    Simulated_Printers(const Simulated_Printers&) = delete;
    Simulated_Printers& operator=(const Simulated_Printers&) = delete;

    // Installs the printers, in this order, replacing those installed before.
    void install(const std::vector<Test_Printer>& printers);
    std::string printers_file() const { return (m_folder / "printers.txt").string(); }

private:
    std::filesystem::path m_folder;
};

// A POSIX path as a Windows one: what the spooler hands out.
std::string windows_path(const std::string& path);

// The application folder's bidirectional library, and a printer of the maker's driver that
// names it.
inline constexpr char Bidi_Library_File[] = "ORVBIDI6.DLL";
Test_Printer orvan_printer(const std::string& name, const std::string& port);
