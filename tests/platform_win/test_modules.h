// The modules the build makes for these tests, by their paths.
#pragma once

#include <win/text_conversion.h>

#include <string>

inline std::u16string wide(const std::string& text) {
    return win_text::utf8_to_utf16(text);
}

inline const std::string Probe_Module_Path = PROBE_MODULE_PATH;
inline const std::string Version_One_Path = VERSION_ONE_PATH;
inline const std::string Version_Two_Path = VERSION_TWO_PATH;
inline const std::string Probe_Dialogs_Path = PROBE_DIALOGS_PATH;
inline const std::string Bitmaps_Dir = BITMAPS_DIR;
inline const std::string Resource_Compiler_Path = RESOURCE_COMPILER_PATH;
