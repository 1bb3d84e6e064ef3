#include "output_stream.h"

#include "module_result.h"

namespace {

// What a call writes goes to the callback whenever this much has gathered, and the rest when the
// call ends.
constexpr std::size_t Flush_Size = 64 * 1024;

} // namespace

Output_Stream& Output_Stream::operator<<(std::string_view text) {
    m_pending += text;
    if (m_pending.size() >= Flush_Size)
        flush();
    return *this;
}

Output_Stream& Output_Stream::operator<<(std::int64_t number) {
    return *this << std::string_view(std::to_string(number));
}

void Output_Stream::flush() {
    if (m_pending.empty())
        return;
    const std::string bytes = std::move(m_pending);
    m_pending.clear();
    const int answer =
        m_callback(m_context, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if (answer != 1)
        fail(Result_Spooler, "the output callback answered " + std::to_string(answer) + " to " +
                                 std::to_string(bytes.size()) + " bytes, expected 1");
}
