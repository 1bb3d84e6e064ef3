/*
 * Reads the installed printers from a text file whose path is set beforehand. Each call opens and
 * parses the file again, so an edit shows at the next call. Blank lines and lines starting with #
 * are passed over, and one malformed line fails the whole list.
 */
#include "installed_printers.h"

#include <win/text_conversion.h>

#include <cerrno>
#include <fstream>
#include <string_view>

namespace {

std::u16string Printers_File;

// A printer a line: its name, driver name, port name, driver file and data file.
constexpr std::size_t Field_Count = 5;

// The carriage return counts as a blank because the file is read in binary mode, where a line
// ended by CR LF keeps its CR.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<Installed_Printer> parse_printer(std::string_view line) {
    std::vector<std::u16string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t bar = line.find('|', start);
        bool valid = true;
        // At the last field bar is npos, and substr cuts the huge length down to the rest of the
        // line.
        fields.push_back(win_text::utf8_to_utf16(trimmed(line.substr(start, bar - start)), &valid));
        // An empty field is malformed, so A||C|D|E is refused although it has five fields.
        if (!valid || fields.back().empty())
            return std::nullopt;
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    if (fields.size() != Field_Count)
        return std::nullopt;
    // The fields go in by position and must follow the order of the struct's members.
    return Installed_Printer{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

} // namespace

void Platform_Set_Printers_File(LPCWSTR path) {
    Printers_File = path ? path : u"";
}

std::optional<std::vector<Installed_Printer>> installed_printers() {
    std::vector<Installed_Printer> printers;
    if (Printers_File.empty())
        return printers;
    std::ifstream file(Platform_Posix_Path(Printers_File.c_str()), std::ios::binary);
    if (!file) {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    std::string line;
    while (std::getline(file, line)) {
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        std::optional<Installed_Printer> printer = parse_printer(content);
        if (!printer) {
            SetLastError(ERROR_INVALID_DATA);
            return std::nullopt;
        }
        printers.push_back(std::move(*printer));
    }
    return printers;
}
