// One measured case: a page of one pixel size, empty or with random lines drawn pixel by pixel,
// read back row by row, then the same bytes copied with memcpy as the baseline.
#pragma once

#include <atil/data_model.h>

#include <cstdint>

struct PageCase {
    const char* name;
    Atil::PixelType type;
    int bits;
    int lines;
};

struct PageFigures {
    double fullPageMB;
    double peakMB; // VmHWM at the end of the read-back
    double drawSeconds;
    std::uint64_t pixelsDrawn;
    double readSeconds;
    double memcpySeconds;
    std::uint32_t rawTiles;
    std::uint32_t compressedTiles;
    std::uint32_t diskTiles;
    double compressedMB;
    double diskMB;
};

PageFigures runPageCase(const PageCase& c, int width, int height);
