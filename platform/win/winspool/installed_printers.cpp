/*
 * Turns the printers file into a list of printers. Each call of installed_printers with a path set
 * reads the file anew, cuts it into lines and hands those that carry data to parse_printer, which
 * gives back a printer or a description of what is wrong. The path and the text of the last
 * failure are module-wide state, so the path has to be set before the list is asked for. A failure
 * goes through refuse, which keeps the text for Platform_Printers_File_Problem and sets the
 * Windows error.
 */
#include "installed_printers.h"

#include <win/text_conversion.h>

#include <sys/stat.h>

#include <sstream>
#include <string_view>

namespace {

std::u16string Printers_File;
std::u16string Printers_File_Problem;

// A printer a line: its name, driver name, port name, driver file and data file.
constexpr std::size_t Field_Count = 5;

// The result is a view into the caller's text and must not outlive it. A carriage return counts as
// blank because std::getline removes only the line feed of a CRLF ending.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::u16string decimal(std::size_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The spooler hands driver and data files out as Windows paths, whichever separator the file
// uses: the driver takes a driver file's folder up to its last backslash.
std::u16string windows_path(std::u16string path) {
    for (char16_t& c : path)
        if (c == u'/')
            c = u'\\';
    return path;
}

// The printer of the line, or what is wrong with it.
std::optional<Installed_Printer> parse_printer(std::string_view line, std::u16string& problem) {
    std::vector<std::u16string> fields;
    for (std::size_t start = 0;;) {
        // For the last field `bar` is npos, and the oversized count makes substr stop at the end
        // of the line. A trailing '|' leaves `start` at the line's length, which substr accepts,
        // so "a|b|c|d|e|" is refused with "field 6 is empty" before the field count is looked at.
        const std::size_t bar = line.find('|', start);
        bool valid = true;
        fields.push_back(win_text::utf8_to_utf16(trimmed(line.substr(start, bar - start)), &valid));
        if (!valid) {
            problem = u"field " + decimal(fields.size()) + u" is not UTF-8 text";
            return std::nullopt;
        }
        if (fields.back().empty()) {
            problem = u"field " + decimal(fields.size()) + u" is empty";
            return std::nullopt;
        }
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    if (fields.size() != Field_Count) {
        problem = decimal(fields.size()) + u" fields, where a printer has 5 separated by '|'";
        return std::nullopt;
    }
    return Installed_Printer{fields[0], fields[1], fields[2], windows_path(fields[3]),
                             windows_path(fields[4])};
}

// Why the file could not be read, in words: the open decided on the descriptor, this only names
// what stands at the path now.
std::u16string unreadable(DWORD error) {
    struct stat info {};
    const std::string posix = Platform_Posix_Path(Printers_File.c_str());
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return u"there is no such file";
    if (error == ERROR_FILE_TOO_LARGE)
        return u"the file is too large for a printers file";
    if (::stat(posix.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return u"the path names a folder, not a file";
    if (::stat(posix.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return S_ISFIFO(info.st_mode) ? u"the path names a FIFO, not a file"
                                      : u"the path names no regular file";
    return u"the file cannot be read (system error " + decimal(error) + u")";
}

std::nullopt_t refuse(DWORD error, const std::u16string& problem) {
    Printers_File_Problem = Printers_File + u": " + problem;
    // Set last, so that building the text cannot replace the error the caller reads.
    SetLastError(error);
    return std::nullopt;
}

} // namespace

void Platform_Set_Printers_File(LPCWSTR path) {
    // A null path counts as an empty one, and an empty path means that no printers file is set.
    Printers_File = path ? path : u"";
    Printers_File_Problem.clear();
}

std::u16string Platform_Printers_File_Problem() {
    return Printers_File_Problem;
}

std::optional<std::vector<Installed_Printer>> installed_printers() {
    Printers_File_Problem.clear();
    std::vector<Installed_Printer> printers;
    if (Printers_File.empty())
        return printers;
    const std::optional<std::string> text = Platform_Read_File(Printers_File.c_str());
    if (!text) {
        const DWORD error = GetLastError();
        // Callers see two codes: a missing file or folder gives ERROR_FILE_NOT_FOUND, and any
        // other failure, an oversized file included, gives ERROR_ACCESS_DENIED. The text is still
        // made from the original error.
        return refuse(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                          ? ERROR_FILE_NOT_FOUND
                          : ERROR_ACCESS_DENIED,
                      unreadable(error));
    }
    std::istringstream file(*text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message is the line's place in
    // the file.
    for (std::size_t number = 1; std::getline(file, line); ++number) {
        const std::string_view content = trimmed(line);
        // The test for empty comes first because front() needs a character. A '#' further along
        // the line belongs to its field.
        if (content.empty() || content.front() == '#')
            continue;
        std::u16string problem;
        std::optional<Installed_Printer> printer = parse_printer(content, problem);
        // One malformed line refuses the whole file, and the printers read so far are dropped.
        if (!printer)
            return refuse(ERROR_INVALID_DATA, u"line " + decimal(number) + u": " + problem);
        printers.push_back(std::move(*printer));
    }
    return printers;
}
