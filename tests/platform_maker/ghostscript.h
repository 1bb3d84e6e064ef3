// Renders a PostScript stream back to pixels with Ghostscript, as a reader of the plot output
// would see it.
#pragma once

#include "session.h"

#include <optional>
#include <string>
#include <vector>

struct Rendered_Page {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    Rgb at(int x, int y) const {
        const unsigned char* p = rgb.data() + (std::size_t(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

// Empty when Ghostscript refuses the stream; its messages then go to the test's output.
std::optional<Rendered_Page> render_with_ghostscript(const std::string& stream, int dpi);
