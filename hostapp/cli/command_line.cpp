/*
 * Turns the words after the program's name into a Command_Line, or into an error that also tells
 * which help to ask for. CLI11 writes the values straight into the record's fields and sets aside
 * words it does not know, which are then examined here so that a refusal can suggest the nearest
 * known name. Requests for help or the version arrive as exceptions and become an answer text in
 * place of a command. CLI11's own errors are reworded only after the words set aside have been
 * looked at.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <map>

#include "input/nearest_name.h"
#include "input/quoted_input.h"

namespace {

constexpr char Exit_Status[] =
    "Exit status: 0 done (query: the printer answered; configure: closed with OK),\n"
    "1 the plot failed (query: no printer information; configure: cancelled),\n"
    "2 a wrong command line, plot configuration, drawing or plug-in (nothing plotted),\n"
    "128 plus the signal's number for a plot a signal cancelled: 130 Ctrl-C (SIGINT),\n"
    "143 SIGTERM, 129 SIGHUP.";

constexpr char Plot_Footer[] =
    "DRAWING is a plot script or a DXF drawing, told apart by what it holds (its name\n"
    "does not decide); - reads it from standard input. The summary, warnings and\n"
    "progress go to standard error, so that with --output - standard output gets the\n"
    "printer stream alone. A DXF plot's summary names the entities of kinds hdiplot\n"
    "does not draw, counted by kind. Ctrl-C cancels the plot; a second Ctrl-C ends\n"
    "hdiplot. Formats: examples/README.md. The host's options (--language,\n"
    "--printers: hdiplot --help) go before or after the command.";

// What a command takes when its paths are not the ones given.
const std::map<std::string, std::string> Paths_Taken = {
    {"", "a command is one of info, plot, query and configure"},
    {"info", "info takes exactly one plug-in path"},
    {"plot", "plot takes a plug-in, a plot configuration and a drawing"},
    {"query", "query takes a plug-in path and a plot configuration"},
    {"configure", "configure takes a plug-in and a plot configuration file"}};

// Every spelling of the options `app` and the apps above it take.
std::vector<std::string> option_names(const CLI::App* app) {
    std::vector<std::string> names;
    // The parents are walked too because a command lets the host's options fall through to the app
    // above it: a mistyped --language after plot can still be matched.
    for (; app; app = app->get_parent())
        for (const CLI::Option* option : app->get_options()) {
            // CLI11 stores names without their dashes; they are put back so that the names compare
            // with the word as typed. Paths have neither kind of name and add nothing.
            for (const std::string& name : option->get_lnames())
                names.push_back("--" + name);
            for (const std::string& name : option->get_snames())
                names.push_back("-" + name);
        }
    return names;
}

std::vector<std::string> command_names(const CLI::App& app) {
    std::vector<std::string> names;
    // The filter that accepts everything makes CLI11 list the commands it knows; without a filter
    // it lists only those found on the command line.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        names.push_back(command->get_name());
    return names;
}

std::string with_suggestion(const std::string& message, const std::string& typed,
                            const std::vector<std::string>& known) {
    const std::optional<std::string> meant = nearest_name(typed, known);
    return meant ? message + "; did you mean " + *meant + "?" : message;
}

// The words no option and no path took: a mistyped option, a path too many or a mistyped command.
void refuse_extras(const CLI::App& app, const CLI::App* command) {
    // With true, the words left over inside the command's own parser are gathered as well as the
    // app's.
    const std::vector<std::string> extras = app.remaining(true);
    for (const std::string& word : extras)
        if (word.size() > 1 && word[0] == '-') {
            // "--pictur=a.png" is reported and matched as "--pictur".
            const std::string option = word.substr(0, word.find('='));
            throw Usage_Error(
                with_suggestion("unknown option " + quoted_input(option) +
                                    (command ? " for " + command->get_name() : std::string()),
                                option, option_names(command ? command : &app)));
        }
    if (!extras.empty() && !command)
        throw Usage_Error(with_suggestion("unknown command " + quoted_input(extras.front()),
                                          extras.front(), command_names(app)));
    // The command is known and no leftover looks like an option, so there is a path too many. Each
    // command needs its entry in Paths_Taken, since at() throws without one.
    if (!extras.empty())
        throw Usage_Error(Paths_Taken.at(command->get_name()));
}

// CLI11's own refusals, in hdiplot's words where it has them.
std::string refusal(const CLI::ParseError& error, const CLI::App* command) {
    const std::string text = error.what();
    // CLI11 raises this both for a missing command and for a missing path; without a command the
    // entry with the empty key answers.
    if (dynamic_cast<const CLI::RequiredError*>(&error))
        return Paths_Taken.at(command ? command->get_name() : "");
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        // The option's name is read from the start of CLI11's message, up to the first colon or
        // space: "--printers: 1 required FILE missing" gives --printers. The tests below depend on
        // CLI11's wording too; a message they do not recognise is passed on unchanged.
        std::string option = text.substr(0, text.find_first_of(": "));
        if (option.rfind('-', 0) != 0)
            option = "--" + option;
        if (text.find("flag override") != std::string::npos)
            return option + " takes no value";
        if (text.find("missing") != std::string::npos)
            return "option " + quoted_input(option) + " needs a value";
    }
    return text;
}

// CLI11 keeps references to the fields of `line` and fills them while parsing, so `line` must stay
// in place until then. An option that is not given leaves its optional empty.
void add_global_options(CLI::App& app, Command_Line& line) {
    app.add_option("--language", line.language,
                   "the host's language folder (default: $HEIDI_LANGUAGE, else fr-FR)")
        ->type_name("FOLDER");
    app.add_option("--printers", line.printers,
                   "the installed printers of the simulated system (format:\n"
                   "platform/win/README.md); without it no printer is installed")
        ->type_name("FILE");
    app.set_version_flag("--version", version_text(), "the version and the plug-in builds");
}

void add_commands(CLI::App& app, Command_Line& line) {
    CLI::App* info = app.add_subcommand(
        "info", "load the plug-in (a .hdi file) and print the plotter definition it builds:\n"
                "meta capabilities, media sources and sizes, resolutions");
    info->add_option("PLUGIN", line.plugin, "the plug-in")->required();

    CLI::App* plot = app.add_subcommand(
        "plot", "plot DRAWING with the plot configuration file CONFIG through the plug-in,\n"
                "to a plot file or a port");
    plot->add_option("PLUGIN", line.plot.plugin, "the plug-in")->required();
    plot->add_option("CONFIG", line.plot.configuration, "the plot configuration file")->required();
    plot->add_option("DRAWING", line.plot.script,
                     "a plot script or a DXF drawing; - is standard "
                     "input")
        ->required();
    add_plot_options(*plot, line.plot);
    plot->footer(std::string(Plot_Footer) + "\n\n" + Exit_Status);

    CLI::App* query = app.add_subcommand(
        "query", "ask the printer of the plot configuration CONFIG for its information\n"
                 "block through the plug-in, and print it (hex and text) or which step\nfound "
                 "nothing");
    query->add_option("PLUGIN", line.plugin, "the plug-in")->required();
    query->add_option("CONFIG", line.configuration, "the plot configuration file")->required();

    CLI::App* configure = app.add_subcommand(
        "configure", "open the plug-in's custom properties dialog on the plot\nconfiguration "
                     "file CONFIG, the user's events played from a script;\non OK the custom "
                     "items the dialog changed are written into CONFIG");
    configure->add_option("PLUGIN", line.configure.plugin, "the plug-in")->required();
    configure->add_option("CONFIG", line.configure.configuration, "the plot configuration file")
        ->required();
    configure
        ->add_option("--events", line.configure.events,
                     "the user's events (format: platform/win/README.md); without it the dialog "
                     "is closed at once")
        ->type_name("FILE");
    configure
        ->add_option("--picture", line.configure.picture,
                     "draw the dialog as the user last saw it into this PNG file")
        ->type_name("PNG");
    // plot is not in this list because its longer footer already ends with the exit statuses.
    for (CLI::App* command : {info, query, configure})
        command->footer(Exit_Status);
}

const CLI::App* command_given(const CLI::App& app) {
    // Without a filter this returns the commands met while parsing, so it also serves in the error
    // handlers after a parse that stopped halfway.
    const auto given = app.get_subcommands();
    return given.empty() ? nullptr : given.front();
}

} // namespace

Command_Line_Error::Command_Line_Error(const std::string& message, const std::string& command)
    : Usage_Error(message),
      m_hint("Try 'hdiplot " + (command.empty() ? "" : command + " ") + "--help'.") {}

std::string version_text() {
    // The version macro is joined to its neighbours by the compiler, so it must be a string
    // literal; the builds macro must be a comma-separated list of strings.
    std::string text = "hdiplot " HDIPLOT_VERSION "\nplug-in builds:\n";
    for (const char* build : {HDIPLOT_PLUGIN_BUILDS})
        text += std::string("  ") + build + "\n";
    return text;
}

Command_Line parse_command_line(const std::vector<std::string>& args) {
    Command_Line line;
    CLI::App app("hdiplot plays the CAD program's plot subsystem: it loads a driver plug-in the "
                 "way the host does and drives it.",
                 "hdiplot");
    // The host's options are taken after the command too, and every word is looked at before
    // anything is refused, so that a mistyped option gets its suggestion.
    app.fallthrough();
    // Commands copy this setting and the fallthrough when they are created, so both must be set
    // before add_commands.
    app.allow_extras();
    app.require_subcommand(1);
    add_global_options(app, line);
    add_commands(app, line);
    app.footer(Exit_Status);

    // CLI11 takes the words of a vector from its back, so the last word has to come first: "info
    // a.hdi" is passed as "a.hdi", "info".
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
        refuse_extras(app, command_given(app));
        if (const CLI::App* command = command_given(app); command && command->get_name() == "plot")
            check_plot_options(line.plot);
    } catch (const CLI::CallForHelp&) {
        // help() hands over to the command already parsed, so "hdiplot plot --help" shows plot's
        // own help. This handler and the version's must stand before the one for ParseError, their
        // base class, which would otherwise report them as errors.
        line.answer = app.help();
        return line;
    } catch (const CLI::CallForVersion& version) {
        line.answer = version.what();
        return line;
    } catch (const CLI::ParseError& error) {
        const CLI::App* command = command_given(app);
        // The words no option took say more than that the command's paths are missing.
        try {
            // An inner try is needed because the handlers further down do not catch what is thrown
            // inside this one. When no words are left over the call returns, and CLI11's error is
            // reported.
            refuse_extras(app, command);
        } catch (const Usage_Error& wrong) {
            throw Command_Line_Error(wrong.what(), command ? command->get_name() : "");
        }
        throw Command_Line_Error(refusal(error, command), command ? command->get_name() : "");
    } catch (const Usage_Error& wrong) {
        const CLI::App* command = command_given(app);
        throw Command_Line_Error(wrong.what(), command ? command->get_name() : "");
    }
    // There is a command here: require_subcommand(1) makes the parse throw without one.
    line.command = command_given(app)->get_name();
    return line;
}
