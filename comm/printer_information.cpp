/*
 * Asks the printer behind a plotter definition for its information block and stores the checked
 * payload in the device. The definition's model and port names, converted to code page 1252,
 * select a local printer; its status settings are read, its library loaded and a channel opened,
 * and one exchange brings the answer. The settings must come before the exchange because an SNMP
 * request is built from them. The device is marked valid only once the answer's frame has been
 * accepted.
 */
#include "printer_information.h"

#include <heidi/plotter_definition.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "bidi_channel.h"
#include "device/raster.h"
#include "module/error_report.h"
#include "printer_lookup.h"
#include "status_settings.h"

namespace {

// "hc", a 16-bit length 2 and the 16-bit parameter 1: the information block.
constexpr BYTE Information_Request[] = {0x68, 0x63, 0x02, 0x00, 0x01, 0x00};
// "@BDC PS", CR LF, "hc:".
constexpr BYTE Answer_Start[] = {0x40, 0x42, 0x44, 0x43, 0x20, 0x50,
                                 0x53, 0x0D, 0x0A, 0x68, 0x63, 0x3A};
constexpr BYTE Answer_End[] = {0x3B, 0x0C};
constexpr LONG Length_Offset = sizeof Answer_Start;
constexpr LONG Body_Offset = Length_Offset + 2;
constexpr UINT Name_Code_Page = 1252;
// accept_printer_information clears and fills Printer_Info_Size bytes through a bare pointer, so
// the constant must equal the size of the device's field.
static_assert(Printer_Info_Size == sizeof RASTER_Driver::m_printer_info);

std::string code_page_1252(const std::u16string& text) {
    // The length -1 makes the call count the terminator too: five characters of one byte each give
    // 6, an empty text gives 1. Zero therefore means failure.
    const int size =
        WideCharToMultiByte(Name_Code_Page, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string converted(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(Name_Code_Page, 0, text.c_str(), -1, converted.data(), size, nullptr,
                        nullptr);
    converted.pop_back();
    return converted;
}

std::u16string model_of(const HT_Plotter_Definition& definition) {
    const auto meta = definition.get_meta_capabilities();
    const auto model = meta ? meta->get_model() : HT_Smart_Pointer<HT_Model>();
    return model ? printer_model_name(model->get_model_name()) : std::u16string();
}

std::u16string port_of(const HT_Plotter_Definition& definition) {
    const auto configuration = definition.get_plotter_configuration();
    const auto io = configuration ? configuration->get_io_configuration()
                                  : HT_Smart_Pointer<HT_Plotter_IO_Configuration>();
    return io ? io->get_port_name().text() : std::u16string();
}

constexpr WCHAR Query_Location[] = u"query_printer_information";

// The query goes on without the library; the host hears why, if it listens, since a data file
// that names a path is a fault of the printer's installation that nobody would find otherwise.
void tell_library_refused(const RASTER_Driver& device, const std::u16string& name) {
    if (!device.get_error_handler())
        return;
    const std::u16string detail = u"the bidirectional library ZLAPIB6Namex86=" + name +
                                  u" of the printer's driver data is no file name in the "
                                  u"driver's folder: it is not loaded";
    hand_report<HT_Error>(device.get_error_handler(), Raster_Source, Msg_Driver_Initialization,
                          Query_Location, detail.c_str());
}

// Asks the printer through the channel; the answer's length as the exchange gave it.
LONG ask_printer(Bidi_Channel& channel, LONG handle, BYTE* reply) {
    return channel.bidi_exchange(handle, Information_Request, sizeof Information_Request, reply);
}

} // namespace

std::u16string printer_model_name(const WCHAR* model) {
    std::u16string name = model ? model : u"";
    // The search takes a set of characters, not the suffix as a word: in "AB12 HDI" the last
    // character outside the set is the 2 at index 3, so four characters are kept. A name made of
    // these characters alone becomes empty.
    const std::size_t kept = name.find_last_not_of(u" HDI");
    name.erase(kept == std::u16string::npos ? 0 : kept + 1);
    return name;
}

bool accept_printer_information(const BYTE* reply, LONG length, BYTE* info) {
    // The negative length of a failed exchange ends here as well, before a byte is read.
    if (!reply || length < Body_Offset ||
        !std::equal(std::begin(Answer_Start), std::end(Answer_Start), reply))
        return false;
    // The low byte comes first: 0x01 0x01 is a body of 257, whose payload of 256 is the largest
    // that fits. Such an answer needs 14 + 257 + 2 = 273 bytes.
    const LONG body = reply[Length_Offset] | reply[Length_Offset + 1] << 8;
    // The body's first byte is not part of the payload, so an empty body has none to drop.
    const LONG payload = body - 1;
    if (body < 1 || payload > Printer_Info_Size || Body_Offset + body + 2 > length ||
        !std::equal(std::begin(Answer_End), std::end(Answer_End), reply + Body_Offset + body))
        return false;
    // Reached only after the checks, so a refused answer leaves `info` untouched.
    std::memset(info, 0, Printer_Info_Size);
    std::memcpy(info, reply + Body_Offset + 1, static_cast<std::size_t>(payload));
    return true;
}

void query_printer_information(RASTER_Driver& device) {
    // Cleared first, so that the early return and a failed step leave nothing of an earlier
    // definition.
    device.m_printer_info_valid = 0;
    std::memset(device.m_printer_info, 0, sizeof device.m_printer_info);
    if (!device.m_plotter_definition)
        return;
    const std::string model = code_page_1252(model_of(*device.m_plotter_definition));
    const std::string port = code_page_1252(port_of(*device.m_plotter_definition));

    Bidi_Channel channel;
    char printer[Printer_Name_Size] = {};
    LONG handle = 0;
    if (find_printer(model.c_str(), port.c_str(), printer) > 0) {
        read_status_settings(printer);
        // Zero means success for both calls. The short circuit keeps a channel from being opened
        // without its library, and only this branch has a channel to close.
        if (channel.bidi_load(printer) == 0 && channel.bidi_open_channel(&handle) == 0) {
            BYTE reply[Answer_Size] = {};
            const LONG received = ask_printer(channel, handle, reply);
            if (accept_printer_information(reply, received, device.m_printer_info))
                device.m_printer_info_valid = 1;
            channel.bidi_close_channel(handle);
        } else if (!channel.refused_library().empty()) {
            tell_library_refused(device, channel.refused_library());
        }
    }
    channel.bidi_release();
}
