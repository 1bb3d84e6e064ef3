// The files hdiplot reads (plot configurations, plot scripts, the pictures they name, the
// plug-in's capability file) are files on disk. Anything else is refused before it is opened:
// a folder cannot be read, and opening a pipe for reading waits for a writer that may never come.
#pragma once

#include <filesystem>
#include <string>

#include "input/wrong_input_error.h"

// Throws Wrong_Input_Error "<path>: <what> <problem>" when the path names nothing, or no regular
// file (after symbolic links).
void require_regular_file(const std::filesystem::path& path, const std::string& what);
