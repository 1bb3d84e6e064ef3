/*
 * Turns a job's choices into the text of a plot configuration, one "key = value" line per setting.
 * Copies and page size are checked first, then each queue option adds the settings of its chosen
 * keyword, and the media's tuning comes last. The media check and the tuning look up settings that
 * the options have added, so this order must stay. Inserting does not replace a key already
 * present, so earlier steps win over later ones.
 */
#include "job_configuration.h"

#include <algorithm>
#include <sstream>

#include "cli/plot_configuration_file.h"
#include "input/wrong_input_error.h"
#include "media_tuning.h"
#include "queue_options.h"

namespace {

std::string chosen(const Job_Choices& job, const std::string& option, const std::string& fallback) {
    const auto found = job.choices.find(option);
    return found == job.choices.end() ? fallback : found->second;
}

// A value in double quotes, as the configuration file reads it back.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    // The title A "B" becomes "A \"B\"", with a backslash before each inner quote. The cast below
    // keeps bytes from 0x80 up, negative where char is signed, from turning into blanks.
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        // The file has no control characters; a title's are blanks to it.
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out + '"';
}

int source_of(const Job_Choices& job) {
    const std::string slot = chosen(job, "InputSlot", queue_slots().front().keyword);
    const auto& slots = queue_slots();
    const auto found = std::find_if(slots.begin(), slots.end(),
                                    [&](const Queue_Slot& s) { return s.keyword == slot; });
    if (found == slots.end())
        throw Wrong_Input_Error("InputSlot " + slot + " is no paper source of this printer");
    // The position in the slot list is the source number that the sizes carry: the third slot
    // gives 2, written to the configuration as P2.
    return static_cast<int>(found - slots.begin());
}

const Queue_Size& size_of(const Job_Choices& job, const std::vector<Queue_Size>& sizes) {
    const int source = source_of(job);
    const std::string keyword = chosen(job, "PageSize", sizes.empty() ? "" : sizes[0].keyword);
    std::string offered;
    for (const Queue_Size& size : sizes) {
        // The source is tested before the keyword because a size of this printer may still not be
        // fed from the chosen slot; `offered` gathers the slot's sizes for that message.
        if (size.source != source)
            continue;
        if (size.keyword == keyword)
            return size;
        offered += (offered.empty() ? "" : ", ") + size.keyword;
    }
    // Tells a size the printer lacks from one that only another source feeds.
    const bool known = std::any_of(sizes.begin(), sizes.end(),
                                   [&](const Queue_Size& s) { return s.keyword == keyword; });
    const std::string slot = queue_slots()[source].text;
    if (!known)
        throw Wrong_Input_Error("PageSize " + keyword + " is no size of this printer");
    throw Wrong_Input_Error("PageSize " + keyword + " is not fed from the " + slot + "; it takes " +
                            offered);
}

void add_option_settings(const Job_Choices& job, Configuration_Settings& settings) {
    for (const Queue_Option& option : queue_options()) {
        // An option the job leaves out takes its default, which must be among the choices as well.
        const std::string choice = chosen(job, option.keyword, option.default_choice);
        const auto found = std::find_if(option.choices.begin(), option.choices.end(),
                                        [&](const Queue_Choice& c) { return c.keyword == choice; });
        if (found == option.choices.end())
            throw Wrong_Input_Error(option.keyword + " " + choice + " is no choice of this queue");
        settings.insert(found->settings.begin(), found->settings.end());
    }
}

bool monochrome(const Configuration_Settings& settings) {
    // `at` throws on a missing key, so the option settings must have been added before.
    return settings.at("grey") == "true" || settings.at("color_system") == "bitonal";
}

// Grey and bitonal pages use the monochrome media list, which is shorter.
void check_media(const Configuration_Settings& settings, const Job_Choices& job) {
    if (monochrome(settings) && !settings.contains("custom.PaperKindMode_mk_mono"))
        throw Wrong_Input_Error("MediaType " + chosen(job, "MediaType", "") +
                                " has no setting for grey or black-and-white printing");
}

// The media's tuning in the plot's print mode: the speed mode at 300 dpi, else the quality mode.
void add_media_tuning(const Job_Choices& job, Configuration_Settings& settings) {
    const bool colour = !monochrome(settings);
    const std::string media =
        settings.at(colour ? "custom.PaperKindMode_mk_color" : "custom.PaperKindMode_mk_mono");
    // The number follows the blank: "long 12" has it at index 4, so "12" is read. Without a blank,
    // npos + 1 wraps to 0 and the whole value is read.
    const int index = std::stoi(media.substr(media.find(' ') + 1));
    const Configuration_Settings tuning = media_tuning(
        job.settings_text, tuning_paper(index, colour), settings.at("resolution") == "300");
    settings.insert(tuning.begin(), tuning.end());
}

} // namespace

std::string job_configuration(const Job_Choices& job, const std::vector<Queue_Size>& sizes) {
    if (job.copies < 1 || job.copies > Max_Copies)
        throw Wrong_Input_Error("copies " + std::to_string(job.copies) + " is not 1 to " +
                                std::to_string(Max_Copies));
    const Queue_Size& size = size_of(job, sizes);
    // These go in first, so no option or tuning can replace them. Size name, port and title are
    // quoted as texts, the numbers go in bare.
    Configuration_Settings settings = {
        {"source", "P" + std::to_string(size.source)},
        {"size", quoted(size.name)},
        {"copies", std::to_string(job.copies)},
        {"port", quoted(job.port)},
        {"document", quoted(job.title)},
        {"custom.Device_ID", "long " + std::to_string(job.device_id)}};
    add_option_settings(job, settings);
    check_media(settings, job);
    add_media_tuning(job, settings);
    std::ostringstream text;
    for (const auto& [key, value] : settings)
        text << key << " = " << value << '\n';
    return text.str();
}
