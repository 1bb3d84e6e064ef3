/*
 * Writes the text files that describe a set of printers and points the simulated spooler at them
 * through Platform_Set_Printers_File. Each install() writes one data file per printer and one list
 * line that names it, then hands over the list's path. The destructor passes null there before it
 * deletes the folder.
 */
#include "simulated_printers.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>

#include <win/text_conversion.h>

#include "scratch_folder.h"

// GoogleTest has no current test outside a running one, so make this object in a test or its
// fixture, not as a global.
Simulated_Printers::Simulated_Printers() {
    // A parameterised test's name holds a '/', which must not make a folder of its own.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    m_folder = scratch_root() / ("printers_" + std::to_string(getpid()) + "_" + test);
    std::filesystem::create_directories(m_folder);
}

Simulated_Printers::~Simulated_Printers() {
    Platform_Set_Printers_File(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void Simulated_Printers::install(const std::vector<Test_Printer>& printers) {
    std::ofstream list(printers_file(), std::ios::trunc);
    list << "# name | driver name | port name | driver file | data file\n";
    for (std::size_t i = 0; i < printers.size(); ++i) {
        const Test_Printer& printer = printers[i];
        // Numbered by position, so two printers of the same name still get separate data files.
        const std::string data_file = (m_folder / ("driver" + std::to_string(i) + ".ini")).string();
        std::ofstream data(data_file, std::ios::trunc);
        data << "[PrinterDriverData]\n";
        for (const std::string& line : printer.driver_data)
            data << line << "\n";
        list << printer.name << " | " << printer.driver_name << " | " << printer.port_name << " | "
             << windows_path(
                    (std::filesystem::path(printer.driver_folder) / "ORVLW80.DLL").string())
             << " | " << windows_path(data_file) << "\n";
    }
    // Closing flushes the list, so that the whole of it is written before the spooler gets the
    // path.
    list.close();
    Platform_Set_Printers_File(win_text::utf8_to_utf16(printers_file()).c_str());
}

std::string windows_path(const std::string& path) {
    std::string windows = path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

Test_Printer orvan_printer(const std::string& name, const std::string& port) {
    return {name,
            "ORVAN LW80R62K",
            port,
            ORVAN_APP14_DRIVER_FOLDER,
            {std::string("ZLAPIB6Namex86=") + Bidi_Library_File}};
}
