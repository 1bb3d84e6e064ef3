// Writes custom items back into the text of a plot configuration file: the line of an item the
// file names is replaced, an item it does not name is added at the end; every other line and
// comment stays as it was.
#pragma once

#include <string>
#include <vector>

#include "cli/plot_configuration_file.h"

struct Changed_Custom_Item {
    std::u16string key;
    // "long N" or "bool true|false", as the file writes values.
    std::string value;
};

std::string with_custom_items(const std::string& text, const Plot_Configuration_File& file,
                              const std::vector<Changed_Custom_Item>& items);
