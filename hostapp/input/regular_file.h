// The files hdiplot reads (plot configurations, plot scripts, DXF drawings, event scripts, the
// pictures and fonts they name, the plug-in's capability file) are files on disk. Anything else
// is refused: a folder cannot be read, and a FIFO or a device would keep hdiplot waiting for a
// writer that may never come. The check is made on the opened file, opened without waiting, so
// that nothing put in the file's place after a look at its name can slip past it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "input/wrong_input_error.h"

// The whole of the file. Throws Wrong_Input_Error "<path>: <what> <problem>" when the path names
// nothing, no regular file (after symbolic links, e.g. "is a FIFO, not a regular file"), a file
// that cannot be read, or one of more than `max_bytes`.
std::string
read_regular_file(const std::filesystem::path& path, const std::string& what,
                  std::uintmax_t max_bytes = std::numeric_limits<std::uintmax_t>::max());

// The same checks for a file that a library opens by its name afterwards.
void require_regular_file(const std::filesystem::path& path, const std::string& what);
