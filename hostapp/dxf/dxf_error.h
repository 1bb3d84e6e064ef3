// A DXF drawing hdiplot cannot plot: "<file>: <problem>", with the line where it is known.
#pragma once

#include "input/wrong_input_error.h"

class Dxf_Error : public Wrong_Input_Error {
public:
    using Wrong_Input_Error::Wrong_Input_Error;
};
