// The kernel's handle table for open files: a HANDLE is a small number standing for a POSIX
// file descriptor, so a stale or foreign handle is refused instead of reaching another file.
#pragma once

#include <windows.h>

HANDLE add_file_handle(int fd);
// The descriptor behind the handle, or -1 with ERROR_INVALID_HANDLE set.
int file_descriptor(HANDLE handle);
// Forgets the handle and returns its descriptor, or -1 with ERROR_INVALID_HANDLE set.
int remove_file_handle(HANDLE handle);
