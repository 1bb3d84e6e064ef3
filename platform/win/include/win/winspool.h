// The print spooler's view of the installed printers (winspool.drv): listing them, opening one
// by name and reading its driver's files. The installed printers belong to the simulated system:
// they are read from the printers file (platform/win/README.md) at every call.
#pragma once

#include <string>

typedef struct _PRINTER_INFO_2W {
    LPWSTR pServerName;
    LPWSTR pPrinterName;
    LPWSTR pShareName;
    LPWSTR pPortName;
    LPWSTR pDriverName;
    LPWSTR pComment;
    LPWSTR pLocation;
    LPVOID pDevMode;
    LPWSTR pSepFile;
    LPWSTR pPrintProcessor;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    LPVOID pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
} PRINTER_INFO_2W, *LPPRINTER_INFO_2W;

typedef struct _DRIVER_INFO_2W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
} DRIVER_INFO_2W, *LPDRIVER_INFO_2W;

#define PRINTER_ENUM_LOCAL 0x00000002

// Windows semantics: the structures come first in the buffer, the texts they point to after
// them; a buffer smaller than `*needed` gives FALSE and ERROR_INSUFFICIENT_BUFFER. Only level 2
// and local printers are known (ERROR_INVALID_LEVEL otherwise). A printers file that cannot be
// read gives FALSE and its error (ERROR_FILE_NOT_FOUND, ERROR_INVALID_DATA for a malformed one).
BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, BYTE* printers, DWORD size,
                   LPDWORD needed, LPDWORD returned);
// An unknown name gives FALSE and ERROR_INVALID_PRINTER_NAME; the defaults are not used.
BOOL OpenPrinterW(LPWSTR name, HANDLE* printer, LPVOID defaults);
// Level 2 only, for the printer's own environment (`environment` null).
BOOL GetPrinterDriverW(HANDLE printer, LPWSTR environment, DWORD level, BYTE* info, DWORD size,
                       LPDWORD needed);
BOOL ClosePrinter(HANDLE printer);

// The path of the printers file, a setting of the simulated system: set by the host application
// or a test; null or empty means no printers are installed.
void Platform_Set_Printers_File(LPCWSTR path);

// Why the last reading of the printers file failed, in words, with the file and the line
// ("printers.txt: line 3: 4 fields, not 5"); empty when it did not fail.
std::u16string Platform_Printers_File_Problem();
