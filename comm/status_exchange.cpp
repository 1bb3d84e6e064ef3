#include <algorithm>
#include <cstring>
#include <iterator>

#include "bidi_channel.h"
#include "bidi_entries.h"
#include "status_settings.h"

namespace {

constexpr DWORD Reply_Timeout_Ms = 5000;
constexpr DWORD Answer_Timeout_Ms = 10000;

// 1.3.6.1.4.1, then the two bytes of the enterprise number, then .1.2.2.44.1.1.2.1.
constexpr BYTE Arc_Start[] = {0x2B, 0x06, 0x01, 0x04, 0x01};
constexpr BYTE Arc_End[] = {0x01, 0x02, 0x02, 0x2C, 0x01, 0x01, 0x02, 0x01};
constexpr LONG Prefix_Size = 15;
// Every length of the request is one BER byte.
constexpr LONG Short_Length_Limit = 0x80;
// Bytes of the request around the community and the command.
constexpr LONG Request_Frame = 41;
// Every request asks as SNMP version 1 (written 0) with the request identifier 1.
constexpr BYTE Snmp_Version_1 = 0;
constexpr BYTE Request_Identifier = 1;
constexpr BYTE Sequence_Tag = 0x30;
constexpr BYTE Integer_Tag = 0x02;
constexpr BYTE Text_Tag = 0x04;
constexpr BYTE Get_Response_Tag = 0xA2;

// A result that does not say "done as asked": the library's error as it came, anything else -1,
// so that a short send or an unexpected count never reads as answer bytes.
LONG failure(LONG result) {
    return result < 0 ? result : -1;
}

class Request_Writer {
public:
    explicit Request_Writer(BYTE* out) : m_out(out) {}
    void bytes(std::initializer_list<BYTE> values) {
        for (const BYTE value : values)
            m_out[m_size++] = value;
    }
    void bytes(const BYTE* values, std::size_t count) {
        std::memcpy(m_out + m_size, values, count);
        m_size += static_cast<LONG>(count);
    }
    LONG size() const { return m_size; }

private:
    BYTE* m_out;
    LONG m_size = 0;
};

// Reads the BER items at the start of a reply, each only as far as the reply goes.
class Reply_Reader {
public:
    Reply_Reader(const BYTE* at, const BYTE* end) : m_at(at), m_end(end) {}

    // The tag and the length of the next item; its content is what follows. False when the
    // reply ends first or the tag is another one.
    bool item(BYTE tag, std::size_t& length) {
        if (m_end - m_at < 2 || *m_at++ != tag)
            return false;
        const BYTE first = *m_at++;
        if (first < Short_Length_Limit) {
            length = first;
        } else {
            // The agent writes the length of a long reply in one or two further bytes.
            const int bytes = first & 0x7F;
            if (bytes < 1 || bytes > 2 || m_end - m_at < bytes)
                return false;
            length = 0;
            for (int i = 0; i < bytes; ++i)
                length = length << 8 | *m_at++;
        }
        return static_cast<std::size_t>(m_end - m_at) >= length;
    }
    // An integer item holding `expected`.
    bool integer(unsigned expected) {
        std::size_t length = 0;
        if (!item(Integer_Tag, length) || length < 1 || length > 4)
            return false;
        unsigned value = 0;
        for (std::size_t i = 0; i < length; ++i)
            value = value << 8 | *m_at++;
        return value == expected;
    }
    // A text item holding exactly `expected`.
    bool text(const std::string& expected) {
        std::size_t length = 0;
        if (!item(Text_Tag, length) || length != expected.size() ||
            !std::equal(expected.begin(), expected.end(), m_at))
            return false;
        m_at += length;
        return true;
    }
    const BYTE* at() const { return m_at; }

private:
    const BYTE* m_at;
    const BYTE* m_end;
};

} // namespace

LONG Bidi_Channel::bidi_exchange(LONG handle, const BYTE* command, LONG count, BYTE* answer) {
    if (!Bidi_Entries.ZLSend || !Bidi_Entries.ZLReceive)
        return -1;
    return m_channel_type == Snmp_Channel ? snmp_exchange(handle, command, count, answer)
                                          : raw_exchange(handle, command, count, answer);
}

LONG Bidi_Channel::snmp_exchange(LONG handle, const BYTE* command, LONG count, BYTE* answer) {
    BYTE buffer[Answer_Size] = {};
    const LONG length = build_status_request(command, count, buffer, sizeof buffer);
    if (length < 0 || length > static_cast<LONG>(sizeof buffer))
        return -1;
    const LONG sent = Bidi_Entries.ZLSend(handle, buffer, length);
    if (sent != length)
        return failure(sent);
    std::fill(std::begin(buffer), std::end(buffer), 0);
    DWORD size = sizeof buffer;
    const LONG received = Bidi_Entries.ZLReceive(handle, buffer, &size, Reply_Timeout_Ms);
    if (received <= 0)
        return received;
    return parse_status_reply(buffer, static_cast<LONG>(std::min<DWORD>(size, sizeof buffer)),
                              answer);
}

