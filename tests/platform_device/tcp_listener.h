// A TCP listener on 127.0.0.1 for tests. It takes one connection on a port of its own and reads
// what arrives until the peer closes, a read limit is reached (then it drops the connection) or
// no byte has come for a while; then it stops by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

class Tcp_Listener {
public:
    explicit Tcp_Listener(std::size_t read_limit = std::numeric_limits<std::size_t>::max());
    ~Tcp_Listener();
    Tcp_Listener(const Tcp_Listener&) = delete;
    Tcp_Listener& operator=(const Tcp_Listener&) = delete;

    // The port map's name for this listener.
    std::string destination() const;
    // Waits until the reader has stopped; everything it read.
    const std::vector<unsigned char>& received();

private:
    void serve();
    void read_from(int connection);

    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    std::uint16_t m_port = 0;
    std::size_t m_read_limit;
    std::vector<unsigned char> m_received;
    std::thread m_reader;
};

// A port on 127.0.0.1 that is bound but not listening: connecting to it is refused.
class Refusing_Port {
public:
    Refusing_Port();
    ~Refusing_Port();
    Refusing_Port(const Refusing_Port&) = delete;
    Refusing_Port& operator=(const Refusing_Port&) = delete;

    std::string destination() const;

private:
    // Before the socket: binding it sets the port.
    std::uint16_t m_port = 0;
    int m_socket = -1;
};

// A listener on 127.0.0.1 that never accepts and whose queue is already full, so a further
// connection attempt gets no answer at all.
class Silent_Port {
public:
    Silent_Port();
    ~Silent_Port();
    Silent_Port(const Silent_Port&) = delete;
    Silent_Port& operator=(const Silent_Port&) = delete;

    std::string destination() const;

private:
    // Before the listener: binding it sets the port.
    std::uint16_t m_port = 0;
    int m_listener = -1;
    int m_filler = -1;
};

// A printer that takes the connection and never reads: what is sent stays in the socket buffers.
class Deaf_Printer {
public:
    Deaf_Printer();
    ~Deaf_Printer();
    Deaf_Printer(const Deaf_Printer&) = delete;
    Deaf_Printer& operator=(const Deaf_Printer&) = delete;

    std::string destination() const;

private:
    // Before the listener: binding it sets the port.
    std::uint16_t m_port = 0;
    int m_listener = -1;
};
