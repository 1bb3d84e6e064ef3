// Security and account services: the name of the user the process runs as.
#pragma once

// The account of the process's effective user (its passwd entry, else $USER), or the simulated
// one. Windows semantics: `*size` is the buffer's size in characters; on success it receives
// the length with the terminator; when the name does not fit, FALSE, ERROR_INSUFFICIENT_BUFFER
// and the size needed with the terminator.
BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
// A name that replaces the account's for tests; null goes back to the account's own.
void Platform_Set_User_Name(LPCWSTR name);
