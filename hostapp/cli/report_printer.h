// Prints a host error report that left the plug-in, with everything it carries.
#pragma once

#include <heidi/error.h>

#include <iosfwd>

void print_error_report(std::ostream& out, const HT_Exception& report);
