// The common file dialogs (comdlg32.dll): the system's file-open and file-save dialogs, run
// through the UI back end (win/ui_backend.h), which the event script answers.
#pragma once

#include <windows.h>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000

// The file buffer cannot hold the chosen path; its first two characters then hold the size
// needed, in characters.
#define FNERR_BUFFERTOOSMALL 0x3003

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    // Pairs of display text and pattern, each ending with a zero character, and a zero character
    // after the last pair.
    LPCWSTR lpstrFilter;
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    // In: the initial file name (may be a pattern); out: the chosen path.
    LPWSTR lpstrFile;
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    // Out: where the file name and its extension begin in lpstrFile.
    WORD nFileOffset;
    WORD nFileExtension;
    // Added to a chosen name that has no extension.
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    LPCWSTR lpTemplateName;
};
typedef OPENFILENAMEW* LPOPENFILENAMEW;

// TRUE with the chosen path in lpstrFile; FALSE when the user cancelled or the path did not fit
// (CommDlgExtendedError then tells which: 0 for a cancel).
BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn);
BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn);
DWORD CommDlgExtendedError();
