// What the page benchmarks measure, the same way in each: peak resident memory, elapsed time,
// the memcpy baseline of a row read-back, and lines drawn pixel by pixel.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>

using Bench_Clock = std::chrono::steady_clock;

double secondsSince(Bench_Clock::time_point start);

// VmHWM of this process.
double peakResidentMB();

// The same number of rows of rowBytes copied from a source too big for the caches, as reading
// page rows from tiles would; returns a checksum so that nothing is skipped.
std::uint32_t memcpyEveryRow(std::size_t rowBytes, int rows, double& seconds);

// Puts every pixel of the line from (x0, y0) to (x1, y1), both ends included, with
// put(x, y, value); returns the number of pixels put.
template <class Put>
std::uint64_t drawLine(int x0, int y0, int x1, int y1, std::uint32_t value, Put&& put) {
    std::uint64_t pixels = 0;
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        put(x0, y0, value);
        ++pixels;
        if (x0 == x1 && y0 == y1)
            break;
        int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
    return pixels;
}

// Draws `lines` random lines (the same ones in every run) with put(x, y, value); returns the
// number of pixels put.
template <class Put> std::uint64_t drawRandomLines(int lines, int width, int height, Put&& put) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> column(0, width - 1), row(0, height - 1);
    std::uint64_t pixels = 0;
    for (int i = 0; i < lines; ++i) {
        int x0 = column(random), y0 = row(random), x1 = column(random), y1 = row(random);
        std::uint32_t value = static_cast<std::uint32_t>(random());
        pixels += drawLine(x0, y0, x1, y1, value, put);
    }
    return pixels;
}
