// A bidirectional library whose answers a test scripts and whose calls it reads back, to show
// what the driver asks of a library and how it takes broken answers. The test holds its own
// reference to the module, so the script outlives the driver's unloading.
#pragma once

#include <cstdint>

struct Bidi_Script {
    // Answers. A "count" result of Echo means the count the call was given or filled.
    static constexpr std::int32_t Echo = -1000;
    std::int32_t initialize_result = 0;
    std::uint32_t channels[8] = {4};
    std::uint32_t channel_count = 1;
    std::int32_t listed_result = Echo;
    std::int32_t open_result = 7;
    std::int32_t send_result = Echo;
    // What a receive without a buffer reports: its result and size.
    std::int32_t size_result = -4;
    std::uint32_t reported_size = 0;
    std::int32_t receive_result = Echo;
    unsigned char reply[512] = {};
    std::uint32_t reply_size = 0;

    // Calls.
    int initialize_calls = 0;
    int release_calls = 0;
    int close_calls = 0;
    std::uint32_t opened_type = 0;
    unsigned char sent[512] = {};
    std::int32_t sent_count = 0;
    int receive_calls = 0;
    std::uint32_t last_receive_size = 0;
    std::uint32_t last_timeout = 0;
};

using Script_Entry = Bidi_Script* (*)();
