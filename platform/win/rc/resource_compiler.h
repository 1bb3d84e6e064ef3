// Compiles a resource script into the blob of its resources.
#pragma once

#include <istream>

#include "byte_writer.h"

// Throws Script_Error with the line of the first fault.
Bytes compile_resource_script(std::istream& script);
