// An open channel to the printer: a UDP socket connected to its SNMP agent (type 4: each send is
// one datagram, each receive the datagram that comes back) or a TCP connection to its raw port
// (type 0x10000005: bytes as they are; an answer is what arrives until the printer closes or
// pauses).
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <vector>

inline constexpr std::uint32_t Snmp_Channel = 4;
inline constexpr std::uint32_t Raw_Channel = 0x10000005;

class Channel {
public:
    // A negative result of bidi_results.h when the printer cannot be reached.
    static std::int32_t open(std::uint32_t type, in_addr address, Channel& channel);
    ~Channel();
    Channel() = default;
    Channel(Channel&& other) noexcept;
    Channel& operator=(Channel&&) = delete;

    std::int32_t send(const unsigned char* bytes, std::int32_t count);
    // Into `buffer` (room for `*size` bytes), or only the size of the answer waiting when
    // `buffer` is null (Bidi_Size_Needed).
    std::int32_t receive(unsigned char* buffer, std::uint32_t* size, std::uint32_t timeout_ms);

private:
    std::int32_t receive_datagram(unsigned char* buffer, std::uint32_t* size,
                                  std::uint32_t timeout_ms);
    std::int32_t receive_stream(unsigned char* buffer, std::uint32_t* size,
                                std::uint32_t timeout_ms);
    // Reads the printer's answer into m_pending.
    std::int32_t gather_answer(std::uint32_t timeout_ms);

    std::uint32_t m_type = 0;
    int m_socket = -1;
    std::vector<unsigned char> m_pending;
};
