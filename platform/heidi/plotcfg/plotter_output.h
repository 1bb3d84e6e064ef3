// What an open plotter I/O writes to: a file or a device written in place, a plot file replaced
// whole, or a connected socket; one descriptor each.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class Plotter_Output {
public:
    Plotter_Output(int descriptor, std::string name);
    virtual ~Plotter_Output();
    Plotter_Output(const Plotter_Output&) = delete;
    Plotter_Output& operator=(const Plotter_Output&) = delete;

    // The bytes the destination accepted; fewer than `count` once it failed, and then
    // failure() says why.
    DWORD write(const BYTE* bytes, DWORD count);
    // Ends the job and lets the descriptor go; false when the destination failed on the way or
    // the job could not be delivered whole.
    virtual bool close();
    // Lets the descriptor go without ending the job: whatever the job would have replaced stays
    // as it was. A destination written in place keeps what it was sent.
    virtual void abandon();

    const std::string& name() const { return m_name; }
    const std::string& failure() const { return m_failure; }

protected:
    virtual long send_some(const BYTE* bytes, std::size_t count);
    void fail(const char* what, int error);
    int descriptor() const { return m_descriptor; }
    // Closes the descriptor once; false, with the failure set, when the system reports one.
    bool release();

private:
    int m_descriptor;
    std::string m_name;
    std::string m_failure;
};

class HT_Plot_Status;

// The file at the POSIX path, written in place. Null, with `failure` saying why, when it cannot
// be opened.
std::unique_ptr<Plotter_Output> open_file_output(const std::string& path, std::string& failure);
// The file a port is mapped to, which stands for a device: it gets what was sent. A port is one
// printer: a regular file is held by one job from open to close, and the next job waits for it
// (telling `status` that it waits, and when it may go on) for at most `wait_ms`, or until the
// plot is cancelled; then it starts the file anew. Null, with `failure` saying why, when it
// cannot be opened or taken.
std::unique_ptr<Plotter_Output> open_port_file_output(const std::string& path, int wait_ms,
                                                      HT_Plot_Status* status, std::string& failure);
// A plot file: a regular file at the POSIX path, or a new one, is written through a new file in
// the same folder, which takes its place only when the job is closed whole; a symbolic link is
// followed to the file it leads to, which is replaced so and the link kept; anything else there
// (a device, a FIFO) is written in place. Hidden files of earlier jobs for the same name whose
// processes no longer run are removed.
std::unique_ptr<Plotter_Output> open_plot_file_output(const std::string& path,
                                                      std::string& failure);
// Connects to the IPv4 address and port (both in host order) within the connect timeout; each
// later send may block for at most the send timeout. Closing ends the stream and waits until the
// printer closes its side, which tells that it has taken the whole job; the wait fails once the
// printer has taken nothing for the send timeout. Null, with `failure` saying why, when the
// connection does not come up.
std::unique_ptr<Plotter_Output> open_tcp_output(std::uint32_t address, std::uint16_t port,
                                                int connect_timeout_ms, int send_timeout_ms,
                                                std::string& failure);
