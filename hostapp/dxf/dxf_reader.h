// DXF drawings read with dxflib into the drawing hdiplot plots: the layer table, the blocks and
// the model space (the paper space is left out). A first pass checks the group structure that
// dxflib takes on trust.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "dxf/dxf_drawing.h"
#include "dxf/dxf_error.h"

// Far more than any drawing hdiplot is meant for, and the reader holds the text and the drawing
// at once in a 32-bit process.
constexpr std::uintmax_t Max_Dxf_File_Bytes = std::uintmax_t{256} << 20;

// `name` labels error messages: "<name>: <problem>" (Dxf_Error).
Dxf_Drawing read_dxf(std::string_view text, const std::string& name);
Dxf_Drawing read_dxf_file(const std::filesystem::path& path);
