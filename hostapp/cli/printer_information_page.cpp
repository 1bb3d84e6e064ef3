#include "cli/printer_information_page.h"

#include <heidi/plotcfg.h>
#include <heidi/renderer_engine.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include <win/text_conversion.h>

namespace {

constexpr std::size_t Info_Size = 256;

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

} // namespace

std::vector<unsigned char> ask_printer_information(const Loaded_Plugin& plugin,
                                                   const Plugin_Definition& loaded) {
    std::vector<unsigned char> info = recorded_info(plot_blank_page(plugin, loaded));
    if (info.size() != Info_Size)
        info.clear();
    return info;
}
