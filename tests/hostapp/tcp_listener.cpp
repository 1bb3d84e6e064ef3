#include "tcp_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int bound_socket(std::uint16_t& port) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address leaves the port at 0, so the system picks a free one and getsockname reads it
    // back.
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot bind a socket on 127.0.0.1");
    port = ntohs(address.sin_port);
    return s;
}

std::string drain(int connection) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        // 0 means the sender has closed, a negative value a failure; either way what arrived so
        // far is the result.
        if (got <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

Tcp_Listener::Tcp_Listener() {
    m_socket = bound_socket(m_port);
    if (listen(m_socket, 8) != 0 || pipe(m_wake) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_thread = std::thread([this] { serve(); });
}

Tcp_Listener::~Tcp_Listener() {
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = write(m_wake[1], &stop, 1);
    // Joined before the descriptors are closed, as the thread still uses them; a connection being
    // read is first read to its end.
    m_thread.join();
    close(m_socket);
    close(m_wake[0]);
    close(m_wake[1]);
}

// One connection at a time, as a printer takes one job at a time.
void Tcp_Listener::serve() {
    for (;;) {
        pollfd waiting[2] = {{m_socket, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(waiting, 2, -1) < 0 || (waiting[1].revents & POLLIN))
            return;
        const int connection = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        std::string bytes = drain(connection);
        close(connection);
        // Locked only after reading, so a slow sender does not hold up connections.
        std::lock_guard guard(m_lock);
        m_connections.push_back(std::move(bytes));
        m_changed.notify_all();
    }
}

std::vector<std::string> Tcp_Listener::connections(std::size_t count, int timeout_ms) {
    std::unique_lock guard(m_lock);
    m_changed.wait_for(guard, std::chrono::milliseconds(timeout_ms),
                       [&] { return m_connections.size() >= count; });
    // After a timeout this may hold fewer than count, so callers have to check the size.
    return m_connections;
}

std::uint16_t refusing_port() {
    std::uint16_t port = 0;
    // Once closed, the port has no listener and refuses connections until something else binds it.
    close(bound_socket(port));
    return port;
}
