// The C++ source that carries a resource blob into an object's ".rsrc" section.
#pragma once

#include <ostream>
#include <string>

#include "byte_writer.h"

void write_resource_source(std::ostream& out, const Bytes& blob, const std::string& script_name);
