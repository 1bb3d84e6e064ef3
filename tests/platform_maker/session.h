// Drives the render module through one job as the driver does, keeping what the module writes
// through the output callback.
#pragma once

#include "job_records.h"
#include "render_module.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Everything the module wrote, by the callback context it was given; and what the callback
// answers.
extern std::map<std::uint32_t, std::string> Streams;
extern std::int32_t Callback_Answer;

struct Rgb {
    unsigned char red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// The page the bands are cut from: every pixel differs from its neighbours.
Rgb page_pixel(int x, int y);

// One BandOut call's arguments; by default the rows [top, top + rows) of the page pattern.
struct Band_Call {
    Band_Call(int top, int rows, int width = Job_Records::Printable_Width);

    std::array<std::int32_t, 4> source;
    std::array<std::int32_t, 4> page;
    std::uint32_t stride;
    std::uint32_t reserved = 0;
    std::array<std::uint32_t, 3> zeros{};
    bool null_buffer = false;
};

class Session {
public:
    Session(const Render_Module& module, Job_Records& records);

    std::int32_t init_job();
    std::int32_t init_page();
    std::int32_t band(const Band_Call& call);
    std::int32_t band(int top, int rows) { return band(Band_Call(top, rows)); }
    std::int32_t terminate_page(std::uint32_t abandoned = 0);
    std::int32_t destroy();
    // InitJob and InitPage, both expected to succeed.
    void open();
    // The bands of a page of the given rows, 64 at a time from the top.
    void send_rows(int rows);

    const std::string& stream() const { return Streams[m_context]; }
    // Bytes the module wrote during the last call.
    std::size_t last_output() const { return m_last_output; }

    const Render_Module& module;
    Job_Records& records;
    std::uint32_t handle = 0;

private:
    template <typename Call> std::int32_t measured(Call&& call);

    std::uint32_t m_context;
    std::size_t m_last_output = 0;
    std::vector<unsigned char> m_buffer;
};
