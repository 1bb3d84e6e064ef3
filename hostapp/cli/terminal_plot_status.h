// The plot status of a plot run from the terminal: Ctrl-C cancels the plot through it (a second
// Ctrl-C ends hdiplot at once), and it tells whether the device reported an output failure. It
// answers the cancel queries as the standard status does, without a call of its own: every dot
// asks.
#pragma once

#include <heidi/plot_status.h>

class Terminal_Plot_Status : public HT_Std_Plot_Status {
public:
    bool output_failed() const;
};

// While it lives, SIGINT cancels the plot of `status`.
class Interrupt_Cancels_Plot {
public:
    explicit Interrupt_Cancels_Plot(HT_Std_Plot_Status& status);
    ~Interrupt_Cancels_Plot();
    Interrupt_Cancels_Plot(const Interrupt_Cancels_Plot&) = delete;
    Interrupt_Cancels_Plot& operator=(const Interrupt_Cancels_Plot&) = delete;
};
