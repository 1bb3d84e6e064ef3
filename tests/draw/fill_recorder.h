// Every call of the host's polygon fill made while a recorder is alive, with its arguments; the
// fill itself still runs. The test executable's own definition of the host function stands in
// front of the host library's, as a tracing shim would.
#pragma once

#include <heidi/geometry.h>

#include <vector>

struct Fill_Call {
    std::vector<HT_DCI_Point> points;
    int fill_rule;
    int pen_width;
    bool along_rows;
    bool outline_only;
};

class Fill_Recorder {
public:
    Fill_Recorder();
    ~Fill_Recorder();
    Fill_Recorder(const Fill_Recorder&) = delete;
    Fill_Recorder& operator=(const Fill_Recorder&) = delete;

    const std::vector<Fill_Call>& calls() const { return m_calls; }

private:
    friend struct Fill_Recorder_Access;
    std::vector<Fill_Call> m_calls;
};
