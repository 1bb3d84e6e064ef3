/*
 * Places its own definition of the host's polygon fill in front of the library's: each call hands
 * a copy of its arguments to the recorder that Active points to, if there is one, and is then
 * forwarded unchanged to the host. Recording depends on that single pointer, so one recorder at a
 * time can collect calls.
 */
#include "fill_recorder.h"

#include <heidi/standard_fallbacks.h>

#include <dlfcn.h>

#include <cstdlib>

namespace {

Fill_Recorder* Active = nullptr;

using Fill_Function = void (*)(HT_Plotter_Device_Data*, const HT_Rendition&, int,
                               const HT_DCI_Point*, int, int, bool, bool);

// RTLD_NEXT starts the search after this executable. A plain lookup could find the definition
// below and recurse without end. The mangled name encodes the parameter types, so it must change
// with the signature.
Fill_Function host_fill() {
    static const Fill_Function host = reinterpret_cast<Fill_Function>(
        dlsym(RTLD_NEXT, "_Z19HD_Fill_2DI_PolygonP22HT_Plotter_Device_DataRK12HT_RenditioniPK12HT_"
                         "DCI_Pointiibb"));
    if (!host)
        std::abort();
    return host;
}

} // namespace

struct Fill_Recorder_Access {
    static void record(Fill_Call call) {
        if (Active)
            Active->m_calls.push_back(std::move(call));
    }
};

Fill_Recorder::Fill_Recorder() {
    Active = this;
}

Fill_Recorder::~Fill_Recorder() {
    Active = nullptr;
}

void HD_Fill_2DI_Polygon(HT_Plotter_Device_Data* device, const HT_Rendition& rendition, int count,
                         const HT_DCI_Point* points, int fill_rule, int pen_width, bool along_rows,
                         bool outline_only) {
    Fill_Recorder_Access::record({std::vector<HT_DCI_Point>(points, points + count), fill_rule,
                                  pen_width, along_rows, outline_only});
    host_fill()(device, rendition, count, points, fill_rule, pen_width, along_rows, outline_only);
}
