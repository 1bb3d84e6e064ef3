// Pen tables (colour-dependent plot style tables) read from a file: the CAD programs' binary
// .ctb form (a header line, then the zlib-compressed text of the table's 255 pens and its line
// weights), or the plain text form of examples/README.md. The file's content tells them apart.
#pragma once

#include <cstddef>
#include <string>

#include "dxf/dxf_plot_style.h"

// Far beyond a table of 255 pens in either form.
constexpr std::size_t Max_Pen_Table_Bytes = std::size_t{1} << 20;

// Throws Wrong_Input_Error "<name>: <problem>" for a table that is malformed (the line where it
// is known), a .ctb whose compressed text does not inflate or lacks a pen, a named plot style
// table (.stb).
Dxf_Pen_Table read_pen_table(const std::string& content, const std::string& name);

// The same, for a file; also refuses what read_regular_file refuses.
Dxf_Pen_Table read_pen_table_file(const std::string& path);
