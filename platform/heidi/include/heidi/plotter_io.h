// The plotter I/O: where the printer data of a plot goes. It is bound to a plotter definition
// and opened for each document; the destination follows from the definition. A shoebox plot file
// name with a file part sends the output to that file; otherwise the configuration's port does,
// through the port map (heidi/port_map.h) to a file or a TCP socket.
//
// Use: bind, open (the destination is reached here), is_ready, start, write any number of
// times, then close when the job is whole, or abandon when it is not. A plot file that is a
// regular file (not a port's file, which stands for a device) is replaced only by a job that was
// closed whole: until then the job goes to a new
// file beside it, and an abandoned job leaves the previous plot as it was. A failed step leaves a
// text saying why (get_last_error), which the error handler is also told.
#pragma once

#include <heidi/census.h>
#include <heidi/document_info.h>
#include <heidi/error.h>
#include <heidi/plotter_configuration.h>
#include <heidi/shoebox.h>
#include <heidi/smart_pointer.h>
#include <heidi/string.h>
#include <windows.h>

#include <memory>

class HT_Plotter_Definition;
class Plotter_Output;

class HT_Plotter_IO {
public:
    virtual ~HT_Plotter_IO();

    // Keeps what the destination is read from (the definition's configuration and shoebox),
    // so the definition may be deleted afterwards. Null unbinds.
    virtual void bind(const HT_Plotter_Definition* definition) = 0;
    // Abandons what is open, then reaches the destination for the document. False when it
    // cannot.
    virtual bool open(const HT_Document_Info& document) = 0;
    // Open and not failed since.
    virtual bool is_ready() const = 0;
    // Begins the job on the open output; mode 0 is the only mode. False when not ready.
    virtual bool start(int mode) = 0;
    // Sends the bytes; answers how many really went out, all of them unless the destination
    // failed (a full disk, a closed connection) or the job was not started.
    virtual DWORD write(const void* bytes, DWORD count) = 0;
    // Ends the job and lets the destination go; false when the job could not be delivered whole
    // (a connection waits, within the port map's send timeout, until the printer has taken it).
    // Closing what is not open does nothing.
    virtual bool close() = 0;
    // Lets the destination go without waiting for the job to be taken: a plot file keeps what it
    // held before, a port (a device) keeps what it was sent. Abandoning what is not open does
    // nothing; deleting the plotter I/O abandons what is open.
    virtual void abandon() = 0;
    // Why the last failed step failed; empty when nothing failed.
    virtual const HT_String& get_last_error() const = 0;
};

// The host's plotter I/O. The operations "open", "start" and "write" fail when the host is told
// to fail them (Host_Faults): open and start answer false, write answers 0.
class HT_Std_Plotter_IO : public HT_Plotter_IO {
public:
    explicit HT_Std_Plotter_IO(HT_Smart_Pointer<HT_Error_Handler> handler);
    ~HT_Std_Plotter_IO() override;
    HT_Std_Plotter_IO(const HT_Std_Plotter_IO&) = delete;
    HT_Std_Plotter_IO& operator=(const HT_Std_Plotter_IO&) = delete;

    void bind(const HT_Plotter_Definition* definition) override;
    bool open(const HT_Document_Info& document) override;
    bool is_ready() const override;
    bool start(int mode) override;
    DWORD write(const void* bytes, DWORD count) override;
    bool close() override;
    void abandon() override;
    const HT_String& get_last_error() const override { return m_last_error; }

private:
    bool fail(const HT_String& reason);

    HT_Smart_Pointer<HT_Error_Handler> m_error_handler;
    HT_Smart_Pointer<HT_Plotter_Configuration> m_configuration;
    HT_Smart_Pointer<HT_Shoebox> m_shoebox;
    std::unique_ptr<Plotter_Output> m_output;
    bool m_started = false;
    // A write of the job came out short where the output itself could not tell.
    bool m_write_failed = false;
    HT_String m_last_error;
    HT_Census m_census{"HT_Std_Plotter_IO"};
};
