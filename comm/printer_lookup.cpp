/*
 * Finds the Windows printer that matches a model and a port name, and the path of the
 * bidirectional library that its driver's data file names. Both lookups fetch spooler records
 * through the same two-call helper; the texts in those records are pointers into the buffer, so
 * names are copied out before it is freed. The library's path joins two results: the folder of the
 * driver file and the name from the data file.
 */
#include "printer_lookup.h"

#include <memory>
#include <new>
#include <string_view>

namespace {

// Model, driver and port names meet in one code page, so that a comparison does not depend on
// the system's.
constexpr UINT Name_Code_Page = 1252;
// The terminator counts. A driver name that does not fit fails to convert and so matches no model.
constexpr int Driver_Name_Size = 128;
constexpr DWORD Driver_Info_Level = 2;
constexpr int Library_Name_Size = 128;

// The spooler's usual two calls: the size needed, then the records into zero-filled memory.
// Null when the memory cannot be had.
template <class Query> std::unique_ptr<BYTE[]> spooler_records(Query query) {
    DWORD needed = 0;
    // This call is expected to fail and only sets `needed`. The second can fail too, for instance
    // when the records have grown in between; the result is then null.
    query(nullptr, 0, &needed);
    std::unique_ptr<BYTE[]> records(new (std::nothrow) BYTE[needed]());
    if (records && !query(records.get(), needed, &needed))
        return nullptr;
    return records;
}

bool driver_is(const WCHAR* driver_name, const char* model) {
    char driver[Driver_Name_Size] = {};
    return driver_name &&
           WideCharToMultiByte(Name_Code_Page, 0, driver_name, -1, driver, Driver_Name_Size,
                               nullptr, nullptr) > 0 &&
           std::string_view(driver) == model;
}

std::u16string wide_name(const char* text, UINT code_page, DWORD flags) {
    const int size = MultiByteToWideChar(code_page, flags, text, -1, nullptr, 0);
    if (size <= 0)
        return {};
    std::u16string wide(static_cast<std::size_t>(size), u'\0');
    MultiByteToWideChar(code_page, flags, text, -1, wide.data(), size);
    wide.pop_back();
    return wide;
}

// The driver file's folder with its trailing backslash; a path without a backslash after its
// first character counts as a folder of its own.
std::u16string driver_folder(const std::u16string& driver_path) {
    const std::size_t backslash = driver_path.rfind(u'\\');
    if (backslash == std::u16string::npos || backslash == 0)
        return driver_path;
    // The backslash stays so that a file name can be appended as it is: "C:\drv\a.dll" gives
    // "C:\drv\".
    return driver_path.substr(0, backslash + 1);
}

bool is_plain_file_name(std::u16string_view name) {
    return !name.empty() && name != u"." && name != u".." &&
           name.find_first_of(u"\\/:") == std::u16string_view::npos;
}

} // namespace

LONG find_printer(const char* model, const char* port, char* printer_name) {
    if (!model || !port || !printer_name)
        return -1;
    DWORD count = 0;
    const std::unique_ptr<BYTE[]> list =
        spooler_records([&count](BYTE* records, DWORD size, DWORD* needed) {
            return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, records, size, needed, &count);
        });
    if (!list)
        return -1;
    const std::u16string wide_port = wide_name(port, Name_Code_Page, 0);
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(list.get());
    for (DWORD i = 0; i < count; ++i) {
        const PRINTER_INFO_2W& printer = printers[i];
        // A printer with several ports lists them in one string, so the wanted port is searched
        // for within it. An empty port is found in every such string, which leaves the choice to
        // the model.
        if (!driver_is(printer.pDriverName, model) || !printer.pPortName ||
            std::u16string_view(printer.pPortName).find(wide_port) == std::u16string_view::npos)
            continue;
        // The name leaves in the system code page, unlike the 1252 comparison, because
        // printer_driver_files converts it back from that one. A name that cannot be converted
        // ends the search with -1; later printers are not tried.
        const int written = WideCharToMultiByte(CP_ACP, 0, printer.pPrinterName, -1, printer_name,
                                                Printer_Name_Size, nullptr, nullptr);
        return written > 0 ? written : -1;
    }
    return -1;
}

std::optional<Printer_Driver_Files> printer_driver_files(const char* printer_name) {
    std::u16string wide = wide_name(printer_name, CP_ACP, MB_ERR_INVALID_CHARS);
    HANDLE printer = nullptr;
    if (wide.empty() || !OpenPrinterW(wide.data(), &printer, nullptr))
        return std::nullopt;
    const std::unique_ptr<BYTE[]> info =
        spooler_records([printer](BYTE* records, DWORD size, DWORD* needed) {
            return GetPrinterDriverW(printer, nullptr, Driver_Info_Level, records, size, needed);
        });
    // The records are already in memory, so the handle is closed before they are judged and no
    // return below leaves it open.
    ClosePrinter(printer);
    const auto* driver = reinterpret_cast<const DRIVER_INFO_2W*>(info.get());
    if (!driver || !driver->pDriverPath || !driver->pDataFile)
        return std::nullopt;
    return Printer_Driver_Files{driver->pDriverPath, driver->pDataFile};
}

std::u16string bidi_library_path(const char* printer_name, std::u16string& refused) {
    refused.clear();
    const std::optional<Printer_Driver_Files> files = printer_driver_files(printer_name);
    if (!files)
        return {};
    WCHAR library[Library_Name_Size] = {};
    GetPrivateProfileStringW(u"PrinterDriverData", u"ZLAPIB6Namex86", u"", library,
                             Library_Name_Size, files->data_file.c_str());
    // Empty when the file, the section or the key is absent; `refused` stays empty too, which
    // tells this case from a refused name.
    if (!library[0])
        return {};
    // A path there would load any shared object of the machine, and run its start-up code.
    if (!is_plain_file_name(library)) {
        refused = library;
        return {};
    }
    return driver_folder(files->driver_path) + library;
}
