// Layout of a dialog template (RT_DIALOG) as the resource compiler stores it and
// CreateDialogParamW reads it. All numbers are 32-bit little-endian; a text is its length in
// UTF-16 code units, then the UTF-16LE characters (no terminator), then zero bytes up to the next
// 4-byte boundary.
//
//   magic "DLGT" | style | x | y | width | height        (dialog units)
//   font size in points (0: no font) | font face (text) | caption (text)
//   control count
//   control count x { class name (text) | id | style | x | y | width | height
//                     | text (text) | bitmap id (0: none) }
//
// A static bitmap control names the RT_BITMAP resource it shows by its bitmap id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win_dialog {

inline constexpr std::uint32_t Template_Magic = 0x54474C44; // "DLGT" in file order

struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct Control {
    std::u16string class_name;
    std::uint32_t id = 0;
    std::uint32_t style = 0;
    Rect rect;
    std::u16string text;
    std::uint32_t bitmap_id = 0;
};

struct Template {
    std::uint32_t style = 0;
    Rect rect;
    std::uint32_t font_size = 0;
    std::u16string font_face;
    std::u16string caption;
    std::vector<Control> controls;
};

} // namespace win_dialog
