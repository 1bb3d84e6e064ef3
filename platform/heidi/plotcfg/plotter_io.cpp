#include <heidi/plotter_io.h>

#include <heidi/host_faults.h>
#include <heidi/plotter_definition.h>
#include <heidi/port_map.h>
#include <win/text_conversion.h>

#include "plotter_output.h"
#include "port_destination.h"

namespace {

HT_String wide(const std::string& text) {
    return HT_String(win_text::utf8_to_utf16(text));
}

std::string narrow(const HT_String& text) {
    return win_text::utf16_to_utf8(text.text());
}

// The same test the driver applies to decide that a plot goes to a file: the name has a file
// part once the folder is split off.
bool names_a_file(const HT_String& plot_file_name) {
    if (plot_file_name.is_empty())
        return false;
    WCHAR file[_MAX_FNAME] = {};
    _wsplitpath(plot_file_name, nullptr, nullptr, file, nullptr);
    return file[0] != 0;
}

std::unique_ptr<Plotter_Output> open_plot_file(const HT_String& name, std::string& failure) {
    const std::string path = Platform_Posix_Path(name);
    if (path.empty()) {
        failure = "the plot file name " + narrow(name) + " names no path";
        return nullptr;
    }
    return open_plot_file_output(path, failure);
}

std::unique_ptr<Plotter_Output> open_port(const HT_String& port, HT_Plot_Status* status,
                                          std::string& failure) {
    if (port.is_empty()) {
        failure = "the configuration names neither a plot file nor a port";
        return nullptr;
    }
    const auto destination = parse_port_destination(HT_Port_Map::find(port));
    if (!destination) {
        failure = "the port " + narrow(port) + " is not mapped to a destination";
        return nullptr;
    }
    if (destination->kind == Port_Destination::Kind::File)
        return open_port_file_output(destination->path, HT_Port_Map::get_send_timeout(), status,
                                     failure);
    return open_tcp_output(destination->address, destination->port,
                           HT_Port_Map::get_connect_timeout(), HT_Port_Map::get_send_timeout(),
                           failure);
}

} // namespace

HT_Plotter_IO::~HT_Plotter_IO() = default;

HT_Std_Plotter_IO::HT_Std_Plotter_IO(HT_Smart_Pointer<HT_Error_Handler> handler)
    : m_error_handler(std::move(handler)) {}

// Abandons rather than closes, so a job that was never closed does not replace an existing plot
// file.
HT_Std_Plotter_IO::~HT_Std_Plotter_IO() {
    abandon();
}

// The handler hears of each failure once, however often the plug-in runs into it.
bool HT_Std_Plotter_IO::fail(const HT_String& reason) {
    if (m_error_handler && !(reason == m_last_error))
        m_error_handler->report_output_failure(reason);
    m_last_error = reason;
    return false;
}

// A null definition clears both pointers, after which open fails as unbound. An output that is
// already open is left as it is.
void HT_Std_Plotter_IO::bind(const HT_Plotter_Definition* definition) {
    m_configuration = definition ? definition->get_plotter_configuration()
                                 : HT_Smart_Pointer<HT_Plotter_Configuration>();
    m_shoebox = definition ? definition->get_shoebox() : HT_Smart_Pointer<HT_Shoebox>();
}

// The document would name the job in a spooler; a file or a socket has no job name.
bool HT_Std_Plotter_IO::open(const HT_Document_Info&) {
    abandon();
    m_last_error = HT_String();
    if (Host_Faults::should_fail(__func__))
        return fail(u"the host was told to fail open");
    if (!m_configuration && !m_shoebox)
        return fail(u"the plotter I/O is not bound to a plotter definition");
    std::string failure;
    if (m_shoebox && names_a_file(m_shoebox->get_plot_file_name())) {
        m_output = open_plot_file(m_shoebox->get_plot_file_name(), failure);
    } else {
        auto io = m_configuration ? m_configuration->get_io_configuration()
                                  : HT_Smart_Pointer<HT_Plotter_IO_Configuration>();
        m_output = open_port(io ? io->get_port_name() : HT_String(),
                             m_shoebox ? m_shoebox->get_plot_status() : nullptr, failure);
    }
    return m_output ? true : fail(wide(failure));
}

bool HT_Std_Plotter_IO::is_ready() const {
    return m_output && m_output->failure().empty() && !m_write_failed;
}

bool HT_Std_Plotter_IO::start(int mode) {
    if (Host_Faults::should_fail(__func__))
        return fail(u"the host was told to fail start");
    if (!is_ready())
        return fail(u"the plotter I/O is not open");
    if (mode != 0)
        return fail(u"the plotter I/O knows no start mode but 0");
    m_started = true;
    return true;
}

DWORD HT_Std_Plotter_IO::write(const void* bytes, DWORD count) {
    if (Host_Faults::should_fail(__func__)) {
        // The refused bytes leave a gap only in a started stream, so only then is the job marked
        // as spoiled. close later sees the mark and abandons the job.
        m_write_failed = m_started;
        fail(u"the host was told to fail write");
        return 0;
    }
    if (!m_started || !m_output) {
        fail(u"the plotter I/O is not started");
        return 0;
    }
    // Tested before the pointer, so a null buffer with a count of 0 is no failure.
    if (count == 0)
        return 0;
    if (!bytes) {
        fail(u"no bytes to write");
        return 0;
    }
    const DWORD written = m_output->write(static_cast<const BYTE*>(bytes), count);
    // A short count means the output has recorded its failure. That record makes is_ready false
    // and later makes the output's own close report false, so m_write_failed is not needed here.
    if (written < count)
        fail(wide(m_output->name() + ": " + m_output->failure()));
    return written;
}

// Closing with nothing open succeeds, so a second close does no harm. The started mark is cleared
// first, which means a new open and start must come before the next write.
bool HT_Std_Plotter_IO::close() {
    m_started = false;
    if (!m_output)
        return true;
    // A stream with a hole is no job: it replaces nothing.
    if (m_write_failed) {
        abandon();
        return false;
    }
    const bool delivered = m_output->close();
    if (!delivered)
        fail(wide(m_output->name() + ": " + m_output->failure()));
    // Released only after the message is built, since the name and the failure text belong to the
    // output.
    m_output.reset();
    return delivered;
}

void HT_Std_Plotter_IO::abandon() {
    m_started = false;
    m_write_failed = false;
    if (m_output)
        m_output->abandon();
    m_output.reset();
}
