/*
 * Keeps one language string for the process, taken from the environment on first use, else French,
 * and replaceable by the host.
 */
#include <heidi/hcreg.h>

#include <cstdlib>
#include <string>

namespace {

std::u16string initial_language() {
    const char* value = std::getenv("HEIDI_LANGUAGE");
    std::u16string language = u"fr-FR";
    if (value && *value) {
        // A language tag is plain ASCII, so a byte-wise widening is exact.
        language.clear();
        for (const char* c = value; *c; ++c)
            language.push_back(static_cast<unsigned char>(*c));
    }
    return language;
}

std::u16string& language_setting() {
    static std::u16string language = initial_language();
    return language;
}

} // namespace

// The pointer leads into the shared string, so it holds only until the next Host_Set_Language.
const WCHAR* GetLanguage() {
    return language_setting().c_str();
}

void Host_Set_Language(const WCHAR* language) {
    language_setting() = language ? language : u"";
}
