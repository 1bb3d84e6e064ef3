// The options of the queue besides PageSize and InputSlot, each choice with the plot
// configuration settings it makes: one table for the PPD the queue is set up with and for the
// filter that reads the job's choices back.
#pragma once

#include <map>
#include <string>
#include <vector>

// Plot configuration keys and their values; a key that several choices set takes one value.
using Configuration_Settings = std::map<std::string, std::string>;

struct Queue_Choice {
    std::string keyword;
    std::string text;
    Configuration_Settings settings;
};

struct Queue_Option {
    std::string keyword;
    std::string text;
    // PickOne or Boolean.
    std::string ui;
    std::string default_choice;
    std::vector<Queue_Choice> choices;
};

const std::vector<Queue_Option>& queue_options();

// The paper sources by InputSlot keyword and text, in the capabilities' order ("P0" to "P3").
struct Queue_Slot {
    std::string keyword;
    std::string text;
};
const std::vector<Queue_Slot>& queue_slots();

// Media types beyond this index have no monochrome setting: grey and bitonal pages refuse them.
inline constexpr int Monochrome_Media_Count = 8;
