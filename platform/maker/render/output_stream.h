// The printer stream of a job, handed to the driver's output callback as it is produced.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

typedef std::int32_t(__attribute__((cdecl)) * Output_Callback)(std::uint32_t context,
                                                               const void* bytes,
                                                               std::uint32_t count);

class Output_Stream {
public:
    Output_Stream(Output_Callback callback, std::uint32_t context)
        : m_callback(callback), m_context(context) {}

    Output_Stream& operator<<(std::string_view text);
    Output_Stream& operator<<(std::int64_t number);
    // Hands everything written so far to the callback; fails with Result_Spooler when the
    // callback does not accept it.
    void flush();

private:
    Output_Callback m_callback;
    std::uint32_t m_context;
    std::string m_pending;
};
