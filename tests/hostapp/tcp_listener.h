// A printer on the network for the end-to-end tests: listens on 127.0.0.1 at a free port and
// keeps what every connection delivered, one text per connection, once the peer closes it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Tcp_Listener {
public:
    Tcp_Listener();
    ~Tcp_Listener();
    Tcp_Listener(const Tcp_Listener&) = delete;
    Tcp_Listener& operator=(const Tcp_Listener&) = delete;

    std::uint16_t port() const { return m_port; }
    std::string destination() const { return "tcp:127.0.0.1:" + std::to_string(m_port); }
    // The connections closed so far, after waiting at most `timeout_ms` for `count` of them.
    std::vector<std::string> connections(std::size_t count, int timeout_ms = 10000);

private:
    void serve();

    int m_socket = -1;
    int m_wake[2] = {-1, -1};
    std::uint16_t m_port = 0;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_connections;
    std::thread m_thread;
};

// A port on 127.0.0.1 that refuses connections: it was bound and let go again.
std::uint16_t refusing_port();
