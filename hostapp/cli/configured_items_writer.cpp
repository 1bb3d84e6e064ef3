/*
 * Edits a plot configuration's text by lines: a changed item overwrites the line recorded for its
 * key, or goes to the end when none is recorded, and the lines are then joined again.
 */
#include "cli/configured_items_writer.h"

#include <sstream>

#include <win/text_conversion.h>

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline cuts at LF only, so a CR stays at the end of its line, where with_custom_items looks
    // for it.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int line_of(const Plot_Configuration_File& file, const std::u16string& key) {
    for (const Configured_Custom_Item& item : file.custom_items) {
        if (item.key == key)
            return item.line;
    }
    // Lines count from 1, so 0 means the file does not name the key.
    return 0;
}

} // namespace

std::string with_custom_items(const std::string& text, const Plot_Configuration_File& file,
                              const std::vector<Changed_Custom_Item>& items) {
    std::vector<std::string> lines = lines_of(text);
    for (const Changed_Custom_Item& item : items) {
        std::string line = "custom." + win_text::utf16_to_utf8(item.key) + " = " + item.value;
        const int at = line_of(file, item.key);
        if (at > 0 && static_cast<std::size_t>(at) <= lines.size()) {
            // A file with CR LF keeps its line ends.
            if (!lines[at - 1].empty() && lines[at - 1].back() == '\r')
                line += '\r';
            lines[at - 1] = line;
        } else {
            lines.push_back(line);
        }
    }
    std::string out;
    // A last line without a line end gets one.
    for (const std::string& line : lines)
        out += line + '\n';
    return out;
}
