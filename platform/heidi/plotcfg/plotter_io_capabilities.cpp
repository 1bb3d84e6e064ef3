/*
 * Appends I/O option and value pairs in call order, keeping duplicates, after calling host_setter.
 */
#include <heidi/plotter_io_capabilities.h>

#include "host_operation.h"

void HT_Plotter_IO_Capabilities::set_io_option(LONG option, LONG value) {
    host_setter(__func__);
    m_options.emplace_back(option, value);
}
