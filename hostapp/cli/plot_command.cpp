#include "cli/plot_command.h"

#include <heidi/plotcfg.h>
#include <heidi/port_map.h>
#include <heidi/renderer_engine.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <win/text_conversion.h>

#include "cli/applied_configuration.h"
#include "cli/dxf_placement_summary.h"
#include "cli/layout_choice.h"
#include "cli/layout_paper.h"
#include "cli/page_check.h"
#include "cli/page_preview.h"
#include "cli/plot_configuration_file.h"
#include "cli/plot_drawing.h"
#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"
#include "cli/report_printer.h"
#include "cli/terminal_plot_status.h"
#include "dxf/dxf_conversion.h"

namespace {

constexpr int Plotted = 0;
constexpr int Plot_Failed = 1;
constexpr int Wrong_Input = 2;
// Beyond these, a plot cancelled by a signal ends with 128 plus the signal's number, as a shell
// reports a program the signal ended: 130 after Ctrl-C.
constexpr int Signalled = 128;

std::u16string wide(const std::string& text) {
    return win_text::utf8_to_utf16(text);
}

std::string absolute(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

// Where the output goes: a plot file, or a port that the port map sends on.
struct Destination {
    std::string plot_file;
    std::string port;

    std::string describe() const {
        if (!plot_file.empty())
            return plot_file;
        return "port " + port + " (" + HT_Port_Map::find(wide(port).c_str()) + ")";
    }
};

// Standard output as the plot file: a pipe, a terminal or a device is written in place through
// /dev/stdout; a regular file (output redirected into it) is written under its own name, as any
// plot file is, replaced only once the plot succeeded. Either way it gets exactly what a plot file
// gets.
std::string standard_output_file() {
    struct stat out {};
    if (::fstat(STDOUT_FILENO, &out) != 0)
        throw Usage_Error("--output -: standard output is closed");
    if (!S_ISREG(out.st_mode))
        return "/dev/stdout";
    std::error_code error;
    const std::filesystem::path name = std::filesystem::read_symlink("/proc/self/fd/1", error);
    struct stat named {};
    if (error || ::stat(name.c_str(), &named) != 0 || named.st_dev != out.st_dev ||
        named.st_ino != out.st_ino)
        throw Usage_Error("--output -: standard output is a file that has no name any more");
    return name.string();
}

Destination destination_of(const Plot_Options& options, const Plot_Configuration_File& file) {
    Destination to;
    if (options.port)
        to.port = *options.port;
    else if (options.output == Standard_Stream)
        to.plot_file = standard_output_file();
    else if (options.output)
        to.plot_file = absolute(*options.output);
    else if (file.plot_file)
        to.plot_file = absolute(file.plot_file->value);
    else if (file.port)
        to.port = win_text::utf16_to_utf8(file.port->value);
    if (to.plot_file.empty() && to.port.empty())
        throw Usage_Error(file.name + " names neither a plot file nor a port; give --output "
                                      "FILE or --port NAME");
    if (!to.port.empty() && HT_Port_Map::find(wide(to.port).c_str()).empty())
        throw Usage_Error("the port " + to.port + " goes nowhere; map it with --port-map " +
                          to.port + "=file:PATH or =tcp:A.B.C.D:PORT");
    return to;
}

// The file a port's output goes to, when it goes to one.
std::string port_file(const std::string& port) {
    constexpr std::string_view File_Prefix = "file:";
    const std::string destination = HT_Port_Map::find(wide(port).c_str());
    if (destination.rfind(File_Prefix, 0) != 0)
        return "";
    return destination.substr(File_Prefix.size());
}

bool same_file(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// A plot output that would overwrite what the plot reads: the plot would destroy its own input.
void refuse_input_as_output(const Destination& to,
                            const std::vector<std::pair<std::string, std::string>>& inputs) {
    const std::string output = to.plot_file.empty() ? port_file(to.port) : to.plot_file;
    if (output.empty())
        return;
    for (const auto& [input, what] : inputs)
        if (same_file(output, input))
            throw Usage_Error("the plot output " + output + " is " + what + " " + input +
                              "; the plot would overwrite it");
}

// What the plot reads: the plug-in and its capability file, the configuration, the drawing and
// what it names.
std::vector<std::pair<std::string, std::string>>
plot_inputs(const Plot_Options& options, const Loaded_Plugin& plugin, const Plot_Drawing& drawing) {
    std::vector<std::pair<std::string, std::string>> inputs = {
        {options.plugin, "the plug-in"},
        {capability_file_of(plugin), "the plug-in's capability file"},
        {options.configuration, "the plot configuration"}};
    inputs.insert(inputs.end(), drawing.inputs.begin(), drawing.inputs.end());
    return inputs;
}

// The preview is read back from the plot file once the plot is done: it needs one that keeps
// what it got, and a resolution the page has.
void check_preview(const Plot_Options& options, const Destination& to,
                   const HT_Plotter_Definition& definition) {
    if (!options.preview)
        return;
    std::error_code error;
    const auto type = std::filesystem::status(to.plot_file, error).type();
    if (to.plot_file.empty() || (type != std::filesystem::file_type::regular &&
                                 type != std::filesystem::file_type::not_found))
        throw Usage_Error("--preview reads the page back from the plot file; " + to.describe() +
                          " keeps nothing, give --output FILE");
    if (same_file(*options.preview, to.plot_file))
        throw Usage_Error("--preview " + *options.preview + " is the plot file");
    const int dpi = options.preview_dpi.value_or(Default_Preview_Dpi);
    const long plot_dpi = std::lround(selected_resolution(definition));
    if (dpi > plot_dpi)
        throw Usage_Error("--preview-dpi " + std::to_string(dpi) + " is finer than the plot's " +
                          std::to_string(plot_dpi) + " dpi");
}

void map_ports(const Plot_Options& options) {
    for (const auto& [port, destination] : options.port_map)
        if (!HT_Port_Map::set(wide(port).c_str(), destination))
            throw Usage_Error("--port-map " + port + "=" + destination +
                              ": a destination is file:PATH or tcp:A.B.C.D:PORT");
}

// Values given on the command line win over the file's.
void apply_options(const Plot_Options& options, const Destination& to,
                   HT_Plotter_Definition& definition) {
    const auto configuration = definition.get_plotter_configuration();
    if (options.copies)
        configuration->get_media_configuration()->set_copies(*options.copies);
    if (!to.port.empty())
        configuration->get_io_configuration()->set_port_name(wide(to.port).c_str());
}

// The shoebox of this plot session: the definition's AutoCAD part, the plot status and the plot
// file name (empty for a port).
void hand_shoebox(HT_Plotter_Definition& definition, HT_Smart_Pointer<HT_Plot_Status> status,
                  const Destination& to) {
    HT_Shoebox shoebox;
    if (const auto previous = definition.get_shoebox())
        if (const auto autocad = previous->get_autocad_shoebox())
            shoebox.attach_autocad_shoebox(autocad.get());
    shoebox.set_plot_status(std::move(status));
    shoebox.set_plot_file_name(wide(to.plot_file).c_str());
    definition.set_shoebox(&shoebox);
}

HT_Document_Info document_of(const Plot_Options& options, const Plot_Configuration_File& file) {
    HT_Document_Info document;
    const std::string path = file.document                       ? file.document->value
                             : options.script == Standard_Stream ? "stdin"
                                                                 : absolute(options.script);
    document.document_name.copy(wide(path).c_str());
    document.sheet_number = 1;
    return document;
}

void plot_picture(const Loaded_Plugin& plugin, const Plugin_Definition& loaded,
                  const Plot_Drawing& drawing, HT_Document_Info& document,
                  Terminal_Plot_Status& status) {
    std::unique_ptr<HT_Plotter_Device_Data> device = plugin.create_device();
    device->set_error_handler(loaded.handler);
    device->set_plotter_definition(loaded.definition);
    if (const int result = device->establish_configuration(); result != 0)
        throw std::runtime_error("the device could not establish its configuration (" +
                                 std::to_string(result) + ")");
    const Signals_Cancel_Plot signals(status);
    device->begin_picture(&document);
    HT_Renderer_Engine engine(*device);
    drawing.draw(engine);
    device->end_picture();
}

// A plot file holds one copy whatever was asked for; the further copies go to devices only.
std::string copies_text(const Destination& to, LONG asked) {
    if (to.plot_file.empty() || asked <= 1)
        return std::to_string(asked);
    return "1 (" + std::to_string(asked) + " asked for; a plot file holds one)";
}

void print_summary(std::ostream& out, const Plot_Options& options, const Destination& to,
                   const HT_Plotter_Definition& definition, const Plot_Drawing& drawing,
                   const Terminal_Plot_Status& status) {
    const auto media = definition.get_plotter_configuration()->get_media_configuration();
    out << "plotted:        " << options.script << '\n';
    for (std::size_t i = 0; i < drawing.layout.size(); ++i)
        out << (i == 0 ? "layout:         " : "                ") << drawing.layout[i] << '\n';
    if (drawing.omitted) {
        out << "skipped:        " << skipped_text(drawing.omitted->skipped) << '\n';
        if (!drawing.omitted->drawn_in_part.empty())
            out << "drawn in part:  " << skipped_text(drawing.omitted->drawn_in_part) << '\n';
        if (drawing.omitted->not_plotted > 0)
            out << "not plotted:    " << drawing.omitted->not_plotted
                << " on layers that do not plot (plot flag off, or Defpoints)\n";
        out << "plot style:     " << drawing.plot_style << '\n'
            << "line weights:   " << drawing.line_weights << '\n';
    }
    if (drawing.placed)
        for (const auto& [label, text] : dxf_placement_lines(
                 drawing.placement, *drawing.placed, drawing.insertion_units, drawing.layout_units))
            out << label << ':' << std::string(15 - label.size(), ' ') << text << '\n';
    out << "configuration:  " << options.configuration << '\n'
        << "media:          " << win_text::utf16_to_utf8(media->get_source_name().text()) << ", "
        << win_text::utf16_to_utf8(media->get_size_name().text()) << '\n'
        << "resolution:     " << selected_resolution(definition) << " dpi\n"
        << "copies:         " << copies_text(to, media->get_copies()) << '\n'
        << "output:         " << to.describe() << '\n';
    if (options.preview)
        out << "preview:        " << *options.preview << '\n';
    if (options.count_cancel_queries || options.cancel_after)
        out << "cancel queries: " << status.get_cancel_query_count() << '\n';
}

// What the plotter I/O told the error handler, in the system's words, with the destination.
bool print_output_failures(std::ostream& err, const Destination& to,
                           const HT_Error_Handler& handler) {
    for (const HT_String& reason : handler.get_output_failures())
        err << "hdiplot: the plot output to " << to.describe()
            << " failed: " << win_text::utf16_to_utf8(reason.text()) << '\n';
    return !handler.get_output_failures().empty();
}

// The plug-in goes on without the printer's information when it cannot ask for it; what it
// tells of that is a notice, not a failure of the plot.
bool is_notice(const HT_Exception& report) {
    return report.location() &&
           std::u16string_view(report.location()) == u"query_printer_information";
}

// Reports the plug-in dealt with itself: the plot ended, but failed unless each was a notice.
bool print_handed_reports(std::ostream& err, const Destination& to,
                          const HT_Error_Handler& handler) {
    bool failed = false;
    for (const auto& report : handler.get_reports()) {
        if (is_notice(*report))
            err << "hdiplot: notice: the plot goes on without the printer's information:\n";
        print_error_report(err, *report);
        failed = failed || !is_notice(*report);
    }
    if (failed)
        err << "hdiplot: the plot to " << to.describe() << " failed\n";
    return failed;
}

int plot(const Plot_Options& options, std::ostream& out, std::ostream& err) {
    const Plot_Configuration_File file = read_plot_configuration_file(options.configuration);
    map_ports(options);
    const Destination to = destination_of(options, file);
    const Loaded_Plugin plugin(options.plugin);
    Plugin_Definition loaded;
    try {
        loaded = load_plugin_definition(plugin);
    } catch (const HT_Exception& report) {
        print_error_report(err, report);
        err << "hdiplot: the plug-in " << plugin.path()
            << " could not build its plotter definition from its capability file "
            << capability_file_of(plugin) << '\n';
        return Plot_Failed;
    }
    try {
        apply_plot_configuration(file, loaded.notes, *loaded.definition);
        apply_options(options, to, *loaded.definition);
        check_device_variant(*loaded.definition, loaded.notes, options.configuration);
        check_page(*loaded.definition, options.configuration);
        check_preview(options, to, *loaded.definition);
        const Plot_Drawing drawing =
            read_plot_drawing(options, *loaded.definition, [&](const Dxf_Layout& layout) {
                Layout_Paper paper =
                    apply_layout_paper(layout.plot, file, loaded.notes, *loaded.definition);
                check_device_variant(*loaded.definition, loaded.notes, options.configuration);
                check_page(*loaded.definition, options.configuration);
                return paper;
            });
        refuse_input_as_output(to, plot_inputs(options, plugin, drawing));
        if (!options.quiet)
            for (const std::string& warning : drawing.warnings)
                err << "hdiplot: warning: " << warning << '\n';
        if (drawing.placed && !options.quiet)
            for (const std::string& side : dxf_overhang_sides(drawing.placed->overhang))
                err << "hdiplot: warning: the drawing runs " << side << " the printable area\n";

        HT_Smart_Pointer<Terminal_Plot_Status> status(new Terminal_Plot_Status(&out));
        if (options.count_cancel_queries)
            status->count_queries();
        if (options.cancel_after)
            status->cancel_after(*options.cancel_after);
        hand_shoebox(*loaded.definition, HT_Smart_Pointer<HT_Plot_Status>(status), to);
        HT_Document_Info document = document_of(options, file);
        try {
            plot_picture(plugin, loaded, drawing, document, *status);
        } catch (const HT_Exception&) {
            // The system's reason says what went wrong; the plug-in's report that follows it
            // ("Image Engine File Writer DLL load failure") would only blame a library.
            if (print_output_failures(err, to, *loaded.handler))
                return Plot_Failed;
            throw;
        }

        if (status->was_cancelled()) {
            err << "hdiplot: plot cancelled\n";
            return status->cancelling_signal() != 0 ? Signalled + status->cancelling_signal()
                                                    : Plot_Failed;
        }
        if (print_handed_reports(err, to, *loaded.handler))
            return Plot_Failed;
        if (status->output_failed()) {
            if (!print_output_failures(err, to, *loaded.handler))
                err << "hdiplot: the plot output to " << to.describe()
                    << " failed: not all of the printer stream was delivered\n";
            return Plot_Failed;
        }
        if (options.preview)
            write_page_preview(to.plot_file, *options.preview,
                               options.preview_dpi.value_or(Default_Preview_Dpi));
        print_summary(out, options, to, *loaded.definition, drawing, *status);
        return Plotted;
    } catch (const HT_Exception& report) {
        print_error_report(err, report);
        err << "hdiplot: the plot to " << to.describe() << " failed\n";
        return Plot_Failed;
    }
}

// Wrong input exits 2, any other failure 1, each said on `err`.
template <typename Run> int reporting_failures(std::ostream& err, Run run) {
    try {
        return run();
    } catch (const Wrong_Input_Error& wrong) {
        err << "hdiplot: " << wrong.what() << '\n';
        return Wrong_Input;
    } catch (const std::exception& failure) {
        err << "hdiplot: " << failure.what() << '\n';
        return Plot_Failed;
    }
}

} // namespace

int run_plot_command(const Plot_Options& options, std::ostream& out, std::ostream& err) {
    if (options.layout == Layout_List)
        return reporting_failures(err, [&] {
            out << read_layout_list(options);
            return Plotted;
        });
    return reporting_failures(err, [&] { return plot(options, out, err); });
}
