// The CUPS filter of the printer's queue: CUPS runs it with the job's id, user, title, copies,
// options and, for the first filter of a job, the file (argv[1] to argv[6]), and the queue's PPD
// in the environment. It plots the drawing through the plug-in as the CAD program's plot
// subsystem does and writes the printer stream to standard output, which CUPS hands to the
// queue's backend. Standard error carries its reports to the scheduler, each line prefixed with
// what it is.
#include <heidi/hcreg.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <win/text_conversion.h>
#include <win/ui_backend.h>

#include "cli/plot_command.h"
#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"
#include "cli/report_printer.h"
#include "input/wrong_input_error.h"
#include "job_configuration.h"
#include "job_folder.h"
#include "media_tuning.h"
#include "printer_query.h"
#include "printer_state.h"
#include "queue_plugin.h"
#include "queue_ppd.h"
#include "queue_sizes.h"
#include "stream_relay.h"

namespace {

// The builds of the host interface this filter runs on.
const std::vector<std::string_view> Filter_Builds = {ORVAN_CUPS_BUILDS};

constexpr int Job_Done = 0;
constexpr int Job_Failed = 1;
// The name the plot configuration sends the plot to; the port map sends it on to standard output
// (through the relay) so that the plug-in replays its copies there, as it does on a printer's
// port.
constexpr char Queue_Port[] = "CUPS";

volatile std::sig_atomic_t g_cancelled = 0;

// Outside the plot, SIGTERM only marks the job cancelled, so that the job's folder is removed on
// the way out; during the plot the plot status takes it over.
void on_cancel(int) {
    g_cancelled = 1;
}

void catch_cancel() {
    struct sigaction action = {};
    action.sa_handler = on_cancel;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
}

// Every line of `text`, prefixed for the scheduler; the filter's own name is dropped from
// hdiplot's messages.
void report(const std::string& prefix, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            continue;
        constexpr std::string_view Own_Name = "hdiplot: ";
        if (line.starts_with(Own_Name))
            line.erase(0, Own_Name.size());
        std::cerr << prefix << ": " << line << '\n';
    }
    std::cerr.flush();
}

long copies_of(const char* text) {
    char* end = nullptr;
    const long copies = std::strtol(text, &end, 10);
    if (end == text || *end != '\0')
        throw Wrong_Input_Error(std::string("copies \"") + text + "\" is no number");
    return copies;
}

// What the printer says of its state, for the queue's printer attributes; its message is the
// printer's state message while the job runs. A printer that does not answer holds the job up by
// the bidirectional library's time-out at most.
void report_printer_state(const Loaded_Plugin& plugin, const Job_Folder& folder) {
    report("INFO", "Asking the printer for its state");
    const char* uri = std::getenv("DEVICE_URI");
    const Printer_Answer answer = ask_queue_printer(plugin, uri ? uri : "", folder.path());
    if (answer.block.empty()) {
        report("DEBUG", "no printer state: " + answer.missing);
        return;
    }
    const Printer_State state = printer_state(
        std::string_view(reinterpret_cast<const char*>(answer.block.data()), answer.block.size()));
    for (const std::string& line : state.lines)
        std::cerr << line << '\n';
    std::cerr.flush();
    if (!state.message.empty())
        report("INFO", state.message);
}

int print_job(int argc, char** argv) {
    const char* ppd_path = std::getenv("PPD");
    if (!ppd_path || !*ppd_path)
        throw Wrong_Input_Error("the queue has no PPD (PPD is not set)");
    report("INFO", "Reading the queue's options");
    const Queue_Ppd queue = read_queue_ppd(ppd_path, argv[5]);
    for (const auto& [option, choice] : queue.choices)
        report("DEBUG", option + "=" + choice);

    const std::string plugin_path = queue_plugin(queue.build, Filter_Builds).string();
    // The plug-in runs in its build's language, whose names its sizes have.
    const std::vector<std::string> languages = plugin_languages(plugin_path);
    if (languages.empty())
        throw std::runtime_error("the plug-in " + plugin_path + " is not installed");
    Host_Set_Language(win_text::utf8_to_utf16(languages.front()).c_str());
    report("INFO", "Loading the plug-in " + plugin_path);
    std::vector<Queue_Size> sizes;
    const Job_Folder folder;
    {
        const Loaded_Plugin plugin(plugin_path);
        try {
            sizes = queue_sizes(*load_plugin_definition(plugin).definition, Queue_Variant::wide);
        } catch (const HT_Exception& failure) {
            std::ostringstream text;
            print_error_report(text, failure);
            report("ERROR", text.str());
            throw std::runtime_error("the plug-in could not read its capability file " +
                                     capability_file_of(plugin));
        }
        report_printer_state(plugin, folder);
    }

    Job_Choices job;
    job.choices = queue.choices;
    job.copies = copies_of(argv[4]);
    job.device_id = queue.device_id;
    job.title = argv[3];
    job.port = Queue_Port;
    const std::filesystem::path settings_file = settings_file_path();
    job.settings_text = read_settings_file(settings_file);
    report("DEBUG", job.settings_text.empty()
                        ? "no settings file " + settings_file.string() +
                              ": the media print with the plug-in's default tuning"
                        : "media tuning from the settings file " + settings_file.string());
    if (::chdir(folder.path().c_str()) != 0)
        throw std::runtime_error("the job's folder " + folder.path().string() +
                                 " cannot be entered");
    const std::string configuration = (folder.path() / "job.cfg").string();
    std::ofstream(configuration) << job_configuration(job, sizes);
    report("DEBUG", "plot configuration " + configuration);

    Plot_Options options;
    options.plugin = plugin_path;
    options.configuration = configuration;
    options.script = argc == 7 ? argv[6] : Standard_Stream;
    Stream_Relay relay(STDOUT_FILENO);
    options.port_map = {{Queue_Port, relay.destination()}};
    if (g_cancelled)
        return Job_Done;
    report("INFO", "Plotting " + job.title + " (" + std::to_string(job.copies) + " copies)");
    std::ostringstream summary, messages;
    const int status = run_plot_command(options, summary, messages);
    catch_cancel();
    const bool delivered = relay.finish();
    report("DEBUG", summary.str());
    if (!delivered && !g_cancelled) {
        report("ERROR", "the backend took only part of the printer stream");
        return Job_Failed;
    }
    if (status == 0) {
        std::cerr << "PAGE: 1 " << job.copies << '\n'
                  << "ATTR: job-impressions-completed=" << job.copies << '\n';
        report("INFO", "Printed " + job.title);
        return Job_Done;
    }
    if (g_cancelled || status == 128 + SIGTERM) {
        report("DEBUG", messages.str());
        report("INFO", "The job was cancelled; its page ends abandoned");
        return Job_Done;
    }
    report("ERROR", messages.str());
    return Job_Failed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6 || argc > 7) {
        std::cerr << "Usage: " << argv[0] << " job-id user title copies options [file]\n";
        return Job_Failed;
    }
    catch_cancel();
    // When CUPS cancels a job it stops the backend too: a write to it then fails and the plot
    // ends as a failed output, instead of the signal ending the filter before it cleans up.
    std::signal(SIGPIPE, SIG_IGN);
    Platform_Select_UI(Platform_UI_Kind::terminal, Platform_Progress_Lines::none);
    try {
        return print_job(argc, argv);
    } catch (const std::exception& failure) {
        report("ERROR", failure.what());
        return Job_Failed;
    }
}
