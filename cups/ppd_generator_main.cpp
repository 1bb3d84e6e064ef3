// Writes the PPDs of the queue from the capability file of the plug-in built:
//   orvan-ppd PLUGIN FOLDER [PLUGIN-ON-SERVER]
// writes ORVAN-LW80R62K-24.ppd and ORVAN-LW80R62K-44.ppd into FOLDER, naming PLUGIN-ON-SERVER
// (default PLUGIN) as the plug-in the filter plots with.
#include <heidi/hcreg.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"
#include "cli/report_printer.h"
#include "ppd_writer.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: orvan-ppd PLUGIN FOLDER [PLUGIN-ON-SERVER]\n";
        return 2;
    }
    // The filter plots with the French build's names; so are the sizes.
    Host_Set_Language(u"fr-FR");
    try {
        const Loaded_Plugin plugin(argv[1]);
        const Plugin_Definition loaded = load_plugin_definition(plugin);
        for (const Queue_Variant variant : {Queue_Variant::narrow, Queue_Variant::wide}) {
            Ppd_Description description;
            description.variant = variant;
            description.sizes = queue_sizes(*loaded.definition, variant);
            description.plugin = argc == 4 ? argv[3] : plugin.path();
            description.version = ORVAN_VERSION;
            const std::filesystem::path file =
                std::filesystem::path(argv[2]) / ppd_file_name(variant);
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
