// Windows error codes for the POSIX failures behind the file and loader services.
#pragma once

#include <windows.h>

#include <string>

// `path` is the file the failing call named; ENOENT then tells a missing file from a missing
// directory, as Windows does.
DWORD windows_error(int posix_error, const std::string& path = {});
// Sets the last error from errno; returns false for the caller to pass on.
bool fail_with_errno(const std::string& path = {});
