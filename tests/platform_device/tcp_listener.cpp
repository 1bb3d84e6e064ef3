#include "tcp_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Long enough for a loaded machine, short enough that a test that goes wrong ends anyway.
constexpr int Idle_Limit_Ms = 10000;

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A socket bound to a free port on 127.0.0.1; the port is returned through `port`.
int bound_socket(std::uint16_t& port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot bind a socket on 127.0.0.1");
    port = ntohs(address.sin_port);
    return s;
}

std::string loopback_destination(std::uint16_t port) {
    return "tcp:127.0.0.1:" + std::to_string(port);
}

// True when `s` became readable before the stop pipe did and before the idle limit.
bool wait_readable(int s, int stop) {
    pollfd watch[2] = {{s, POLLIN, 0}, {stop, POLLIN, 0}};
    return ::poll(watch, 2, Idle_Limit_Ms) > 0 && (watch[0].revents & (POLLIN | POLLHUP)) &&
           !(watch[1].revents & POLLIN);
}

} // namespace

Tcp_Listener::Tcp_Listener(std::size_t read_limit) : m_read_limit(read_limit) {
    m_listener = bound_socket(m_port);
    if (::listen(m_listener, 1) != 0 || ::pipe(m_stop) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_reader = std::thread([this] { serve(); });
}

Tcp_Listener::~Tcp_Listener() {
    const char stop = 1;
    const ssize_t sent = ::write(m_stop[1], &stop, 1);
    // Without the stop the reader still ends by itself, at its idle limit.
    static_cast<void>(sent);
    if (m_reader.joinable())
        m_reader.join();
    ::close(m_listener);
    ::close(m_stop[0]);
    ::close(m_stop[1]);
}

std::string Tcp_Listener::destination() const {
    return loopback_destination(m_port);
}

const std::vector<unsigned char>& Tcp_Listener::received() {
    if (m_reader.joinable())
        m_reader.join();
    return m_received;
}

void Tcp_Listener::serve() {
    if (!wait_readable(m_listener, m_stop[0]))
        return;
    const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    read_from(connection);
    // Unread data makes the close a reset, which is what a printer that gives up does.
    ::close(connection);
}

void Tcp_Listener::read_from(int connection) {
    unsigned char buffer[65536];
    while (m_received.size() < m_read_limit && wait_readable(connection, m_stop[0])) {
        const std::size_t room = m_read_limit - m_received.size();
        const ssize_t got =
            ::recv(connection, buffer, room < sizeof buffer ? room : sizeof buffer, 0);
        if (got <= 0)
            return;
        m_received.insert(m_received.end(), buffer, buffer + got);
    }
}

Refusing_Port::Refusing_Port() : m_socket(bound_socket(m_port)) {}

Refusing_Port::~Refusing_Port() {
    ::close(m_socket);
}

std::string Refusing_Port::destination() const {
    return loopback_destination(m_port);
}

Silent_Port::Silent_Port() : m_listener(bound_socket(m_port)) {
    // A backlog of 0 holds one connection; the filler takes it and is never accepted.
    m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(m_port);
    if (::listen(m_listener, 0) != 0 || m_filler < 0 ||
        ::connect(m_filler, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot fill the queue of a listener on 127.0.0.1");
}

Silent_Port::~Silent_Port() {
    ::close(m_filler);
    ::close(m_listener);
}

std::string Silent_Port::destination() const {
    return loopback_destination(m_port);
}

// The system completes the connection in the listener's queue; nobody accepts or reads it.
Deaf_Printer::Deaf_Printer() : m_listener(bound_socket(m_port)) {
    if (::listen(m_listener, 1) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
}

Deaf_Printer::~Deaf_Printer() {
    ::close(m_listener);
}

std::string Deaf_Printer::destination() const {
    return loopback_destination(m_port);
}
