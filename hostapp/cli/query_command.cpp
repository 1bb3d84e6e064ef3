/*
 * Asks a plug-in for its printer information and reports the answer, or the step at which the
 * lookup ends. The configuration and the printers file are read before the plug-in is loaded; then
 * the definition is filled, configured and checked, and a blank page brings back the information
 * block. An empty block leads to a second lookup on the host's side, from driver name to installed
 * printer to library file, which serves the explanation only. Exceptions become exit statuses at
 * the outer function.
 */
#include "cli/query_command.h"

#include <heidi/plotcfg.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <vector>

#include <win/text_conversion.h>

#include "cli/applied_configuration.h"
#include "cli/page_check.h"
#include "cli/plot_configuration_file.h"
#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"
#include "cli/printer_information_page.h"
#include "cli/report_printer.h"

namespace {

constexpr int Answered = 0;
constexpr int No_Information = 1;
constexpr int Wrong_Input = 2;

std::string utf8(const std::u16string& text) {
    return win_text::utf16_to_utf8(text);
}

void print_info(std::ostream& out, std::vector<unsigned char> info) {
    // Works on its own copy and cuts only the zeros at the end. The bytes 41 42 00 43 00 00 count
    // as 4 and print as "41420043" and "AB.C".
    while (!info.empty() && info.back() == 0)
        info.pop_back();
    char digits[4];
    out << "printer information: " << info.size() << " bytes before the zero fill\nhex:  ";
    for (const unsigned char byte : info) {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        out << digits;
    }
    out << "\ntext: ";
    for (const unsigned char byte : info)
        out << (std::isprint(byte) ? static_cast<char>(byte) : '.');
    out << '\n';
}

// The model name the Windows printer driver is known by: without trailing letters of " HDI".
std::string driver_name_of(const HT_Plotter_Definition& definition) {
    const auto meta = definition.get_meta_capabilities();
    const auto model = meta ? meta->get_model() : HT_Smart_Pointer<HT_Model>();
    std::u16string name = model ? model->get_model_name().text() : u"";
    // The argument is a set of characters, not a suffix: "Plotter 500 HDI" becomes "Plotter 500",
    // and "Plotter HD" becomes "Plotter". A name made up only of these characters becomes empty.
    const std::size_t kept = name.find_last_not_of(u" HDI");
    name.erase(kept == std::u16string::npos ? 0 : kept + 1);
    return utf8(name);
}

// The UTF-8 name is for messages; the wide one is kept because OpenPrinterW takes a non-const
// string.
struct Installed {
    std::string name;
    std::u16string wide_name;
};

// The installed printers as the spooler lists them; a printers file that cannot be read or is
// malformed is wrong input, named with its line.
std::vector<BYTE> installed_printers(DWORD& count) {
    DWORD needed = 0;
    // The first call only learns the size, so its result is ignored. The buffer holds the records
    // and also the strings they point to, so it must outlive every use of them.
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> list(needed);
    if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, list.data(), needed, &needed, &count))
        throw Wrong_Input_Error("--printers " + utf8(Platform_Printers_File_Problem()));
    return list;
}

// The first installed printer of the driver on a port containing the configured one.
std::optional<Installed> printer_of(const std::string& driver, const std::string& port) {
    DWORD count = 0;
    const std::vector<BYTE> list = installed_printers(count);
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(list.data());
    // The port test is a substring search: "9100" matches "IP_9100", and an empty configured port
    // matches any port. The driver name must be equal.
    for (DWORD i = 0; i < count; ++i)
        if (utf8(printers[i].pDriverName) == driver &&
            utf8(printers[i].pPortName).find(port) != std::string::npos)
            return Installed{utf8(printers[i].pPrinterName), printers[i].pPrinterName};
    return std::nullopt;
}

