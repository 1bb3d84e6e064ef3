// Registration services of the host: the language of the running host and help display.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Name of the language folder of the running host, "fr-FR" or "ko-KR".
const WCHAR* GetLanguage();

// The host's language setting; the host application sets it from its configuration or command
// line. The default is the value of the environment variable HEIDI_LANGUAGE, else "fr-FR".
void Host_Set_Language(const WCHAR* language);

// Shows a topic of a compiled help file (the host looks for it in its help folders); `command`
// 0 shows the topic. The host application records what was asked for: there is no help viewer.
void _DoHtmlHelp(const WCHAR* file, const WCHAR* topic, int command);

struct Host_Help_Request {
    std::u16string file;
    std::u16string topic;
    int command;
};

// Every help topic asked for since the last clear, in order.
const std::vector<Host_Help_Request>& Host_Help_Requests();
void Host_Clear_Help_Requests();
