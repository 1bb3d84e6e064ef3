/*
 * Gets the printer's information block by setting up a simulated Windows printer and letting the
 * plug-in query it. ask_queue_printer resolves the device URI to an address, writes the printer's
 * files into the job's folder, applies a matching plot configuration and then asks. The printers
 * file is a setting of the whole process, so it is in force from install_printer until the reset
 * near the end. Failures to resolve or to query become text in the answer's missing field.
 */
#include "printer_query.h"

#include <cups/http.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include <heidi/error.h>
#include <win/text_conversion.h>
#include <windows.h>

#include "cli/applied_configuration.h"
#include "cli/plot_configuration_file.h"
#include "cli/plugin_definition.h"
#include "cli/printer_information_page.h"
#include "cli/report_printer.h"

namespace {

// The Windows printer driver's model, which the plug-in looks the printer up by.
constexpr char Driver_Name[] = "ORVAN LW80R62K";
constexpr char Bidi_Library[] = "ORVBIDI6.DLL";

// The simulated system's printer of the job: only the address comes from the URI, in the
// dotted form inet_ntop wrote, so that no text of the queue's reaches the printers file.
void install_printer(const Loaded_Plugin& plugin, const std::string& address,
                     const std::filesystem::path& folder) {
    const std::filesystem::path data_file = folder / "printer.ini";
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // system is pointed to it; the same holds for the printers file below.
    std::ofstream(data_file) << "[PrinterDriverData]\nZLAPIB6Namex86=" << Bidi_Library << '\n';
    const std::filesystem::path driver_file =
        std::filesystem::path(plugin.path()).parent_path() / "ORVLW80.DLL";
    const std::filesystem::path printers = folder / "printers.txt";
    std::ofstream(printers) << Driver_Name << " | " << Driver_Name << " | IP_" << address << " | "
                            << driver_file.string() << " | " << data_file.string() << '\n';
    Platform_Set_Printers_File(win_text::utf8_to_utf16(printers.string()).c_str());
}

} // namespace

std::string printer_address(const std::string& device_uri, std::string& missing) {
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    // The buffers are read only after the call has succeeded, since the conditions are tested from
    // left to right.
    if (httpSeparateURI(HTTP_URI_CODING_ALL, device_uri.c_str(), scheme, sizeof scheme, user,
                        sizeof user, host, sizeof host, &port, resource,
                        sizeof resource) < HTTP_URI_STATUS_OK ||
        std::strcmp(scheme, "socket") != 0 || !*host) {
        missing = "the device URI is no socket://HOST:PORT URI";
        return "";
    }
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid. The socket type
    // merely keeps the list from repeating an address for each type; the first address found is
    // used.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
        missing = std::string("the printer's host ") + host + " has no IPv4 address";
        return "";
    }
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, text,
              sizeof text);
    freeaddrinfo(found);
    return text;
}

Printer_Answer ask_queue_printer(const Loaded_Plugin& plugin, const std::string& device_uri,
                                 const std::filesystem::path& folder) {
    Printer_Answer answer;
    // The reason goes straight into the answer, so the early return already carries it.
    const std::string address = printer_address(device_uri, answer.missing);
    if (address.empty())
        return answer;
    install_printer(plugin, address, folder);
    try {
        const Plugin_Definition loaded = load_plugin_definition(plugin);
        // The port must read the same as in the printers file, "IP_" and the address, for the two
        // to name one printer.
        const std::string configuration =
            std::string("model = ") + Driver_Name + " HDI\nport = IP_" + address + "\n";
        apply_plot_configuration(read_plot_configuration(configuration, "printer query"),
                                 loaded.notes, *loaded.definition);
        answer.block = ask_printer_information(plugin, loaded);
    } catch (const HT_Exception& failure) {
        std::ostringstream text;
        print_error_report(text, failure);
        answer.missing = "the plug-in's query failed: " + text.str();
    } catch (const std::exception& failure) {
        answer.missing = std::string("the plug-in's query failed: ") + failure.what();
    }
    // Reached after a caught failure too, so that no later code finds this job's printer.
    Platform_Set_Printers_File(nullptr);
    // Covers a query that ended without an exception but brought no data; a reason noted earlier
    // is kept.
    if (answer.block.empty() && answer.missing.empty())
        answer.missing = "the printer at " + address + " gave no information";
    return answer;
}
