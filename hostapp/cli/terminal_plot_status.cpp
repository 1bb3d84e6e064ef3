#include "cli/terminal_plot_status.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {

std::atomic<HT_Std_Plot_Status*> Interrupted_Plot{nullptr};

void on_interrupt(int) {
    constexpr char Notice[] = "\nhdiplot: cancelling the plot (Ctrl-C again ends hdiplot)\n";
    if (HT_Std_Plot_Status* status = Interrupted_Plot.load())
        status->cancel();
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, Notice, sizeof Notice - 1);
}

} // namespace

bool Terminal_Plot_Status::output_failed() const {
    const std::vector<int> reports = get_reports();
    return std::find(reports.begin(), reports.end(), Report_Output_Failed) != reports.end();
}

Interrupt_Cancels_Plot::Interrupt_Cancels_Plot(HT_Std_Plot_Status& status) {
    Interrupted_Plot.store(&status);
    // The handler falls back to the default at once, so that a second Ctrl-C ends hdiplot.
    struct sigaction action = {};
    action.sa_handler = on_interrupt;
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

Interrupt_Cancels_Plot::~Interrupt_Cancels_Plot() {
    std::signal(SIGINT, SIG_DFL);
    Interrupted_Plot.store(nullptr);
}
