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
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// Copies string resource `id` of the module (at most size - 1 characters and a terminator);
// returns the length copied, 0 when the module has no such string.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);
