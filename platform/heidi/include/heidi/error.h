// Error reports: thrown by value, caught by the host, which presents them. A report names the
// module whose string table holds its message, the message id, where it was raised, a detail, the
// revision stamp of the raising source, and the locations it passed through on its way out.
#pragma once

#include <heidi/string.h>

#include <exception>
#include <memory>
#include <vector>
#include <windows.h>

class HT_Exception : public std::exception {
public:
    static constexpr int Max_Trace = 32;

    HT_Exception(HMODULE module, int message_id, const WCHAR* location, const WCHAR* detail,
                 const WCHAR* stamp);
    HT_Exception(const HT_Exception& other);
    HT_Exception& operator=(const HT_Exception& other);
    ~HT_Exception() override;

    const char* what() const noexcept override;
    // 2 for ordinary reports, 4 for severe ones.
    virtual int severity() const;

    // Appends a location; ignored once the trace is full.
    void add_trace(const WCHAR* location);

    HMODULE module() const { return m_module; }
    int message_id() const { return m_message_id; }
    const WCHAR* location() const { return m_location; }
    // Empty text when the report carries none.
    const WCHAR* detail() const;
    bool has_detail() const { return m_detail != nullptr; }
    const WCHAR* stamp() const { return m_stamp; }
    int trace_count() const { return m_trace_count; }
    const WCHAR* trace(int index) const { return m_trace[index]; }
    // The message text loaded from the report's module (empty when it cannot be loaded).
    std::u16string message_text() const;

private:
    HMODULE m_module;
    int m_message_id;
    int m_trace_count = 0;
    const WCHAR* m_location;
    std::unique_ptr<WCHAR[]> m_detail;
    const WCHAR* m_stamp;
    const WCHAR* m_trace[Max_Trace] = {};
};

class HT_Error : public HT_Exception {
public:
    using HT_Exception::HT_Exception;
};

class HT_Severe_Error : public HT_Error {
public:
    using HT_Error::HT_Error;
    int severity() const override;
};

// The host object that the plug-in's reports are meant for, and that the host's own objects
// tell why they failed. A report is thrown when it ends the call that raises it; one that the
// raiser has dealt with (its call goes on and ends the work it failed cleanly) is handed here.
// The standard handler keeps what it is told, for the host application to show.
class HT_Error_Handler {
public:
    virtual ~HT_Error_Handler();

    // Keeps a copy of the report's own class.
    virtual void report(const HT_Exception& report);
    // Why the output of a plot could not be opened, written or delivered, in the system's words.
    virtual void report_output_failure(const HT_String& reason);

    const std::vector<std::unique_ptr<HT_Exception>>& get_reports() const { return m_reports; }
    const std::vector<HT_String>& get_output_failures() const { return m_output_failures; }

private:
    std::vector<std::unique_ptr<HT_Exception>> m_reports;
    std::vector<HT_String> m_output_failures;
};
