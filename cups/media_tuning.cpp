/*
 * Turns one paper's entry in the settings file into custom plot configuration items.
 * read_settings_file takes the path that settings_file_path builds; media_tuning then takes the
 * text and the paper number from tuning_paper. A missing file, paper or element ends as an empty
 * result, not as an error.
 */
#include "media_tuning.h"

#include "settings/settings_text.h"
#include "settings/tuning_entry.h"

#include <windows.h>

#include <fstream>
#include <iterator>

namespace {

constexpr char Settings_File_Name[] = "orvanLW80R62K.px_";

// The custom item each value of an entry goes to, in the entry's field order.
constexpr std::string_view Tuning_Items[Tuning_Field_Count] = {
    "GammaMode",   "BothSideProcess", "InkDensity", "InkDensity2",   "FeedOffset",
    "VacuumIndex", "RollTensionMode", "PaperThick", "PlatenGapMode", "PageDryingTime"};

} // namespace

std::filesystem::path settings_file_path() {
    // The system's folder name has at most 1023 characters.
    WCHAR folder[1024] = {};
    GetTempPathW(1024, folder);
    return std::filesystem::path(Platform_Posix_Path(folder)) / Settings_File_Name;
}

std::string read_settings_file(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > Settings_Text_Limit || error)
        return "";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Index 0 is paper 1 in colour and, after the twelve colour papers, paper 13 otherwise.
int tuning_paper(int media_index, bool colour) {
    return media_index + 1 + (colour ? 0 : Colour_Media_Count);
}

Configuration_Settings media_tuning(std::string_view settings_text, int paper, bool speed) {
    const Print_Mode mode = speed ? Print_Mode::speed : Print_Mode::quality;
    const auto slot = extract_slot(settings_text, paper_name(paper), section_name(mode));
    Tuning_Entry entry;
    if (!slot || !parse_tuning_entry(*slot, entry))
        return {};
    Configuration_Settings tuning;
    // Tuning_Items and Tuning_Fields are paired by position, so reordering one alone would put
    // values under the wrong item names.
    for (int i = 0; i < Tuning_Field_Count; ++i)
        tuning["custom." + std::string(Tuning_Items[i]) + (speed ? "_Speed" : "_Quality")] =
            "long " + std::to_string(entry.*Tuning_Fields[i].value);
    return tuning;
}
