// Registration services of the host: the language of the running host and help display.
#pragma once

#include <windows.h>

// Name of the language folder of the running host, "fr-FR" or "ko-KR".
const WCHAR* GetLanguage();

// The host's language setting; the host application sets it from its configuration or command
// line. The default is the value of the environment variable HEIDI_LANGUAGE, else "fr-FR".
void Host_Set_Language(const WCHAR* language);
