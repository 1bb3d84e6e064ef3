// The queue's overhead: the same A1 drawing (examples/floor_plan.dxf, 600 dpi, true colour)
// printed through a cupsd of the bench's own with `lp` to a printer on 127.0.0.1, from the
// submission until the printer has the whole stream, against `hdiplot plot` of the same
// configuration to /dev/null, in the same run. Each figure is the median of the runs.
//
// Usage: cups_bench [runs] (default 5).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_runs.h"
#include "scratch_cupsd.h"
#include "socket_printer.h"

namespace {

constexpr char Queue[] = "ORVAN-LW80R62K";
constexpr int Job_Seconds = 300;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int bench(int runs) {
    const std::string drawing = ORVAN_EXAMPLES_DIR "/floor_plan.dxf";
    Scratch_Cupsd cupsd;
    Socket_Printer printer;
    cupsd.add_queue(Queue, ORVAN_CUPS_PPD_DIR "/ORVAN-LW80R62K-24-fr14.ppd", printer.device_uri());

    std::vector<double> queued;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const Finished_Program lp =
            cupsd.client({"/usr/bin/lp", "-h", cupsd.server(), "-d", Queue, "-o", "PageSize=A1",
                          "-o", "Resolution=600dpi", "-o", "ColorModel=RGB", drawing});
        if (lp.exit_status != 0 ||
            printer.jobs(static_cast<std::size_t>(run) + 1, Job_Seconds).size() <=
                static_cast<std::size_t>(run)) {
            std::fprintf(stderr, "cups_bench: the job did not print\n%s\n",
                         cupsd.error_log().c_str());
            return 1;
        }
        queued.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    const std::string configuration = cupsd.folder() + "/a1.cfg";
    std::ofstream(configuration) << "source = P0\n"
                                    "size = \"A1_Portrait_Papier_roul._(594.00_x_841.00_mm)\"\n"
                                    "resolution = 600\ncolor_system = true_color\n"
                                    "custom.Device_ID = long 0\n";
    const Run_Figures direct =
        median_of(runs, {ORVAN_APP14_FOLDER "/hdiplot", "--language", "fr-FR", "plot",
                         ORVAN_APP14_FOLDER "/drv/ORVAN_LW80R62K_fr18_32_14.hdi", configuration,
                         drawing, "--output", "/dev/null", "--quiet"});
    if (!direct.ok) {
        std::fprintf(stderr, "cups_bench: hdiplot failed\n");
        return 1;
    }
    const double through_queue = median(queued);
    std::printf("| A1 floor plan, 600 dpi, true colour | lp to the printer (s) | hdiplot plot "
                "(s) | queue / hdiplot |\n|---|---|---|---|\n");
    std::printf("| median of %d | %.3f | %.3f | %.2f |\n", runs, through_queue, direct.seconds,
                through_queue / direct.seconds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    try {
        return bench(runs);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "cups_bench: %s\n", failure.what());
        return 1;
    }
}
