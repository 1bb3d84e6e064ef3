#include "installed_printers.h"

#include <win/text_conversion.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>

namespace {

std::u16string Printers_File;
std::u16string Printers_File_Problem;

// A printer a line: its name, driver name, port name, driver file and data file.
constexpr std::size_t Field_Count = 5;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The spooler hands driver and data files out as Windows paths, whichever separator the file
// uses: the driver takes a driver file's folder up to its last backslash.
std::u16string windows_path(std::u16string path) {
    for (char16_t& c : path)
        if (c == u'/')
            c = u'\\';
    return path;
}

// A printer, or what is wrong with the line.
std::variant<Installed_Printer, std::string> parse_printer(std::string_view line) {
    std::vector<std::u16string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t bar = line.find('|', start);
        bool valid = true;
        fields.push_back(win_text::utf8_to_utf16(trimmed(line.substr(start, bar - start)), &valid));
        if (!valid)
            return "field " + std::to_string(fields.size()) + " is not UTF-8";
        if (fields.back().empty())
            return "field " + std::to_string(fields.size()) + " is empty";
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    if (fields.size() != Field_Count)
        return std::to_string(fields.size()) + " fields separated by |, not " +
               std::to_string(Field_Count) +
               " (name | driver name | port name | driver file | data file)";
    return Installed_Printer{fields[0], fields[1], fields[2], windows_path(fields[3]),
                             windows_path(fields[4])};
}

void fail(DWORD error, const std::string& problem) {
    Printers_File_Problem =
        win_text::utf8_to_utf16(Platform_Posix_Path(Printers_File.c_str()) + ": " + problem);
    SetLastError(error);
}

} // namespace

std::u16string Platform_Printers_File_Problem() {
    return Printers_File_Problem;
}

void Platform_Set_Printers_File(LPCWSTR path) {
    Printers_File = path ? path : u"";
}

std::optional<std::vector<Installed_Printer>> installed_printers() {
    std::vector<Installed_Printer> printers;
    Printers_File_Problem.clear();
    if (Printers_File.empty())
        return printers;
    std::ifstream file(Platform_Posix_Path(Printers_File.c_str()), std::ios::binary);
    if (!file) {
        const bool missing = errno == ENOENT;
        fail(missing ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED,
             missing ? "does not exist" : "cannot be read");
        return std::nullopt;
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        auto printer = parse_printer(content);
        if (const std::string* problem = std::get_if<std::string>(&printer)) {
            fail(ERROR_INVALID_DATA, "line " + std::to_string(number) + ": " + *problem);
            return std::nullopt;
        }
        printers.push_back(std::move(std::get<Installed_Printer>(printer)));
    }
    return printers;
}
