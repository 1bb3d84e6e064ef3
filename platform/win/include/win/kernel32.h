// Kernel services: errors, modules and library loading, system facts, files, and the C run-time's
// wide-text helpers the plug-in uses. Paths accept '\' and '/' and map onto the POSIX file system;
// there are no drive letters.
#pragma once

#include <cstdarg>
#include <optional>
#include <string>

// --- errors
DWORD GetLastError();
void SetLastError(DWORD code);

// --- modules
typedef void (*FARPROC)();
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

HMODULE LoadLibraryW(LPCWSTR path);
// LOAD_LIBRARY_AS_DATAFILE maps nothing and runs nothing: the handle only serves to read the
// file's resources (any file will do; one without a resource section simply has none).
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
HMODULE LoadLibraryExW(LPCWSTR path, HANDLE file, DWORD flags);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Windows semantics: copies at most size - 1 characters and a terminator; when the path does not
// fit, returns size and sets ERROR_INSUFFICIENT_BUFFER. A null module names the executable.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
HMODULE GetModuleHandleW(LPCWSTR name);
BOOL GetModuleHandleExW(DWORD flags, LPCWSTR name_or_address, HMODULE* module);

// The loader calls a module's entry with these reasons, as Windows calls DllMain.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
typedef BOOL (*Platform_Dll_Entry)(HINSTANCE instance, DWORD reason, LPVOID reserved);
// Called from a module's static initialisation: LoadLibraryW calls the entry with
// DLL_PROCESS_ATTACH once the module is mapped, and refuses the load (ERROR_DLL_INIT_FAILED) when
// it returns FALSE; the last FreeLibrary calls it with DLL_PROCESS_DETACH. `address` is any
// address inside the registering module.
void Platform_Register_Dll_Entry(const void* address, Platform_Dll_Entry entry);
// For a program that links a module's code statically (tests): runs the entries registered by
// the executable itself as LoadLibraryW would; returns FALSE when one refused.
BOOL Platform_Attach_Executable();
void Platform_Detach_Executable();

// --- resources
// Resources are read from the module file on disk and named by number only. A string resource
// is one entry per string id (not a bundle of sixteen): its data are the UTF-16 characters
// without a terminator.
#define MAKEINTRESOURCEW(id)                                                                       \
    (reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(static_cast<WORD>(id))))
#define IS_INTRESOURCE(name) ((reinterpret_cast<UINT_PTR>(name) >> 16) == 0)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_VERSION MAKEINTRESOURCEW(16)
#define VS_VERSION_INFO 1
// A null module names the executable.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);

// --- system
typedef struct _OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
} OSVERSIONINFOW, *LPOSVERSIONINFOW;
#define VER_PLATFORM_WIN32_NT 2
BOOL GetVersionExW(LPOSVERSIONINFOW info);
// The simulated system configuration (no Linux fact stands for it); set by the host
// application or a test. The default is Windows 10 (10.0.19045, platform 2).
void Platform_Set_System_Version(DWORD major, DWORD minor, DWORD build, DWORD platform_id);

// --- code pages
#define CP_ACP 0
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400
// Windows semantics for code pages 1252 and CP_UTF8 (CP_ACP is the system's ANSI code page):
// a length of -1 converts through the terminator and counts it; an output size of 0 asks for the
// length; an output too small gives 0 and ERROR_INSUFFICIENT_BUFFER and leaves the buffer as it
// was. Code page 1252 maps every byte, the five bytes Windows leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) to the control characters of the same value. There are no best-fit mappings: a
// character without a form in 1252 becomes the default character (the first byte of
// `default_char`, else '?') and sets `*used_default`. For CP_UTF8 `default_char` and
// `used_default` must be null; invalid input becomes U+FFFD unless the ERR flag asks for
// ERROR_NO_UNICODE_TRANSLATION.
int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int length, LPWSTR wide,
                        int size);
int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR wide, int length, LPSTR text, int size,
                        LPCSTR default_char, BOOL* used_default);
UINT GetACP();
// The system's ANSI code page, a setting of the simulated system: 1252 (the default) or
// CP_UTF8; FALSE and no change for any other.
BOOL Platform_Set_ANSI_Code_Page(UINT code_page);

// --- machine names
// The host name of the machine (gethostname), or the simulated one. Windows semantics: `*size`
// is the buffer's size in characters; on success it receives the length without the terminator;
// when the name does not fit, FALSE, ERROR_BUFFER_OVERFLOW and the size needed with the
// terminator.
BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size);
// A name that replaces the machine's for tests; null goes back to the machine's own.
void Platform_Set_Computer_Name(LPCWSTR name);

// --- files
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_NORMAL 0x00000080
// The file goes when its handle is closed, or when the process ends in any way. Here its name
// goes at once (Windows keeps the name until the last handle closes and refuses other opens).
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu
// A path that names a folder, a FIFO or a socket is refused (ERROR_ACCESS_DENIED), and so is a
// device opened only for reading: what the path names is read from the opened descriptor, and
// opening never waits for a FIFO's other end.
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, LPVOID security, DWORD disposition,
                   DWORD flags, HANDLE template_file);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPVOID overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPVOID overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distance_high, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD size_high);
