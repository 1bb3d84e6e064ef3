// Writes the PPDs of the queue from the capability file of a plug-in build:
//   orvan-ppd PLUGIN FOLDER FILTER
// writes ORVAN-LW80R62K-24-<tag>.ppd and ORVAN-LW80R62K-44-<tag>.ppd of the plug-in's build into
// FOLDER, naming the build and FILTER, the filter program of its host interface.
#include <heidi/hcreg.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include <win/text_conversion.h>

#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"
#include "cli/report_printer.h"
#include "ppd_writer.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: orvan-ppd PLUGIN FOLDER FILTER\n";
        return 2;
    }
    try {
        // The sizes are named in the build's own language, which the filter plots in.
        const std::vector<std::string> languages = plugin_languages(argv[1]);
        if (languages.empty())
            throw std::runtime_error(std::string("no language folder beside ") + argv[1]);
        Host_Set_Language(win_text::utf8_to_utf16(languages.front()).c_str());
        const Loaded_Plugin plugin(argv[1]);
        const Plugin_Definition loaded = load_plugin_definition(plugin);
        for (const Queue_Variant variant : {Queue_Variant::narrow, Queue_Variant::wide}) {
            Ppd_Description description;
            description.variant = variant;
            description.sizes = queue_sizes(*loaded.definition, variant);
            description.build = std::filesystem::path(argv[1]).stem().string();
            description.filter = argv[3];
            description.version = ORVAN_VERSION;
            const std::filesystem::path file =
                std::filesystem::path(argv[2]) / ppd_file_name(variant, description.build);
            std::ofstream out(file);
            write_ppd(out, description);
            if (!out.flush())
                throw std::runtime_error("cannot write " + file.string());
        }
    } catch (const HT_Exception& report) {
        print_error_report(std::cerr, report);
        return 1;
    } catch (const std::exception& failure) {
        std::cerr << "orvan-ppd: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
