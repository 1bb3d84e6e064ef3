// A picture of a plotted page without a PostScript interpreter: the page's band images read back
// from the printer stream the render module wrote, the rows exactly as the driver handed them
// over, scaled down by averaging the dots each pixel covers; the paper outside the bands is
// white.
#pragma once

#include <string>

// A preview of more pixels is refused: the picture is held whole.
inline constexpr long long Max_Preview_Pixels = 64LL << 20;

// The first page of the printer stream in the file `stream`, at `dpi` (at most the plot's
// resolution), as a PNG file `png`. Throws Wrong_Input_Error when the dpi does not suit the page,
// std::runtime_error when the stream holds no page or the picture cannot be written.
void write_page_preview(const std::string& stream, const std::string& png, int dpi);
