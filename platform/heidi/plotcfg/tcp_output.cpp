#include "plotter_output.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::string endpoint_name(std::uint32_t address, std::uint16_t port) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF) + ":" +
           std::to_string(port);
}

// The connection's own error once connect has finished, or the poll's when it never did.
int wait_for_connection(int descriptor, int timeout_ms) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return ETIMEDOUT;
        pollfd watch{descriptor, POLLOUT, 0};
        const int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return errno;
        if (ready == 0)
            return ETIMEDOUT;
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            return errno;
        return error;
    }
}

int connect_within(int descriptor, const sockaddr_in& peer, int timeout_ms) {
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0)
        return 0;
    if (errno != EINPROGRESS)
        return errno;
    return wait_for_connection(descriptor, timeout_ms);
}

// Sends block from here on, each for at most the send timeout.
int make_blocking(int descriptor, int send_timeout_ms) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return errno;
    timeval limit{send_timeout_ms / 1000, (send_timeout_ms % 1000) * 1000};
    if (::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0)
        return errno;
    return 0;
}

// Bytes sent that the printer has not acknowledged; -1 when the system cannot tell.
int unacknowledged(int descriptor) {
    int queued = 0;
    return ::ioctl(descriptor, TIOCOUTQ, &queued) == 0 ? queued : -1;
}

// A raw printer connection. The printer has the whole job only once it has read to the end of
// the stream and closed its side; a job that merely fits the socket buffers is not printed yet.
class Socket_Output : public Plotter_Output {
public:
    Socket_Output(int descriptor, std::string name, int send_timeout_ms)
        : Plotter_Output(descriptor, std::move(name)), m_send_timeout_ms(send_timeout_ms) {}
    ~Socket_Output() override = default;
    Socket_Output(const Socket_Output&) = delete;
    Socket_Output& operator=(const Socket_Output&) = delete;

    bool close() override {
        if (descriptor() >= 0 && failure().empty())
            await_printer();
        return release();
    }
    // What was sent still reaches the printer: the driver has ended the job in the stream where
    // it could.
    void abandon() override {
        if (descriptor() >= 0)
            ::shutdown(descriptor(), SHUT_WR);
        release();
    }

protected:
    // A printer that has gone away must not raise SIGPIPE: the failure is the short count.
    long send_some(const BYTE* bytes, std::size_t count) override {
        return ::send(descriptor(), bytes, count, MSG_NOSIGNAL);
    }

private:
    void await_printer();

    int m_send_timeout_ms;
};

// Ends the stream and waits for the printer's end of it. What the printer sends meanwhile (status
// bytes) is read and dropped. Each time it takes more of the stream the wait starts again, so a
// slow printer is waited for and a stuck one fails after the send timeout.
void Socket_Output::await_printer() {
    constexpr char Waiting[] = "waiting for the printer to take the job";
    if (::shutdown(descriptor(), SHUT_WR) != 0) {
        fail("ending the stream", errno);
        return;
    }
    const auto patience = std::chrono::milliseconds(m_send_timeout_ms);
    Clock::time_point deadline = Clock::now() + patience;
    int unsent = unacknowledged(descriptor());
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            fail(Waiting, ETIMEDOUT);
            return;
        }
        pollfd watch{descriptor(), POLLIN, 0};
        // Short slices, so that the printer taking more of the stream is seen.
        const int ready =
            ::poll(&watch, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
        if (ready < 0 && errno != EINTR) {
            fail(Waiting, errno);
            return;
        }
        if (ready > 0) {
            char dropped[512];
            const long got = ::recv(descriptor(), dropped, sizeof dropped, 0);
            if (got == 0)
                return;
            if (got < 0 && errno != EINTR && errno != EAGAIN) {
                fail(Waiting, errno);
                return;
            }
        }
        const int now_unsent = unacknowledged(descriptor());
        if (now_unsent >= 0 && now_unsent < unsent)
            deadline = Clock::now() + patience;
        unsent = now_unsent;
    }
}

} // namespace

std::unique_ptr<Plotter_Output> open_tcp_output(std::uint32_t address, std::uint16_t port,
                                                int connect_timeout_ms, int send_timeout_ms,
                                                std::string& failure) {
    const std::string name = endpoint_name(address, port);
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        failure = "cannot make a socket for " + name + ": " + std::system_category().message(errno);
        return nullptr;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = htonl(address);
    int error = connect_within(descriptor, peer, connect_timeout_ms);
    if (error == 0)
        error = make_blocking(descriptor, send_timeout_ms);
    if (error != 0) {
        ::close(descriptor);
        failure = "cannot connect to " + name + ": " + std::system_category().message(error);
        return nullptr;
    }
    return std::make_unique<Socket_Output>(descriptor, name, send_timeout_ms);
}
