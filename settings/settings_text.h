// The text of the settings file: a tree of tags that the reader searches rather than parses, so
// that indentation, order and anything between the elements do not matter. Only the first
// occurrence of a tag counts; tags compare byte for byte.
//
//   <orvan>
//     <dpiSpeed>                    the speed mode (300 dpi), then <dpiQuality> (600 dpi)
//       <paper01>                   papers 01 to 20
//         <gamma>1</gamma>...       the ten elements of a Tuning_Entry
//       </paper01>
//     ...
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the store holds: longer content makes the file invalid, so nothing is ever cut short.
constexpr std::size_t Settings_Text_Limit = 40959;
constexpr std::size_t Settings_Section_Limit = 8191;
constexpr std::size_t Settings_Paper_Limit = 1023;
constexpr std::size_t Settings_Value_Limit = 99;

// Papers 1 to 12 of the file are the entries of the colour media list, papers 13 to 20 those of
// the monochrome list, both of the `mk` cartridge configuration.
constexpr int Tuning_Paper_Count = 20;
constexpr int Colour_Media_Count = 12;
constexpr int Mono_Media_Count = 8;

enum class Print_Mode { speed, quality };

// "dpiSpeed" or "dpiQuality".
const char* section_name(Print_Mode mode);
// "paper01" to "paper20" for papers 1 to 20.
std::string paper_name(int paper);
std::string opening_tag(std::string_view name);
std::string closing_tag(std::string_view name);

// The text between the first opening tag and the first closing tag after it; nothing when either
// is missing.
std::optional<std::string_view> find_element(std::string_view text, std::string_view opening,
                                             std::string_view closing);

// True when the text has the root element, both sections, every paper in each and every element
// of a Tuning_Entry in each paper, all within the store's limits.
bool validate_settings_text(std::string_view text);

// The text of a paper in a mode: its element within the mode's section.
std::optional<std::string_view> extract_slot(std::string_view text, std::string_view paper,
                                             std::string_view mode);
