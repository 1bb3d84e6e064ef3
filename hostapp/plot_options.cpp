/*
 * Turns the words after the plot command into a Plot_Options. The loop sorts each word into a
 * path, the flag without a value, or an option whose value is joined by an equals sign or stands
 * in the next word; take_option checks and stores the valued ones. Rules that concern several
 * words, the number of paths and the clash of destinations, are checked once the loop is done.
 * Whatever breaks a rule throws Usage_Error.
 */
#include "plot_options.h"

#include <charconv>
#include <limits>

#include "plot_configuration_file.h"
#include "quoted_input.h"

namespace {

// The one option without a value.
constexpr const char* Count_Cancel_Queries = "--count-cancel-queries";

// Both bounds are included.
long whole_number(const std::string& option, const std::string& text, long low, long high) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text: "12x" stops at the x and is refused, as are an empty
    // text, a leading plus sign and a number too large for a long.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw Usage_Error(option + " takes a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not " + quoted_input(text));
    return value;
}

void take_option(Plot_Options& options, const std::string& option, const std::string& value) {
    if (option == "--output") {
        if (value.empty())
            throw Usage_Error("--output takes a file name, not an empty one");
        options.output = value;
    } else if (option == "--port") {
        options.port = value;
    } else if (option == "--port-map") {
        // The first equals sign divides the two, and neither side may be empty; "A=B=C" maps A to
        // "B=C". Repeating the option adds further pairs.
        const std::size_t equals = value.find('=');
        if (equals == 0 || equals == std::string::npos || equals + 1 == value.size())
            throw Usage_Error("--port-map takes NAME=DEST, not " + quoted_input(value));
        options.port_map.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else if (option == "--copies") {
        options.copies = static_cast<LONG>(whole_number(option, value, 1, Max_Copies));
    } else if (option == "--cancel-after") {
        // Zero is accepted here, whereas copies start at 1.
        options.cancel_after =
            static_cast<int>(whole_number(option, value, 0, std::numeric_limits<int>::max()));
    } else {
        throw Usage_Error("unknown option " + quoted_input(option) + " for plot");
    }
}

} // namespace

Plot_Options parse_plot_options(const std::vector<std::string>& args) {
    Plot_Options options;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Paths may stand before, between or after the options; their order alone tells them
        // apart. A word with a single dash counts as a path.
        if (args[i].rfind("--", 0) != 0) {
            paths.push_back(args[i]);
            continue;
        }
        if (args[i] == Count_Cancel_Queries) {
            options.count_cancel_queries = true;
            continue;
        }
        // --option=value, or --option value in two words.
        if (const std::size_t equals = args[i].find('='); equals != std::string::npos) {
            // Without this test the flag with a value would be reported as an unknown option.
            if (args[i].substr(0, equals) == Count_Cancel_Queries)
                throw Usage_Error(std::string(Count_Cancel_Queries) + " takes no value");
            // Only the first equals sign is cut here, so "--port-map=A=B" passes on "A=B" whole.
            take_option(options, args[i].substr(0, equals), args[i].substr(equals + 1));
            continue;
        }
        if (i + 1 == args.size())
            throw Usage_Error("option " + quoted_input(args[i]) + " needs a value");
        // The next word is the value whatever it looks like, even with two dashes in front; the
        // extra step keeps it from being read again.
        take_option(options, args[i], args[i + 1]);
        ++i;
    }
    if (paths.size() != 3)
        throw Usage_Error("plot takes a plug-in, a plot configuration and a plot script");
    if (options.output && options.port)
        throw Usage_Error("--output and --port name two different destinations");
    options.plugin = paths[0];
    options.configuration = paths[1];
    options.script = paths[2];
    return options;
}
