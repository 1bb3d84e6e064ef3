/*
 * Provides the clock, memory and copy measurements that benchmarks share.
 */
#include "page_measures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

double secondsSince(Bench_Clock::time_point start) {
    return std::chrono::duration<double>(Bench_Clock::now() - start).count();
}

double peakResidentMB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kilobytes = 0;
    // The kernel reports the peak in kB; if the line is not found the result is 0.
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
            break;
    }
    std::fclose(status);
    return kilobytes / 1024.0;
}

std::uint32_t memcpyEveryRow(std::size_t rowBytes, int rows, double& seconds) {
    // At least one whole row must fit, however wide. With rows of 14032 bytes, 4782 are copied
    // before the offset returns to 0.
    const std::size_t sourceBytes = std::max<std::size_t>(64u << 20, rowBytes);
    std::vector<std::uint8_t> source(sourceBytes, 0x5A);
    std::vector<std::uint8_t> row(rowBytes);
    std::size_t offset = 0;
    std::uint32_t sum = 0;
    Bench_Clock::time_point start = Bench_Clock::now();
    for (int y = 0; y < rows; ++y) {
        if (offset + rowBytes > sourceBytes)
            offset = 0;
        std::memcpy(row.data(), source.data() + offset, rowBytes);
        offset += rowBytes;
        // Reading a byte of each copy keeps the compiler from dropping the memcpy.
        sum += row[rowBytes / 2];
    }
    seconds = secondsSince(start);
    return sum;
}
