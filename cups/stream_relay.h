// Carries the printer stream from the plug-in to the filter's standard output. The plug-in writes
// to a port's file, which it opens by name for each copy; standard output is the scheduler's
// pipe, which a filter running as lp may not open again by name (/dev/stdout belongs to root).
// So the port goes to a pipe of the filter's own, opened through /proc/self/fd, and a thread
// copies it to standard output.
#pragma once

#include <atomic>
#include <string>
#include <thread>

class Stream_Relay {
public:
    // Throws std::system_error when the pipe cannot be made.
    explicit Stream_Relay(int out);
    ~Stream_Relay();
    Stream_Relay(const Stream_Relay&) = delete;
    Stream_Relay& operator=(const Stream_Relay&) = delete;

    // The port map's destination ("file:/proc/self/fd/N").
    std::string destination() const;
    // Once the plot is done: the rest is copied out. False when standard output refused some of
    // it (the backend went away); what came after was read and dropped, so that the plug-in never
    // waits on a full pipe.
    bool finish();

private:
    void copy();

    int m_out;
    int m_pipe[2] = {-1, -1};
    std::atomic<bool> m_delivered{true};
    std::thread m_copier;
};
