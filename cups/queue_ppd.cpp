#include "queue_ppd.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <strings.h>

#include <memory>
#include <stdexcept>

#include "input/wrong_input_error.h"

// libcups marks its PPD functions deprecated in favour of asking a scheduler; a filter has the
// queue's PPD file and no scheduler to ask, and CUPS's own filters mark job options with them.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

struct Ppd_Closer {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

std::string attribute(ppd_file_t* ppd, const char* name, const std::string& path) {
    ppd_attr_t* found = ppdFindAttr(ppd, name, nullptr);
    if (!found || !found->value)
        throw std::runtime_error("the PPD " + path + " has no *" + name);
    return found->value;
}

} // namespace

Queue_Ppd read_queue_ppd(const std::string& path, const std::string& job_options) {
    std::unique_ptr<ppd_file_t, Ppd_Closer> ppd(ppdOpenFile(path.c_str()));
    if (!ppd) {
        int line = 0;
        const ppd_status_t status = ppdLastError(&line);
        throw std::runtime_error("the PPD " + path + " cannot be read: " + ppdErrorString(status) +
                                 " on line " + std::to_string(line));
    }
    Queue_Ppd queue;
    queue.build = attribute(ppd.get(), Build_Attribute, path);
    queue.device_id = std::stol(attribute(ppd.get(), Device_Attribute, path));

    ppdMarkDefaults(ppd.get());
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(job_options.c_str(), 0, &options);
    cupsMarkOptions(ppd.get(), count, options);
    // CUPS marks only the choices a PPD has; a job asking for another would print on the
    // default unseen.
    for (int i = 0; i < count; ++i) {
        ppd_choice_t* marked = ppdFindMarkedChoice(ppd.get(), options[i].name);
        if (marked && strcasecmp(marked->choice, options[i].value) != 0) {
            const std::string refused = std::string(options[i].name) + "=" + options[i].value +
                                        " is no choice of this queue";
            cupsFreeOptions(count, options);
            throw Wrong_Input_Error(refused);
        }
    }
    cupsFreeOptions(count, options);
    for (int g = 0; g < ppd->num_groups; ++g)
        for (int o = 0; o < ppd->groups[g].num_options; ++o) {
            const ppd_option_t& option = ppd->groups[g].options[o];
            if (ppd_choice_t* choice = ppdFindMarkedChoice(ppd.get(), option.keyword))
                queue.choices[option.keyword] = choice->choice;
        }
    return queue;
}
