// One conversation with the printer through the maker's bidirectional library: the library
// loaded for one printer, the channel type it offered, and the key that finds the answer in an
// SNMP reply. Every failure comes back as a result; nothing is raised or shown.
#pragma once

#include <windows.h>

#include <string>

// Requests travel wrapped in an SNMP GetRequest.
inline constexpr DWORD Snmp_Channel = 4;
// Requests travel as they are.
inline constexpr DWORD Raw_Channel = 0x10000005;
// The library's answer for "no buffer given: here is the size needed".
inline constexpr LONG Bidi_Size_Reported = -4;
inline constexpr LONG Answer_Size = 256;

class Bidi_Channel {
public:
    Bidi_Channel() = default;
    ~Bidi_Channel() { bidi_release(); }
    Bidi_Channel(const Bidi_Channel&) = delete;
    Bidi_Channel& operator=(const Bidi_Channel&) = delete;

    // 0 when the printer's library is loaded, bound and ready; else the library's result or -1.
    LONG bidi_load(const char* printer_name);
    // 0 with the channel's handle, else nonzero.
    LONG bidi_open_channel(LONG* handle);
    // The library's result, -1 when it is not bound.
    LONG bidi_close_channel(LONG handle);
    // Safe to call in any state, and again.
    void bidi_release();

    // Sends the command and takes the answer (Answer_Size bytes of room): its length, 0 when an
    // SNMP reply carries none, else a negative result.
    LONG bidi_exchange(LONG handle, const BYTE* command, LONG count, BYTE* answer);
    // The SNMP GetRequest for the command: its length (nothing is written when `capacity` is
    // smaller), -1 when there is no command or the request cannot be formed.
    LONG build_status_request(const BYTE* command, LONG count, BYTE* request, LONG capacity);
    // The answer the reply key finds in the reply, copied to `answer` (Answer_Size bytes): its
    // length, 0 when there is none or the reply is no GetResponse of the version, community and
    // request identifier the request was built with; -1 without a reply or an answer buffer.
    LONG parse_status_reply(const BYTE* reply, LONG length, BYTE* answer);

    DWORD channel_type() const { return m_channel_type; }
    // The library name of the printer's driver data that bidi_load refused as no plain file
    // name; empty when it refused none.
    const std::u16string& refused_library() const { return m_refused_library; }

private:
    LONG snmp_exchange(LONG handle, const BYTE* command, LONG count, BYTE* answer);
    LONG raw_exchange(LONG handle, const BYTE* command, LONG count, BYTE* answer);

    HMODULE m_library = nullptr;
    std::string m_printer_name;
    std::u16string m_refused_library;
    DWORD m_channel_type = 0;
    BYTE m_reply_key[256] = {};
    BYTE m_key_length = 0;
    std::string m_request_community;
};
