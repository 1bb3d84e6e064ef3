// User interface services: message boxes and string resources. What the user would see goes
// through the platform's UI back end (win/ui_backend.h).
#pragma once

#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_YESNOCANCEL 0x00000003
#define MB_YESNO 0x00000004
#define MB_ICONERROR 0x00000010
#define MB_ICONHAND MB_ICONERROR
#define MB_ICONQUESTION 0x00000020
#define MB_ICONWARNING 0x00000030
#define MB_ICONEXCLAMATION MB_ICONWARNING
#define MB_ICONINFORMATION 0x00000040
#define MB_DEFBUTTON1 0x00000000
#define MB_DEFBUTTON2 0x00000100
#define MB_DEFBUTTON3 0x00000200
#define MB_TYPEMASK 0x0000000F
#define MB_DEFMASK 0x00000F00
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// Copies string resource `id` of the module (at most size - 1 characters and a terminator);
// returns the length copied, 0 (and an empty text) when the module has no such string. With
// size 0 the buffer receives a read-only pointer to the string itself (not terminated), valid
// while the module stays loaded. A null module names the executable.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);
