// Input that hdiplot cannot plot (the command line, a plot configuration file, a plot script):
// nothing is plotted, and the message says what is wrong and where.
#pragma once

#include <stdexcept>

class Wrong_Input_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
