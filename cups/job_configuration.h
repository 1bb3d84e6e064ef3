// A CUPS job's choices turned into the plot configuration of its plot (the format of hdiplot's
// plot configuration files).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "queue_sizes.h"

struct Job_Choices {
    // The chosen choice of every option of the queue, by option keyword (PageSize, InputSlot and
    // those of queue_options()).
    std::map<std::string, std::string> choices;
    long copies = 1;
    long device_id = 0;
    // The job's title, which the printer's job is named after.
    std::string title;
    // The port the plot is sent to.
    std::string port;
    // The text of the plug-in's settings file; empty when there is none.
    std::string settings_text;
};

// The configuration file's text, with the settings file's tuning of the chosen media in the
// job's print mode when the file holds it (without, the plug-in prints with the configuration's
// defaults). Throws Wrong_Input_Error for a choice the queue does not offer:
// a size the chosen paper source does not feed, an unknown choice, copies out of 1 to 999, a
// media type that grey and bitonal pages do not have.
std::string job_configuration(const Job_Choices& job, const std::vector<Queue_Size>& sizes);
