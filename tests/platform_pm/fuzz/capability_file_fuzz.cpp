// Fuzz target over the capability-file reader: the property-file parser and the caps loader's
// reading of the tree. Any input must end in a usable tree or in the reader's own report; a crash,
// a sanitizer finding, another exception or a report without a line and column is a fault.
// Built with the replay-and-mutate driver beside it, or on its own with clang's libFuzzer
// (clang++ -m32 -fsanitize=fuzzer,address).
#include <heidi/drc_caps_loader.h>
#include <heidi/plotter_capabilities.h>
#include <heidi/pm_error.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const char16_t File[] = u"fuzz.DRC";

bool names_a_place(const HT_Error& error) {
    std::u16string_view detail = error.detail();
    return error.message_id() == PM_Msg_Malformed &&
           detail.starts_with(std::u16string(File) + u": line ") &&
           detail.find(u", column ") != detail.npos;
}

} // namespace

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
