// Fuzz target over the capability-file reader: the property-file parser and the caps loader's
// reading of the tree. Any input must end in a usable tree or in the reader's own report; a crash,
// a sanitizer finding, another exception or a report without a line and column is a fault.
// Built with the replay-and-mutate driver of tests/support, or on its own with clang's libFuzzer
// (clang++ -m32 -fsanitize=fuzzer,address).
#include <heidi/drc_caps_loader.h>
#include <heidi/plotter_capabilities.h>
#include <heidi/pm_error.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char16_t File[] = u"fuzz.DRC";

bool names_a_place(const HT_Error& error) {
    std::u16string_view detail = error.detail();
    return error.message_id() == PM_Msg_Malformed &&
           detail.starts_with(std::u16string(File) + u": line ") &&
           detail.find(u", column ") != detail.npos;
}

} // namespace

// Pieces of the property-file syntax and the caps loader's names.
extern const std::vector<std::string> Fuzz_Tokens;
const std::vector<std::string> Fuzz_Tokens = {
    "{",
    "}",
    "=",
    "\"",
    "\\",
    "\\u",
    "\\uD800",
    "\\u00e9",
    "#",
    "\n",
    "\r\n",
    " ",
    "-",
    ".",
    "\xC3\xA9",
    "\xEB\xA1\xA4",
    "\xF0\x9F\x96\xA8",
    "\xFF",
    "\xC0\xAF",
    "\xED\xA0\x80",
    "\xEF\xBB\xBF",
    "true",
    "false",
    "0",
    "-8",
    "99999999999",
    "1e9",
    "media",
    "sizes",
    "sources",
    "default_size",
    "resolutions",
    "res_color_mem",
    "custom",
    "min_x",
    "max_y",
    "flag",
    "metric",
    "resolution",
    "dpi_300",
    "color_system",
    "depth",
    "colors",
    "type",
    "default",
    "long",
    "bool",
    "text",
    "x { }",
    "a = b",
    "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{",
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        PM_Node top = PM_Read_Property_Text(bytes, File);
        HT_Std_Plotter_Capabilities capabilities;
        PM_Read_Capabilities(top, File, capabilities, HT_Caps_Loader::Replace);
        PM_Read_Capabilities(top, File, capabilities, HT_Caps_Loader::Merge);
    } catch (const HT_Error& error) {
        if (!names_a_place(error))
            __builtin_trap();
    }
    return 0;
}
