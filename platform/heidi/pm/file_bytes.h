// Reading a whole property file through the system's file services.
#pragma once

#include <string>
#include <windows.h>

// The bytes of the file; raises HT_Error (PM_Msg_Cannot_Read) naming the file when it is no
// regular file, cannot be opened or read, or is larger than PM_Max_File_Size.
std::string read_file_bytes(const WCHAR* path);
