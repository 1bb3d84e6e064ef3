/*
 * Carries an error report as a copyable exception and collects reports in a handler. An
 * HT_Exception owns a private copy of its detail text, but its trace entries are bare pointers, so
 * those strings must outlive the report and its copies. The handler stores copies, which lets a
 * report outlast the thrown object.
 */
#include <heidi/error.h>

#include <string>

namespace {

std::unique_ptr<WCHAR[]> copy_text(const WCHAR* text) {
    if (!text)
        return nullptr;
    std::size_t n = std::char_traits<WCHAR>::length(text);
    // The extra element holds the terminating zero, which the copy below brings along with the
    // text.
    auto copy = std::make_unique<WCHAR[]>(n + 1);
    std::char_traits<WCHAR>::copy(copy.get(), text, n + 1);
    return copy;
}

} // namespace

HT_Exception::HT_Exception(HMODULE module, int message_id, const WCHAR* location,
                           const WCHAR* detail, const WCHAR* stamp)
    : m_module(module), m_message_id(message_id), m_location(location), m_detail(copy_text(detail)),
      m_stamp(stamp) {}

HT_Exception::HT_Exception(const HT_Exception& other)
    : std::exception(other), m_module(other.m_module), m_message_id(other.m_message_id),
      m_trace_count(other.m_trace_count), m_location(other.m_location),
      m_detail(copy_text(other.m_detail.get())), m_stamp(other.m_stamp) {
    for (int i = 0; i < m_trace_count; ++i)
        m_trace[i] = other.m_trace[i];
}

HT_Exception& HT_Exception::operator=(const HT_Exception& other) {
    if (this != &other) {
        // Copying the detail text allocates and may throw, so it happens in a temporary before any
        // member of this object changes.
        HT_Exception copy(other);
        m_module = copy.m_module;
        m_message_id = copy.m_message_id;
        m_trace_count = copy.m_trace_count;
        m_location = copy.m_location;
        m_detail = std::move(copy.m_detail);
        m_stamp = copy.m_stamp;
        // Slots past the new count are cleared, so pointers from a longer old trace do not linger.
        for (int i = 0; i < Max_Trace; ++i)
            m_trace[i] = i < m_trace_count ? copy.m_trace[i] : nullptr;
    }
    return *this;
}

HT_Exception::~HT_Exception() = default;

const char* HT_Exception::what() const noexcept {
    return "Heidi error report";
}

int HT_Exception::severity() const {
    return 2;
}

// Once the trace is full, further locations are dropped and the earliest ones stay.
void HT_Exception::add_trace(const WCHAR* location) {
    if (m_trace_count < Max_Trace)
        m_trace[m_trace_count++] = location;
}

const WCHAR* HT_Exception::detail() const {
    return m_detail ? m_detail.get() : u"";
}

// Without a module, or when no string is loaded, n is not positive and the result is empty.
std::u16string HT_Exception::message_text() const {
    WCHAR buffer[4096];
    int n = m_module ? LoadStringW(m_module, static_cast<UINT>(m_message_id), buffer, 4096) : 0;
    return std::u16string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

int HT_Severe_Error::severity() const {
    return 4;
}

HT_Error_Handler::~HT_Error_Handler() = default;

void HT_Error_Handler::report(const HT_Exception& report) {
    // The copy is made as the matching type: storing a severe error as a plain HT_Exception would
    // slice it and turn severity 4 into 2.
    if (const auto* severe = dynamic_cast<const HT_Severe_Error*>(&report))
        m_reports.push_back(std::make_unique<HT_Severe_Error>(*severe));
    else if (const auto* error = dynamic_cast<const HT_Error*>(&report))
        m_reports.push_back(std::make_unique<HT_Error>(*error));
    else
        m_reports.push_back(std::make_unique<HT_Exception>(report));
}

void HT_Error_Handler::report_output_failure(const HT_String& reason) {
    m_output_failures.push_back(reason);
}
