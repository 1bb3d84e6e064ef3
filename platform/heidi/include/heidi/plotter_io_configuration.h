// Where a plot configuration sends its output: a port name.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/string.h>

class HT_Plotter_IO_Configuration : public HT_Cloneable<HT_Plotter_IO_Configuration> {
public:
    HT_Plotter_IO_Configuration() : HT_Cloneable("HT_Plotter_IO_Configuration") {}

    const HT_String& get_port_name() const { return m_port_name; }
    void set_port_name(const WCHAR* name) { m_port_name.copy(name); }

private:
    HT_String m_port_name;
};
