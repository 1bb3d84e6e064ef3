// The plot status of a plot run from the terminal: Ctrl-C cancels the plot through it (a second
// Ctrl-C ends hdiplot at once), and it remembers whether the device was ever told that the plot
// is cancelled and whether the device reported an output failure.
#pragma once

#include <heidi/plot_status.h>

#include <atomic>

class Terminal_Plot_Status : public HT_Std_Plot_Status {
public:
    int query(int what) override;

    bool was_cancelled() const { return m_answered_cancelled.load(); }
    bool output_failed() const;

private:
    std::atomic<bool> m_answered_cancelled{false};
};

// While it lives, SIGINT cancels the plot of `status`.
class Interrupt_Cancels_Plot {
public:
    explicit Interrupt_Cancels_Plot(HT_Std_Plot_Status& status);
    ~Interrupt_Cancels_Plot();
    Interrupt_Cancels_Plot(const Interrupt_Cancels_Plot&) = delete;
    Interrupt_Cancels_Plot& operator=(const Interrupt_Cancels_Plot&) = delete;
};
