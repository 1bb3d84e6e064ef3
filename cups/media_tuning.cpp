#include "media_tuning.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

constexpr char Settings_File_Name[] = "orvanLW80R62K.px_";
// The longest settings text the plug-in's store holds.
constexpr std::size_t Settings_Text_Limit = 40959;

// The element names of the file and the custom items they go to, in the file's order.
struct Tuning_Item {
    std::string_view element;
    std::string_view item;
};

constexpr Tuning_Item Tuning_Items[] = {{"gamma", "GammaMode"},
                                        {"bothway", "BothSideProcess"},
                                        {"inkdensity", "InkDensity"},
                                        {"inkdensity2", "InkDensity2"},
                                        {"feedoffset", "FeedOffset"},
                                        {"vacuum", "VacuumIndex"},
                                        {"rolltension", "RollTensionMode"},
                                        {"paperthick", "PaperThick"},
                                        {"gap", "PlatenGapMode"},
                                        {"pagedrying", "PageDryingTime"}};

std::optional<std::string_view> element(std::string_view text, std::string_view name) {
    const std::string opening = "<" + std::string(name) + ">";
    const std::string closing = "</" + std::string(name) + ">";
    const std::size_t start = text.find(opening);
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t end = text.find(closing, start + opening.size());
    if (end == std::string_view::npos)
        return std::nullopt;
    return text.substr(start + opening.size(), end - start - opening.size());
}

// As the plug-in reads a value: the decimal number its text begins with, 0 without digits.
long value_of(std::string_view text) {
    return std::strtol(std::string(text).c_str(), nullptr, 10);
}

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

int tuning_paper(int media_index, bool colour) {
    return colour ? media_index + 1 : media_index + 13;
}

Configuration_Settings media_tuning(std::string_view settings_text, int paper, bool speed) {
    char paper_name[16];
    std::snprintf(paper_name, sizeof paper_name, "paper%02d", paper);
    const auto section = element(settings_text, speed ? "dpiSpeed" : "dpiQuality");
    const auto slot = section ? element(*section, paper_name) : std::nullopt;
    if (!slot)
        return {};
    Configuration_Settings tuning;
    for (const Tuning_Item& item : Tuning_Items) {
        const auto text = element(*slot, item.element);
        if (!text)
            return {};
        tuning["custom." + std::string(item.item) + (speed ? "_Speed" : "_Quality")] =
            "long " + std::to_string(value_of(*text));
    }
    return tuning;
}
