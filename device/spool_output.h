// The render module's output callback: the printer stream of a page reaches the plotter here.
#pragma once

#include <windows.h>

int spool_output(DWORD context, const BYTE* bytes, DWORD count);
