// The driver's capability files as the tests read them.
#pragma once

#include <string>

// The bytes of resources/<language>/ORVAN_LW80R62K.DRC ("fr" or "ko").
std::string capability_file_text(const std::string& language);