// Empty when the printer cannot be opened, its driver cannot be read or the driver data has no
// such entry; the caller reports these alike.
std::u16string library_named_by(Installed& printer) {
    HANDLE handle = nullptr;
    if (!OpenPrinterW(printer.wide_name.data(), &handle, nullptr))
        return {};
    DWORD needed = 0;
    GetPrinterDriverW(handle, nullptr, 2, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    std::u16string library;
    if (GetPrinterDriverW(handle, nullptr, 2, info.data(), needed, &needed)) {
        WCHAR value[128] = {};
        const auto* driver = reinterpret_cast<const DRIVER_INFO_2W*>(info.data());
        // The driver's data file is read as an INI file. The empty default makes a missing entry
        // show as a zero first character.
        GetPrivateProfileStringW(u"PrinterDriverData", u"ZLAPIB6Namex86", u"", value, 128,
                                 driver->pDataFile);
        // The library is taken to lie beside the driver: "C:\drv\a.dll" and "b.dll" give
        // "C:\drv\b.dll". Without a backslash, rfind's npos plus 1 is 0, and the bare name
        // remains.
        const std::u16string path = driver->pDriverPath;
        if (value[0])
            library = path.substr(0, path.rfind(u'\\') + 1) + value;
    }
    ClosePrinter(handle);
    return library;
}

// Which step of the query found nothing, as the simulated system shows it.
void explain_no_information(std::ostream& out, const HT_Plotter_Definition& definition) {
    const std::string driver = driver_name_of(definition);
    const auto configuration = definition.get_plotter_configuration();
    const std::string port = utf8(configuration->get_io_configuration()->get_port_name().text());
    out << "no printer information: ";
    // Each step needs the result of the one before, so the first that fails ends the report. The
    // exchange is named by elimination, when printer, library entry and file were all found.
    std::optional<Installed> printer = printer_of(driver, port);
    if (!printer) {
        out << "printer lookup: no installed printer uses the driver \"" << driver
            << "\" on a port containing \"" << port << "\"\n";
        return;
    }
    const std::u16string library = library_named_by(*printer);
    if (library.empty()) {
        out << "bidirectional library: the driver data of \"" << printer->name
            << "\" names none (ZLAPIB6Namex86)\n";
        return;
    }
    // The driver's path is a Windows one and must be mapped before the file system can be asked.
    const std::filesystem::path posix =
        std::filesystem::absolute(Platform_Posix_Path(library.c_str())).lexically_normal();
    if (!std::filesystem::exists(posix)) {
        out << "bidirectional library: " << posix.string() << " does not exist\n";
        return;
    }
    out << "exchange: \"" << printer->name
        << "\" gave no answer the driver accepts (no channel, no reply, a wrong community, or a "
           "reply out of layout)\n";
}

int query(const std::string& plugin_path, const std::string& configuration, std::ostream& out,
          std::ostream& err) {
    const Plot_Configuration_File file = read_plot_configuration_file(configuration);
    DWORD installed = 0;
    // Called for its check alone: an unreadable printers file ends the query before the plug-in is
    // loaded. The count is not used.
    installed_printers(installed);
    // Declared outside the try block, so the module is still loaded while the definition is
    // destroyed and while a caught report is printed.
    const Loaded_Plugin plugin(plugin_path);
    try {
        const Plugin_Definition loaded = load_plugin_definition(plugin);
        apply_plot_configuration(file, loaded.notes, *loaded.definition);
        check_device_variant(*loaded.definition, loaded.notes, configuration);
        const std::vector<unsigned char> info = ask_printer_information(plugin, loaded);
        if (!info.empty()) {
            print_info(out, info);
            return Answered;
        }
        explain_no_information(out, *loaded.definition);
        return No_Information;
    } catch (const HT_Exception& report) {
        print_error_report(err, report);
        return No_Information;
    }
}

} // namespace

int run_query_command(const std::string& plugin, const std::string& configuration,
                      std::ostream& out, std::ostream& err) {
    try {
        return query(plugin, configuration, out, err);
    } catch (const Wrong_Input_Error& wrong) {
        err << "hdiplot: " << wrong.what() << '\n';
        return Wrong_Input;
    } catch (const std::exception& failure) {
        // Other failures share status 1 with an unanswered query; their text goes to the error
        // stream.
        err << "hdiplot: " << failure.what() << '\n';
        return No_Information;
    }
}
