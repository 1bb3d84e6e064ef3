// How a plotter can be reached. The host keeps the options a driver selects, in the order it
// selects them.
#pragma once

#include <heidi/cloneable.h>
#include <windows.h>

#include <utility>
#include <vector>

class HT_Plotter_IO_Capabilities : public HT_Cloneable<HT_Plotter_IO_Capabilities> {
public:
    using Option = std::pair<LONG, LONG>;

    HT_Plotter_IO_Capabilities() : HT_Cloneable("HT_Plotter_IO_Capabilities") {}

    void set_io_option(LONG option, LONG value);
    const std::vector<Option>& get_io_options() const { return m_options; }

private:
    std::vector<Option> m_options;
};
