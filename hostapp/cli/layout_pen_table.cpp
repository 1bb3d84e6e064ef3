/*
 * Looks a pen table up by bare file name in a short list of folders and words the places searched
 * for a failure message. folders_of settles the search order, in_folder tries one folder, and the
 * first hit wins. Nothing is cached: the environment variable and the folders are read anew on
 * each call, and a folder that cannot be read counts as one without the file.
 */
#include "cli/layout_pen_table.h"

#include "dxf/dxf_drawing.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace {

std::vector<std::filesystem::path>
folders_of(const std::optional<std::filesystem::path>& drawing_folder) {
    // The order of this list is the search order. An empty drawing folder stands for the current
    // one, so it becomes "."; a variable that is unset or empty adds nothing.
    std::vector<std::filesystem::path> folders;
    if (drawing_folder)
        folders.push_back(drawing_folder->empty() ? std::filesystem::path(".") : *drawing_folder);
    if (const char* styles = std::getenv(Plot_Styles_Variable); styles && *styles)
        folders.emplace_back(styles);
    return folders;
}

std::optional<std::filesystem::path> in_folder(const std::filesystem::path& folder,
                                               const std::string& name) {
    std::error_code error;
    const std::filesystem::path exact = folder / name;
    // The exact spelling wins, so of two files differing only in case the one asked for is taken;
    // the scan below would return whichever the folder lists first.
    if (std::filesystem::is_regular_file(exact, error))
        return exact;
    const std::string wanted = dxf_name_key(name);
    // The error code overloads keep an unreadable or missing folder from throwing: the loop ends
    // and the search moves on to the next folder.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        if (dxf_name_key(entry->path().filename().string()) == wanted &&
            std::filesystem::is_regular_file(entry->path(), error))
            return entry->path();
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path>
find_layout_pen_table(const std::string& table,
                      const std::optional<std::filesystem::path>& drawing_folder) {
    // With no separator, find_last_of gives npos, and npos + 1 is 0, so the whole name stays.
    // "C:\styles\a.ctb" becomes "a.ctb", also where a backslash is no path separator.
    const std::string name = table.substr(table.find_last_of("\\/:") + 1);
    // What a stored folder without a file leaves; joined to a folder, these would name a folder
    // and not a table.
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    for (const std::filesystem::path& folder : folders_of(drawing_folder))
        if (const auto found = in_folder(folder, name))
            return found;
    return std::nullopt;
}

std::string layout_pen_table_places(const std::optional<std::filesystem::path>& drawing_folder) {
    const char* styles = std::getenv(Plot_Styles_Variable);
    // The same tests as in folders_of; the two have to change together, or the message names
    // places that were not searched.
    const bool named = styles && *styles;
    std::string places = drawing_folder ? "beside the drawing" : "";
    if (named)
        places += std::string(places.empty() ? "" : " or ") + "in " + styles + " (" +
                  Plot_Styles_Variable + ")";
    // Both results complete a sentence that ends in "is not found".
    return places.empty() ? std::string("anywhere: the drawing has no folder and ") +
                                Plot_Styles_Variable + " names none"
                          : places;
}
