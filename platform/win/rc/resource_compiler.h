// Compiles a resource script into the blob of its resources.
#pragma once

#include <istream>

#include "byte_writer.h"
#include "script_inputs.h"

// Files the script names are read from `inputs.folder` and listed in `inputs.files`. Throws
// Script_Error with the line of the first fault.
Bytes compile_resource_script(std::istream& script, Script_Inputs& inputs);
