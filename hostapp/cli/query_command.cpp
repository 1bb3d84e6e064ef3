#include "cli/query_command.h"

#include <heidi/plotcfg.h>
#include <heidi/renderer_engine.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include <win/text_conversion.h>

#include "cli/applied_configuration.h"
#include "cli/page_check.h"
#include "cli/plot_configuration_file.h"
#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"
#include "cli/report_printer.h"

namespace {

constexpr int Answered = 0;
constexpr int No_Information = 1;
constexpr int Wrong_Input = 2;
constexpr std::size_t Info_Size = 256;

std::string utf8(const std::u16string& text) {
    return win_text::utf16_to_utf8(text);
}

// The information the render module was given with the page settings, as its stream records
// it: "%%ORVAN-Printer_Info: <offset> <hexadecimal bytes>" lines; empty when it was given none.
std::vector<unsigned char> recorded_info(const std::string& stream) {
    std::vector<unsigned char> info;
    std::istringstream lines(stream);
    std::string line;
    const std::string tag = "%%ORVAN-Printer_Info: ";
    while (std::getline(lines, line)) {
        if (line.rfind(tag, 0) != 0)
            continue;
        const std::string hex = line.substr(line.rfind(' ') + 1);
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            info.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return info;
}

// The host's sequence for one picture, cleared and nothing drawn. The device goes before the plot
// file is read: its plotter I/O holds the file until then.
void plot_blank_page_to(const Loaded_Plugin& plugin, const Plugin_Definition& loaded) {
    std::unique_ptr<HT_Plotter_Device_Data> device = plugin.create_device();
    device->set_error_handler(loaded.handler);
    device->set_plotter_definition(loaded.definition);
    if (device->establish_configuration() != 0)
        throw std::runtime_error("the device could not establish its configuration");
    HT_Document_Info document;
    document.document_name.copy(u"hdiplot query");
    device->begin_picture(&document);
    HT_Renderer_Engine(*device).clear();
    device->end_picture();
}

// One blank page through the device, to a plot file of the query's own; the printer stream.
std::string plot_blank_page(const Loaded_Plugin& plugin, const Plugin_Definition& loaded) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("hdiplot-query-" + std::to_string(getpid()) + ".prn");
    HT_Shoebox shoebox;
    if (const auto previous = loaded.definition->get_shoebox())
        if (const auto autocad = previous->get_autocad_shoebox())
            shoebox.attach_autocad_shoebox(autocad.get());
    shoebox.set_plot_status(HT_Smart_Pointer<HT_Plot_Status>(new HT_Std_Plot_Status));
    shoebox.set_plot_file_name(win_text::utf8_to_utf16(file.string()).c_str());
    loaded.definition->set_shoebox(&shoebox);
    // The plot file goes, whatever becomes of the page.
    const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)>
        removed(&file, [](const std::filesystem::path* plotted) {
            std::error_code ignored;
            std::filesystem::remove(*plotted, ignored);
        });
    plot_blank_page_to(plugin, loaded);
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void print_info(std::ostream& out, std::vector<unsigned char> info) {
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
    const std::size_t kept = name.find_last_not_of(u" HDI");
    name.erase(kept == std::u16string::npos ? 0 : kept + 1);
    return utf8(name);
}

struct Installed {
    std::string name;
    std::u16string wide_name;
};

// The installed printers as the spooler lists them; a printers file that cannot be read or is
// malformed is wrong input, named with its line.
std::vector<BYTE> installed_printers(DWORD& count) {
    DWORD needed = 0;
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
    for (DWORD i = 0; i < count; ++i)
        if (utf8(printers[i].pDriverName) == driver &&
            utf8(printers[i].pPortName).find(port) != std::string::npos)
            return Installed{utf8(printers[i].pPrinterName), printers[i].pPrinterName};
    return std::nullopt;
}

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
        GetPrivateProfileStringW(u"PrinterDriverData", u"ZLAPIB6Namex86", u"", value, 128,
                                 driver->pDataFile);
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
    installed_printers(installed);
    const Loaded_Plugin plugin(plugin_path);
    try {
        const Plugin_Definition loaded = load_plugin_definition(plugin);
        apply_plot_configuration(file, loaded.notes, *loaded.definition);
        check_device_variant(*loaded.definition, loaded.notes, configuration);
        const std::vector<unsigned char> info = recorded_info(plot_blank_page(plugin, loaded));
        if (info.size() == Info_Size) {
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
        err << "hdiplot: " << failure.what() << '\n';
        return No_Information;
    }
}
