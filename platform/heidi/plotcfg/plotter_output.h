// What an open plotter I/O writes to: a file or a connected socket, one descriptor either way.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class Plotter_Output {
public:
    Plotter_Output(int descriptor, bool is_socket, std::string name);
    ~Plotter_Output();
    Plotter_Output(const Plotter_Output&) = delete;
    Plotter_Output& operator=(const Plotter_Output&) = delete;

    // The bytes the destination accepted; fewer than `count` once it failed, and then
    // failure() says why.
    DWORD write(const BYTE* bytes, DWORD count);
    // Lets the descriptor go; false when the destination reported a failure on the way.
    bool close();

    const std::string& name() const { return m_name; }
    const std::string& failure() const { return m_failure; }

private:
    long send_some(const BYTE* bytes, std::size_t count);
    void fail(const char* what, int error);

    int m_descriptor;
    bool m_is_socket;
    std::string m_name;
    std::string m_failure;
};

// Replaces the file at the POSIX path. Null, with `failure` saying why, when it cannot.
std::unique_ptr<Plotter_Output> open_file_output(const std::string& path, std::string& failure);
// Connects to the IPv4 address and port (both in host order) within the connect timeout; each
// later send may block for at most the send timeout. Null, with `failure` saying why, when the
// connection does not come up.
std::unique_ptr<Plotter_Output> open_tcp_output(std::uint32_t address, std::uint16_t port,
                                                int connect_timeout_ms, int send_timeout_ms,
                                                std::string& failure);
