// What a printer that does not answer adds to set_plotter_definition: the device configured for
// a printer whose SNMP agent never answers, against the same configuration when no printer of
// the model is installed (the query ends at the lookup), measured in the same run. The silent
// printer is a UDP socket of 127.0.0.1 that is bound and never read.
// Usage: query_bench [runs]
#include <windows.h>

#include <heidi/class_factory.h>
#include <heidi/error.h>
#include <heidi/meta_capabilities.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <win/text_conversion.h>

#include "device/raster.h"
#include "source_definition.h"

namespace {

std::uint16_t silent_agent(int& socket_out) {
    socket_out = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(socket_out, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket_out, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

std::string windows_path(std::string path) {
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// The printers file of a printer of the model on 127.0.0.1, using the application folder's
// bidirectional library.
std::string install_printer(const std::filesystem::path& folder) {
    const std::filesystem::path data = folder / "driver.ini";
    std::ofstream(data) << "[PrinterDriverData]\nZLAPIB6Namex86=ORVBIDI6.DLL\n";
    const std::filesystem::path printers = folder / "printers.txt";
    std::ofstream(printers) << "Bureau | ORVAN LW80R62K | IP_127.0.0.1 | "
                            << windows_path(ORVAN_APP14_DRIVER_FOLDER "ORVLW80.DLL") << " | "
                            << windows_path(data.string()) << "\n";
    return printers.string();
}

double seconds_to_configure(int runs) {
    HT_Smart_Pointer<HT_Error_Handler> handler(new HT_Error_Handler);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
        HT_Smart_Pointer<HT_Plotter_Definition> source = make_source(Page_Setup{});
        HT_Model model;
        model.set_model_name(u"ORVAN LW80R62K HDI");
        source->get_meta_capabilities()->attach_model(&model);
        source->get_plotter_configuration()->get_io_configuration()->set_port_name(u"IP_127.0.0.1");
        RASTER_Driver device;
        device.set_error_handler(handler);
        device.set_plotter_definition(source);
        if (device.m_printer_info_valid != 0)
            std::fprintf(stderr, "the silent printer answered\n");
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    if (!Platform_Attach_Executable()) {
        std::fprintf(stderr, "the module's start-up refused to load\n");
        return 1;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("query_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string printers = install_printer(folder);
    int agent = -1;
    setenv("ORVAN_BIDI_SNMP_PORT", std::to_string(silent_agent(agent)).c_str(), 1);

    Platform_Set_Printers_File(nullptr);
    const double baseline = seconds_to_configure(runs);
    Platform_Set_Printers_File(win_text::utf8_to_utf16(printers).c_str());
    const double silent = seconds_to_configure(runs);
    Platform_Set_Printers_File(nullptr);

    std::printf("set_plotter_definition, no printer of the model: %8.4f s\n", baseline);
    std::printf("set_plotter_definition, silent printer:          %8.4f s\n", silent);
    std::printf("delay of the silent printer: %.3f s (%.0f x the lookup alone)\n",
                silent - baseline, silent / baseline);
    ::close(agent);
    std::filesystem::remove_all(folder);
    Platform_Detach_Executable();
    return 0;
}
