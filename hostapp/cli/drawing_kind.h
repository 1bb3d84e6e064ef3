// What a drawing given to `hdiplot plot` is, told by what it holds rather than by its name: a DXF
// drawing by its groups, a plot script otherwise; files of other kinds a user may pick by
// mistake (a DWG drawing, a picture, a PDF or PostScript document) are refused naming what they
// look like.
#pragma once

#include <string>
#include <string_view>

enum class Drawing_Kind { plot_script, dxf };

// Enough of a drawing's start to tell its kind.
inline constexpr std::size_t Drawing_Kind_Bytes = 4096;

// `head` is the drawing's start, `name` labels the refusal. A text neither is DXF when its name
// ends in ".dxf" (any case), so that the DXF reader says where it goes wrong, else a plot
// script, whose reader does. Throws Wrong_Input_Error for a kind hdiplot does not plot.
Drawing_Kind drawing_kind(std::string_view head, const std::string& name);
