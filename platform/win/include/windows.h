// The Windows types and services the plug-in and the host stand-ins call, with their Windows
// names and semantics, mapped onto Linux.
#pragma once

#include <cstddef>
#include <cstdint>

// Two bytes wide on purpose: wchar_t has four bytes on Linux, while Windows texts are sequences of
// UTF-16 units.
typedef char16_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
// Fixed at 32 bits, as on Windows in 32-bit and 64-bit builds alike; unsigned long would have 64
// bits on 64-bit Linux.
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::uint32_t UINT;
typedef std::int32_t INT;
typedef int BOOL;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD* LPDWORD;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::uintptr_t DWORD_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::intptr_t LONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define MAX_PATH 260

#define LOWORD(value) (static_cast<WORD>(static_cast<DWORD_PTR>(value) & 0xFFFF))
#define HIWORD(value) (static_cast<WORD>((static_cast<DWORD_PTR>(value) >> 16) & 0xFFFF))
// Both halves are cut to 16 bits and joined as unsigned values, so a high half of 0x8000 or more
// cannot overflow a signed shift. MAKELONG(5, 3) is 0x00030005, from which LOWORD gives 5 and
// HIWORD 3.
#define MAKELONG(low, high)                                                                        \
    (static_cast<LONG>(static_cast<DWORD>(static_cast<WORD>(low)) |                                \
                       static_cast<DWORD>(static_cast<WORD>(high)) << 16))

// The handle structs are declared but not defined here, which makes each handle a pointer type of
// its own: passing an HWND where an HDC is expected does not compile.
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HWND__;
typedef HWND__* HWND;
struct HMENU__;
typedef HMENU__* HMENU;
typedef void* HANDLE;
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(-1))
struct HRSRC__;
typedef HRSRC__* HRSRC;
typedef void* HGLOBAL;
struct HDC__;
typedef HDC__* HDC;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT {
    LONG x;
    LONG y;
};

#include <win/advapi32.h>
#include <win/errors.h>
#include <win/gdi32.h>
#include <win/kernel32.h>
#include <win/user32.h>
#include <win/version.h>
#include <win/winspool.h>
