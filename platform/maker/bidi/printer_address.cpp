/*
 * Finds the IPv4 address of an installed printer by converting its name to UTF-16, looking it up
 * in the list of local printers and parsing the name of its port. Each failure gives an empty
 * result, so the caller cannot tell an unknown printer from one on another kind of port.
 */
#include "printer_address.h"

#include <windows.h>

#include <arpa/inet.h>

#include <memory>
#include <string>
#include <string_view>

#include <win/text_conversion.h>

namespace {

constexpr std::u16string_view Ip_Port_Prefix = u"IP_";

std::optional<in_addr> port_address(std::u16string_view port) {
    if (port.substr(0, Ip_Port_Prefix.size()) != Ip_Port_Prefix)
        return std::nullopt;
    const std::string text = win_text::utf16_to_utf8(port.substr(Ip_Port_Prefix.size()));
    in_addr address{};
    // inet_pton takes nothing but a complete dotted address, so a host name or a suffix after the
    // address is refused.
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return std::nullopt;
    return address;
}

} // namespace

std::optional<in_addr> printer_address(const char* printer_name) {
    if (!printer_name)
        return std::nullopt;
    // The driver names the printer in the system's code page, as Windows' ANSI calls do.
    const int size = MultiByteToWideChar(CP_ACP, 0, printer_name, -1, nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    std::u16string name(static_cast<std::size_t>(size), u'\0');
    MultiByteToWideChar(CP_ACP, 0, printer_name, -1, name.data(), size);
    // With a length of -1 the size includes the closing null: "Lab" gives 4. Left in, it would
    // make every comparison below fail.
    name.pop_back();
    DWORD needed = 0;
    DWORD count = 0;
    // The first call only asks for the size. If the list grows before the second call, that one
    // fails and the result is empty.
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    std::unique_ptr<BYTE[]> list(new BYTE[needed]());
    if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, list.get(), needed, &needed, &count))
        return std::nullopt;
    // The names point into the same buffer, so list has to outlive the loop.
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(list.get());
    for (DWORD i = 0; i < count; ++i)
        if (printers[i].pPrinterName && name == printers[i].pPrinterName && printers[i].pPortName)
            return port_address(printers[i].pPortName);
    return std::nullopt;
}
