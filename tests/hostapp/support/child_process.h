// A program the end-to-end tests run: started in a folder with extra environment settings, its
// standard output and error kept, waited for with a deadline so that a hang fails the test
// instead of stopping it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct Finished_Program {
    int exit_status = -1;
    // Set when the deadline passed; the program was then killed.
    bool timed_out = false;
    // The signal that ended the program, 0 when it exited.
    int signal = 0;
    std::string out;
    std::string err;
};

class Child_Process {
public:
    // `environment` holds NAME=VALUE settings added to the test's own environment, from which
    // the temporary folders, the host's language and the locale are cleared.
    Child_Process(const std::vector<std::string>& arguments, const std::string& folder,
                  const std::vector<std::string>& environment = {});
    ~Child_Process();
    Child_Process(const Child_Process&) = delete;
    Child_Process& operator=(const Child_Process&) = delete;

    void send_signal(int signal_number) const;
    Finished_Program wait(int timeout_seconds);

private:
    pid_t m_pid = -1;
    std::string m_out_path;
    std::string m_err_path;
};

Finished_Program run_program(const std::vector<std::string>& arguments, const std::string& folder,
                             const std::vector<std::string>& environment = {},
                             int timeout_seconds = 120);

// The exit, the signal and both outputs, for a failed expectation's message.
std::string describe(const Finished_Program& run);