LONG Bidi_Channel::raw_exchange(LONG handle, const BYTE* command, LONG count, BYTE* answer) {
    const LONG sent = Bidi_Entries.ZLSend(handle, command, count);
    if (sent != count)
        return failure(sent);
    DWORD size = 0;
    const LONG sized = Bidi_Entries.ZLReceive(handle, nullptr, &size, Reply_Timeout_Ms);
    if (sized != Bidi_Size_Reported)
        return sized <= 0 ? sized : -1;
    if (!answer)
        return sized;
    // The answer buffer holds Answer_Size bytes: a longer answer is refused rather than let
    // the library write past it.
    if (size > static_cast<DWORD>(Answer_Size))
        return -1;
    const DWORD asked = size;
    const LONG received = Bidi_Entries.ZLReceive(handle, answer, &size, Answer_Timeout_Ms);
    return received > static_cast<LONG>(asked) ? -1 : received;
}

LONG Bidi_Channel::build_status_request(const BYTE* command, LONG count, BYTE* request,
                                        LONG capacity) {
    if (!command || count < 1)
        return -1;
    const std::string& community = Status_Query_Settings.status_community;
    const DWORD enterprise = Status_Query_Settings.status_enterprise;
    const LONG m = static_cast<LONG>(community.size());
    if (m < 1 || m > static_cast<LONG>(Max_Status_Community) ||
        enterprise < Min_Status_Enterprise || enterprise > Max_Status_Enterprise ||
        39 + m + count >= Short_Length_Limit ||
        std::any_of(command, command + count, [](BYTE b) { return b >= Short_Length_Limit; }))
        return -1;
    const LONG total = Request_Frame + m + count;
    if (!request || capacity < total)
        return total;

    Request_Writer key(m_reply_key);
    key.bytes(Arc_Start, sizeof Arc_Start);
    key.bytes({static_cast<BYTE>(0x80 | (enterprise >> 7)), static_cast<BYTE>(enterprise & 0x7F)});
    key.bytes(Arc_End, sizeof Arc_End);
    key.bytes(command, static_cast<std::size_t>(count));
    m_key_length = static_cast<BYTE>(key.size());
    m_request_community = community;

    const auto length = [](LONG value) { return static_cast<BYTE>(value); };
    Request_Writer out(request);
    out.bytes({Sequence_Tag, length(39 + m + count), Integer_Tag, 0x01, Snmp_Version_1, Text_Tag,
               length(m)});
    out.bytes(reinterpret_cast<const BYTE*>(community.data()), community.size());
    out.bytes({0xA0, length(32 + count), Integer_Tag, 0x01, Request_Identifier, Integer_Tag, 0x01,
               0x00, Integer_Tag, 0x01, 0x00});
    out.bytes(
        {0x30, length(21 + count), 0x30, length(19 + count), 0x06, length(Prefix_Size + count)});
    out.bytes(m_reply_key, m_key_length);
    out.bytes({0x05, 0x00});
    return out.size();
}

LONG Bidi_Channel::parse_status_reply(const BYTE* reply, LONG length, BYTE* answer) {
    if (!reply || !answer)
        return -1;
    const LONG key_length = m_key_length;
    if (key_length == 0 || length < key_length)
        return 0;
    const BYTE* end = reply + length;
    // Only the response to the request as it was asked carries its answer: another agent's
    // datagram, a reply to another request or one of another community or version carries none.
    Reply_Reader header(reply, end);
    std::size_t item_length = 0;
    if (!header.item(Sequence_Tag, item_length) || !header.integer(Snmp_Version_1) ||
        !header.text(m_request_community) || !header.item(Get_Response_Tag, item_length) ||
        !header.integer(Request_Identifier))
        return 0;
    const BYTE* key = std::search(header.at(), end, m_reply_key, m_reply_key + key_length);
    // The value's type and length bytes, and the value itself, must lie inside what came: a
    // reply that ends early or announces more than it holds carries no answer.
    if (end - key < key_length + 2)
        return 0;
    const BYTE value_length = key[key_length + 1];
    const BYTE* value = key + key_length + 2;
    // Long-form lengths do not occur in the answers of this printer.
    if (value_length == 0 || value_length >= Short_Length_Limit || end - value < value_length)
        return 0;
    const BYTE* value_end = value + value_length;
    const BYTE* first = std::find_if(value, value_end, [](BYTE b) { return b != 0; });
    if (first == value_end)
        first = value;
    // A short-form value always fits the answer buffer.
    const LONG answer_length = static_cast<LONG>(value_end - first);
    std::memcpy(answer, first, static_cast<std::size_t>(answer_length));
    return answer_length;
}
