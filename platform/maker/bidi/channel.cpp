#include "channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "bidi_results.h"
#include "bidi_settings.h"

namespace {

// Once the printer has begun to answer, a pause this long ends the answer.
constexpr int Answer_Pause_Ms = 200;
// Tested after each chunk of up to 4096 bytes, so an answer can pass it by as much as 4095 bytes.
constexpr std::size_t Answer_Limit = 65536;
constexpr int Connect_Timeout_Ms = 5000;

// A time-out and a failed poll both give false. A closed or broken connection gives true, and the
// recv that follows finds out. An interrupted wait starts again with the full time-out.
bool readable(int s, int timeout_ms) {
    pollfd watch{s, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&watch, 1, timeout_ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// Capped at an hour. Uncapped, 0xFFFFFFFF would become -1, which poll takes as waiting for ever.
int clamped_timeout(std::uint32_t timeout_ms) {
    return static_cast<int>(std::min<std::uint32_t>(timeout_ms, 3600000));
}

// A connection within the time-out; the printer's address is checked by the connect itself.
bool connect_within(int s, const sockaddr_in& peer, int timeout_ms) {
    // The socket is non-blocking only while connecting, so that poll can limit the wait. The old
    // flags are put back for the later sends and receives.
    const int flags = ::fcntl(s, F_GETFL);
    ::fcntl(s, F_SETFL, flags | O_NONBLOCK);
    int result = ::connect(s, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    // A TCP connect normally goes on in the background, whereas a UDP one has no handshake to wait
    // for.
    if (result != 0 && errno == EINPROGRESS) {
        pollfd watch{s, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        // The socket becomes writable when the attempt ends, whether it succeeded or not, so
        // SO_ERROR has to be asked as well. A time-out makes poll return 0 and counts as failure.
        result = ::poll(&watch, 1, timeout_ms) == 1 &&
                         ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0
                     ? 0
                     : -1;
    }
    ::fcntl(s, F_SETFL, flags);
    return result == 0;
}

} // namespace

// The channel passed in must be a fresh one, since a socket it already held would be overwritten
// without being closed. After a failure the new socket stays in the channel, whose destructor
// closes it.
std::int32_t Channel::open(std::uint32_t type, in_addr address, Channel& channel) {
    // Any type other than Snmp_Channel is opened as TCP, so the caller has to check the type
    // first.
    const bool snmp = type == Snmp_Channel;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr = address;
    peer.sin_port = htons(snmp ? snmp_port() : raw_port());
    channel.m_type = type;
    channel.m_socket = ::socket(AF_INET, (snmp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    // A connected UDP socket takes datagrams from the agent's address and port only.
    if (channel.m_socket < 0 || !connect_within(channel.m_socket, peer, Connect_Timeout_Ms))
        return Bidi_Network;
    return Bidi_Ok;
}

Channel::Channel(Channel&& other) noexcept
    : m_type(other.m_type), m_socket(other.m_socket), m_pending(std::move(other.m_pending)) {
    // Otherwise both destructors would close the same descriptor.
    other.m_socket = -1;
}

Channel::~Channel() {
    if (m_socket >= 0)
        ::close(m_socket);
}

// Repeats until all bytes are taken, because a stream may accept only part at once. If an error
// follows a partial send, the count sent so far is returned, so callers must compare it with what
// they asked for. A count of 0 returns 0 without touching the socket.
std::int32_t Channel::send(const unsigned char* bytes, std::int32_t count) {
    if (!bytes || count < 0)
        return Bidi_Bad_Argument;
    std::int32_t sent = 0;
    while (sent < count) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which would by default end the process.
        const ssize_t now =
            ::send(m_socket, bytes + sent, static_cast<std::size_t>(count - sent), MSG_NOSIGNAL);
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            return sent > 0 ? sent : Bidi_Network;
        sent += static_cast<std::int32_t>(now);
    }
    return sent;
}

std::int32_t Channel::receive(unsigned char* buffer, std::uint32_t* size,
                              std::uint32_t timeout_ms) {
    if (!size)
        return Bidi_Bad_Argument;
    return m_type == Snmp_Channel ? receive_datagram(buffer, size, timeout_ms)
                                  : receive_stream(buffer, size, timeout_ms);
}

// A datagram is consumed by one read, and what does not fit in the buffer is dropped. A caller who
// does not know the length asks with a null buffer first.
std::int32_t Channel::receive_datagram(unsigned char* buffer, std::uint32_t* size,
                                       std::uint32_t timeout_ms) {
    if (!readable(m_socket, clamped_timeout(timeout_ms))) {
        *size = 0;
        return Bidi_Timed_Out;
    }
    // Without a buffer, the length of the datagram waiting, which stays queued.
    const ssize_t got = buffer ? ::recv(m_socket, buffer, *size, 0)
                               : ::recv(m_socket, nullptr, 0, MSG_PEEK | MSG_TRUNC);
    if (got < 0) {
        *size = 0;
        return Bidi_Network;
    }
    *size = static_cast<std::uint32_t>(got);
    return buffer ? static_cast<std::int32_t>(got) : Bidi_Size_Needed;
}

std::int32_t Channel::receive_stream(unsigned char* buffer, std::uint32_t* size,
                                     std::uint32_t timeout_ms) {
    // The network is read only when nothing is left over. A 100-byte answer read with a 60-byte
    // buffer gives 60 bytes, then 40 on the next call without waiting.
    if (m_pending.empty()) {
        const std::int32_t gathered = gather_answer(timeout_ms);
        if (gathered < 0) {
            *size = 0;
            return gathered;
        }
    }
    if (!buffer) {
        *size = static_cast<std::uint32_t>(m_pending.size());
        return Bidi_Size_Needed;
    }
    const std::size_t count = std::min<std::size_t>(*size, m_pending.size());
    std::copy_n(m_pending.begin(), count, buffer);
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(count));
    *size = static_cast<std::uint32_t>(count);
    return static_cast<std::int32_t>(count);
}

// The call's time-out bounds the whole answer, not each wait for its next bytes: a printer that
// trickles its answer slower than the pause would otherwise hold the call for as long as it
// keeps sending. An answer still coming when the time is up is dropped, as it may be cut.
std::int32_t Channel::gather_answer(std::uint32_t timeout_ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(clamped_timeout(timeout_ms));
    if (!readable(m_socket, clamped_timeout(timeout_ms)))
        return Bidi_Timed_Out;
    unsigned char chunk[4096];
    for (;;) {
        const ssize_t got = ::recv(m_socket, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        m_pending.insert(m_pending.end(), chunk, chunk + got);
        if (m_pending.size() >= Answer_Limit)
            break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const int wait = static_cast<int>(std::clamp<long long>(left.count(), 0, Answer_Pause_Ms));
        if (!readable(m_socket, wait)) {
            if (wait == Answer_Pause_Ms)
                break;
            m_pending.clear();
            return Bidi_Timed_Out;
        }
    }
    return m_pending.empty() ? Bidi_Network : Bidi_Ok;
}
