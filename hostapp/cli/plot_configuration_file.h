// The host's plot configuration file: what one plot configuration selects, as `key = value`
// lines (examples/README.md describes the format). The reader only checks the form of every
// value; whether the plug-in offers the named source, size or entry is decided when the file is
// applied to a definition (applied_configuration.h).
#pragma once

#include <heidi/custom_data.h>
#include <heidi/media_size.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "input/wrong_input_error.h"

// What is wrong and where: "<file>: line <n>: key "<key>": <problem>".
class Plot_Configuration_Error : public Wrong_Input_Error {
public:
    using Wrong_Input_Error::Wrong_Input_Error;
};

template <class Value> struct Configured {
    Value value{};
    int line = 0;
};

struct Configured_Custom_Item {
    std::u16string key;
    HT_Custom_Data::Kind kind = HT_Custom_Data::Long_Data;
    LONG number = 0;
    bool flag = false;
    std::u16string text;
    int line = 0;
};

struct Plot_Configuration_File {
    // Labels error messages.
    std::string name;
    std::optional<Configured<std::u16string>> source;
    std::optional<Configured<std::u16string>> size;
    std::optional<Configured<HT_Printable_Area>> printable_area;
    std::optional<Configured<LONG>> copies;
    // Together they choose one resolution / colour / memory entry of the capabilities.
    std::optional<Configured<LONG>> resolution;
    std::optional<Configured<LONG>> color_system;
    std::optional<Configured<bool>> grey;
    std::optional<Configured<std::u16string>> port;
    // The plotter model: names the Windows printer driver of the printer the driver asks.
    std::optional<Configured<std::u16string>> model;
    std::optional<Configured<std::string>> plot_file;
    std::optional<Configured<std::string>> document;
    std::vector<Configured_Custom_Item> custom_items;
};

constexpr LONG Max_Copies = 999;

Plot_Configuration_File read_plot_configuration(std::string_view text, const std::string& name);
// The text of the file, refused when it is no regular file or too large to be one.
std::string read_plot_configuration_text(const std::filesystem::path& path);
Plot_Configuration_File read_plot_configuration_file(const std::filesystem::path& path);

// The error for a value on `line` of the file.
Plot_Configuration_Error configuration_error(const std::string& file, int line,
                                             const std::string& key, const std::string& problem);
