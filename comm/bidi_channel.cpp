/*
 * Loads the maker's library for a named printer, opens a channel of a type it offers, and unloads
 * it again. The order is load, open, close, release: load fills the module-wide entry table the
 * others call through, and release empties it. Opening or closing while the needed entries are
 * unbound gives -1.
 */
#include "bidi_channel.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "bidi_entries.h"
#include "printer_lookup.h"

namespace {

// The library's port argument: the printer is named, not addressed by a port number.
constexpr LONG Named_Printer = 1;
constexpr DWORD Channel_Entry_Size = 8;

bool usable(DWORD type) {
    return type == Snmp_Channel || type == Raw_Channel;
}

} // namespace

LONG Bidi_Channel::bidi_load(const char* printer_name) {
    if (!printer_name)
        return -1;
    m_printer_name = printer_name;
    const std::u16string path = bidi_library_path(printer_name, m_refused_library);
    if (path.empty())
        return -1;
    m_library = LoadLibraryW(path.c_str());
    // When binding fails, the library stays held in m_library until bidi_release frees it.
    if (!m_library || !bind_bidi_entries(m_library, Bidi_Entries))
        return -1;
    return Bidi_Entries.ZLInitialize();
}

LONG Bidi_Channel::bidi_open_channel(LONG* handle) {
    if (!handle || !Bidi_Entries.ZLGetAvailableChannel || !Bidi_Entries.ZLOpenChannel)
        return -1;
    *handle = 0;
    const char* name = m_printer_name.c_str();
    DWORD size = 0;
    // This call passes no buffer, so -4 is the good outcome here; zero or a positive result
    // becomes -1.
    const LONG sized = Bidi_Entries.ZLGetAvailableChannel(Named_Printer, name, nullptr, &size);
    // Anything but the size report is a failure, even a result that would read as success.
    if (sized != Bidi_Size_Reported)
        return sized < 0 ? sized : -1;
    const DWORD list_size = size;
    std::unique_ptr<BYTE[]> list(new (std::nothrow) BYTE[list_size]());
    if (!list)
        return Bidi_Size_Reported;
    const LONG listed = Bidi_Entries.ZLGetAvailableChannel(Named_Printer, name, list.get(), &size);
    // The count is the library's word; the list holds no more entries than its memory.
    const DWORD entries = std::min<DWORD>(listed > 0 ? static_cast<DWORD>(listed) : 0,
                                          list_size / Channel_Entry_Size);
    // The first usable type in the library's order wins. If 5 entries are reported for a 24-byte
    // list, 24 / 8 = 3 are read.
    for (DWORD i = 0; i < entries; ++i) {
        DWORD type = 0;
        std::memcpy(&type, list.get() + i * Channel_Entry_Size, sizeof type);
        if (usable(type)) {
            m_channel_type = type;
            break;
        }
    }
    *handle = Bidi_Entries.ZLOpenChannel(Named_Printer, name, m_channel_type);
    if (*handle > 0)
        return 0;
    // A zero handle counts as a failure too, and becomes -1.
    return *handle < 0 ? *handle : -1;
}

LONG Bidi_Channel::bidi_close_channel(LONG handle) {
    return Bidi_Entries.ZLCloseChannel ? Bidi_Entries.ZLCloseChannel(handle) : -1;
}

void Bidi_Channel::bidi_release() {
    // ZLRelease is code inside the library, so it must run before FreeLibrary. The cleared handle
    // and table make a second call harmless.
    if (Bidi_Entries.ZLRelease)
        Bidi_Entries.ZLRelease();
    if (m_library)
        FreeLibrary(m_library);
    m_library = nullptr;
    m_printer_name.clear();
    m_refused_library.clear();
    Bidi_Entries = Bidi_Library_Entries{};
}
