// File version information, read from the module file on disk (its resource section).
#pragma once

DWORD GetFileVersionInfoSizeW(LPCWSTR path, LPDWORD handle);
BOOL GetFileVersionInfoW(LPCWSTR path, DWORD handle, DWORD size, LPVOID data);
// "\VarFileInfo\Translation" yields the DWORD list (language in the low half, code page in the
// high half); "\StringFileInfo\<lang><codepage>\<Name>" yields a wide text.
BOOL VerQueryValueW(LPCVOID block, LPCWSTR sub_block, LPVOID* value, UINT* length);
