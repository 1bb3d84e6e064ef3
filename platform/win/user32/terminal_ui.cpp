#include <win/text_conversion.h>
#include <win/ui_backend.h>

#include <cstdio>

int Platform_Terminal_UI::message_box(const Platform_Message_Box& box) {
    const std::string line =
        win_text::utf16_to_utf8(box.caption) + ": " + win_text::utf16_to_utf8(box.text) + "\n";
    std::fputs(line.c_str(), stderr);
    return Platform_Default_Button(box.type);
}
