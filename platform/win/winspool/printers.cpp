/*
 * Answers the spooler's calls from the list of installed printers. The queries go over the same
 * texts twice: once to count the bytes, then, when the caller's buffer is large enough, to write
 * the structures and the texts into it. OpenPrinterW stores a copy of the printer under a new
 * number, which GetPrinterDriverW and ClosePrinter take as the handle.
 */
#include <windows.h>

#include <cstring>
#include <map>
#include <vector>

#include "installed_printers.h"

namespace {

// Lays out records as Windows hands them out: the fixed structures first, the texts they point
// to behind them.
class Record_Buffer {
public:
    // The order of calls is count_text for each text, size, start_writing, then place_text for the
    // same texts. A text placed but not counted would run past the size that was checked.
    Record_Buffer(std::size_t structures, std::size_t structure_size)
        : m_text_start(structures * structure_size) {}

    // Two bytes a character, terminator included: "LPT1:" takes (5 + 1) * 2 = 12.
    void count_text(const std::u16string& text) { m_text_size += (text.size() + 1) * 2; }
    DWORD size() const { return static_cast<DWORD>(m_text_start + m_text_size); }

    void start_writing(BYTE* buffer) {
        m_buffer = buffer;
        m_next_text = m_text_start;
    }
    LPWSTR place_text(const std::u16string& text) {
        auto* placed = reinterpret_cast<LPWSTR>(m_buffer + m_next_text);
        std::memcpy(placed, text.c_str(), (text.size() + 1) * 2);
        m_next_text += (text.size() + 1) * 2;
        return placed;
    }

private:
    std::size_t m_text_start;
    std::size_t m_text_size = 0;
    BYTE* m_buffer = nullptr;
    std::size_t m_next_text = 0;
};

// The size check every query of the spooler makes; TRUE when the caller's buffer holds the
// records.
BOOL fits(DWORD needed, DWORD size, BYTE* buffer, LPDWORD needed_out) {
    if (needed_out)
        *needed_out = needed;
    // A null buffer passes when nothing is needed, so listing no printers succeeds.
    if (size < needed || (!buffer && needed > 0)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    return TRUE;
}

// Open printers by handle number; a handle keeps the printer as it was when opened.
std::map<UINT_PTR, Installed_Printer> Open_Printers;
// Starts at 1, so that no handle is null, and goes up with each open, so a closed handle's number
// does not come back for another printer.
UINT_PTR Next_Handle = 1;

// The pointer leads into the map and holds until ClosePrinter erases the entry.
const Installed_Printer* open_printer(HANDLE handle) {
    const auto found = Open_Printers.find(reinterpret_cast<UINT_PTR>(handle));
    if (found == Open_Printers.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &found->second;
}

} // namespace

BOOL EnumPrintersW(DWORD flags, LPWSTR, DWORD level, BYTE* printers, DWORD size, LPDWORD needed,
                   LPDWORD returned) {
    // Zeroed first, so that every failure below reports no records.
    if (returned)
        *returned = 0;
    if (level != 2 || !(flags & PRINTER_ENUM_LOCAL)) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    const auto installed = installed_printers();
    if (!installed)
        return FALSE;
    Record_Buffer records(installed->size(), sizeof(PRINTER_INFO_2W));
    for (const Installed_Printer& printer : *installed)
        for (const std::u16string* text : {&printer.name, &printer.port_name, &printer.driver_name})
            records.count_text(*text);
    // A first call with size 0 fails here when there are printers, but has already told the caller
    // the size to bring to the second.
    if (!fits(records.size(), size, printers, needed))
        return FALSE;
    records.start_writing(printers);
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(printers);
    for (const Installed_Printer& printer : *installed) {
        *info = PRINTER_INFO_2W{};
        // The same three texts as counted above; the structure's other members stay zero or null.
        info->pPrinterName = records.place_text(printer.name);
        info->pPortName = records.place_text(printer.port_name);
        info->pDriverName = records.place_text(printer.driver_name);
        ++info;
    }
    if (returned)
        *returned = static_cast<DWORD>(installed->size());
    return TRUE;
}

BOOL OpenPrinterW(LPWSTR name, HANDLE* printer, LPVOID) {
    if (!name || !printer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto installed = installed_printers();
    if (!installed)
        return FALSE;
    for (const Installed_Printer& candidate : *installed) {
        // Names must match exactly, case included, and the first match in file order wins.
        if (candidate.name == name) {
            *printer = reinterpret_cast<HANDLE>(Next_Handle);
            // The number goes up only after the caller's handle was set from it, so both hold the
            // same one.
            Open_Printers.emplace(Next_Handle++, candidate);
            return TRUE;
        }
    }
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
}

BOOL GetPrinterDriverW(HANDLE handle, LPWSTR environment, DWORD level, BYTE* info, DWORD size,
                       LPDWORD needed) {
    const Installed_Printer* printer = open_printer(handle);
    if (!printer)
        return FALSE;
    // Any named environment is refused, with the same error as a wrong level.
    if (level != 2 || environment) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    Record_Buffer records(1, sizeof(DRIVER_INFO_2W));
    for (const std::u16string* text :
         {&printer->driver_name, &printer->driver_file, &printer->data_file})
        records.count_text(*text);
    if (!fits(records.size(), size, info, needed))
        return FALSE;
    records.start_writing(info);
    auto* driver = reinterpret_cast<DRIVER_INFO_2W*>(info);
    *driver = DRIVER_INFO_2W{};
    driver->cVersion = 3;
    driver->pName = records.place_text(printer->driver_name);
    driver->pDriverPath = records.place_text(printer->driver_file);
    driver->pDataFile = records.place_text(printer->data_file);
    return TRUE;
}

BOOL ClosePrinter(HANDLE handle) {
    // The lookup sets ERROR_INVALID_HANDLE, so closing a handle a second time fails.
    if (!open_printer(handle))
        return FALSE;
    Open_Printers.erase(reinterpret_cast<UINT_PTR>(handle));
    return TRUE;
}
