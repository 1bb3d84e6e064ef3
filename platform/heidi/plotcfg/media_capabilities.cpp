/*
 * Keeps the sources, sizes and names of media. Sources are read by index, sizes and names are
 * found by name, and the add methods make no check for duplicates here.
 */
#include <heidi/media_capabilities.h>

namespace {

bool same_name(const HT_String& a, const WCHAR* b) {
    // Ignores case, so "a4" finds "A4"; a null name is compared as an empty one.
    return lstrcmpiW(a, b ? b : u"") == 0;
}

} // namespace

HT_String HT_Media_Capabilities::get_source(int index) const {
    // An index outside 0 to count - 1 gives an empty string, and the cast below never sees a
    // negative value.
    if (index < 0 || index >= get_source_count())
        return HT_String();
    return m_sources[static_cast<std::size_t>(index)];
}

void HT_Media_Capabilities::add_source(const WCHAR* name) {
    m_sources.emplace_back(name);
}

HT_Smart_Pointer<HT_Media_Size> HT_Media_Capabilities::find_size(const WCHAR* name) const {
    return m_sizes.find_if(
        [&](const HT_Media_Size& size) { return same_name(size.get_name(), name); });
}

HT_Smart_Pointer<HT_Media_Size> HT_Media_Capabilities::add_size(const HT_Media_Size& size) {
    return m_sizes.add_copy(size);
}

HT_Smart_Pointer<HT_Media_Name> HT_Media_Capabilities::find_name(const WCHAR* name) const {
    return m_names.find_if(
        [&](const HT_Media_Name& element) { return same_name(element.get_name(), name); });
}

HT_Smart_Pointer<HT_Media_Name> HT_Media_Capabilities::add_name(const HT_Media_Name& name) {
    return m_names.add_copy(name);
}
