#include "plotter_output.h"

#include <heidi/plot_status.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// How often a job waiting for the port looks again, and asks whether it was cancelled.
constexpr std::chrono::milliseconds Wait_Step{50};

std::string describe(int error) {
    return std::system_category().message(error);
}

// Takes the port for the job: the lock goes with the descriptor, so a job that ends in any way,
// a kill included, lets the next one have the port.
bool take_port(int descriptor, const std::string& path, int wait_ms, HT_Plot_Status* status,
               std::string& failure) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
    bool waited = false;
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            break;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            failure = "cannot take the file " + path + ": " + describe(errno);
            return false;
        }
        if (!waited && status)
            status->report(HT_Plot_Status::Report_Waiting_For_Output);
        waited = true;
        if (status && status->query(HT_Plot_Status::Query_Cancelled)) {
            failure = "the plot was cancelled while the file " + path + " was taken by another job";
            return false;
        }
        if (Clock::now() >= deadline) {
            failure = "the file " + path + " is still taken by another job after " +
                      std::to_string(wait_ms) + " ms";
            return false;
        }
        std::this_thread::sleep_for(Wait_Step);
    }
    if (waited && status)
        status->report(HT_Plot_Status::Report_Output_Free);
    return true;
}

} // namespace

std::unique_ptr<Plotter_Output> open_port_file_output(const std::string& path, int wait_ms,
                                                      HT_Plot_Status* status,
                                                      std::string& failure) {
    // Not cut at the open: the job before may still be writing it.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        failure = "cannot open the file " + path + ": " + describe(errno);
        return nullptr;
    }
    auto output = std::make_unique<Plotter_Output>(descriptor, path);
    struct stat opened {};
    // A device or a FIFO is written in place as it stands, by whoever opens it.
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode))
        return output;
    if (!take_port(descriptor, path, wait_ms, status, failure))
        return nullptr;
    // The file is what the printer received: each job follows the ones before it, as a printer
    // prints one job after the other, and none is lost to the next.
    if (::lseek(descriptor, 0, SEEK_END) < 0) {
        failure = "cannot open the file " + path + ": " + describe(errno);
        return nullptr;
    }
    return output;
}