// Where a lock of LockFileEx starts; nothing here reads or writes through it.
typedef struct _OVERLAPPED {
    ULONG_PTR Internal;
    ULONG_PTR InternalHigh;
    DWORD Offset;
    DWORD OffsetHigh;
    HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;
#define LOCKFILE_FAIL_IMMEDIATELY 0x00000001
#define LOCKFILE_EXCLUSIVE_LOCK 0x00000002
// A lock other processes' handles (and other handles of this one) respect: shared, or exclusive
// with LOCKFILE_EXCLUSIVE_LOCK; it waits for a conflicting lock to go, unless
// LOCKFILE_FAIL_IMMEDIATELY makes it fail at once with ERROR_LOCK_VIOLATION. Here a lock always
// covers the whole file, whatever range it is given. It goes with UnlockFileEx, with the handle,
// or with the process, however it ends.
BOOL LockFileEx(HANDLE file, DWORD flags, DWORD reserved, DWORD bytes_low, DWORD bytes_high,
                LPOVERLAPPED overlapped);
BOOL UnlockFileEx(HANDLE file, DWORD reserved, DWORD bytes_low, DWORD bytes_high,
                  LPOVERLAPPED overlapped);
void Sleep(DWORD milliseconds);
#define FILE_TYPE_UNKNOWN 0
#define FILE_TYPE_DISK 1
#define FILE_TYPE_CHAR 2
#define FILE_TYPE_PIPE 3
// What the handle is open on: a file on disk, a character device, a pipe or a socket (a pipe to
// Windows), or anything else (a block device).
DWORD GetFileType(HANDLE file);
BOOL CloseHandle(HANDLE handle);
BOOL DeleteFileW(LPCWSTR path);
// Waits until what was written through the handle is on the device (fsync).
BOOL FlushFileBuffers(HANDLE file);
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_WRITE_THROUGH 0x00000008
// Renames a file within its file system, in one step: a reader sees the old file or the new one,
// never a part. Without MOVEFILE_REPLACE_EXISTING an existing target is refused
// (ERROR_ALREADY_EXISTS); MOVEFILE_WRITE_THROUGH returns only once the rename is on the device.
// Other flags are refused (ERROR_INVALID_PARAMETER).
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR target, DWORD flags);
// The directory for temporary files, ending with a separator: $TMP, else $TEMP, else $TMPDIR,
// else "/tmp/" (an empty variable counts as unset). Windows semantics: the length copied without
// the terminator, or, when the buffer is too small, the size needed with the terminator.
DWORD GetTempPathW(DWORD size, LPWSTR buffer);
// The full path of a path: a relative one is taken from the current directory, and ".", ".." and
// doubled separators are resolved on the names alone (symbolic links are not followed), as
// Windows does; separators come out as '/'. Windows semantics: the length copied without the
// terminator, or, when the buffer is too small, the size needed with the terminator; `file_part`
// (when given) points at the last name, or is null when the path ends with a separator.
DWORD GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* file_part);
DWORD GetCurrentProcessId();
// Initialisation-file values: UTF-8 text, "[section]" lines and "key=value" lines, ';' or '#'
// starting a comment line; section and key names compare without regard to case, blanks around
// names and values do not count, and a value in double quotes loses them. Windows semantics: the
// value, else the default (a missing file or section is no error), cut to size - 1 characters;
// returns the characters copied without the terminator. Only a named section and key are known.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR default_value, LPWSTR returned,
                               DWORD size, LPCWSTR file);
// The whole content of the file at the path, read through CreateFileW, so that only a regular
// file is read; nothing, with the Windows error set, when it cannot be opened or read
// (ERROR_ACCESS_DENIED for a folder, a FIFO or a device) or holds more than 16 MiB
// (ERROR_FILE_TOO_LARGE).
std::optional<std::string> Platform_Read_File(LPCWSTR path);
// Maps a Windows path to the POSIX path it stands for (UTF-8, '\' turned into '/').
std::string Platform_Posix_Path(LPCWSTR path);
// The full path of a path, as GetFullPathNameW gives it, or empty when the current directory
// cannot be told.
std::u16string Platform_Full_Path(LPCWSTR path);

// --- C run-time wide helpers
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
// Either part pointer may be null; each part is cut to its buffer (drive 3, others 256).
void _wsplitpath(LPCWSTR path, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext);
// Joins the parts, inserting the separator after a directory that lacks one and the dot before
// an extension that lacks one. The result is cut to MAX_PATH characters.
void _wmakepath(LPWSTR path, LPCWSTR drive, LPCWSTR dir, LPCWSTR fname, LPCWSTR ext);
// printf-style over UTF-16: %s and %ls take a wide text, %hs an 8-bit one, %c a wide character;
// d i u x X c s % with flags, width, precision and the h, l, ll modifiers. At most count
// characters are written; returns the length, or -1 when the text did not fit (Microsoft
// semantics: no terminator then).
int _snwprintf(LPWSTR buffer, std::size_t count, LPCWSTR format, ...);
int _vsnwprintf(LPWSTR buffer, std::size_t count, LPCWSTR format, va_list args);
int lstrlenW(LPCWSTR text);
int lstrcmpiW(LPCWSTR a, LPCWSTR b);
// The same formatting, to a string of any length.
std::u16string Platform_Format_Wide(LPCWSTR format, va_list args);
