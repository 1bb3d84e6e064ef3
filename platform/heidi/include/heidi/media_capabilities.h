// What media a plotter offers: paper sources, media sizes and the size-name list with its
// default element. Lookups by name ignore case.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/media_size.h>
#include <heidi/owned_part.h>

#include <vector>

class HT_Media_Capabilities : public HT_Cloneable<HT_Media_Capabilities> {
public:
    HT_Media_Capabilities() : HT_Cloneable("HT_Media_Capabilities") {}

    // Paper sources, by name.
    int get_source_count() const { return static_cast<int>(m_sources.size()); }
    // Empty text for an index outside the list.
    HT_String get_source(int index) const;
    void add_source(const WCHAR* name);

    // Media sizes. add_size keeps a copy; the caller keeps its own object.
    int get_size_count() const { return m_sizes.count(); }
    HT_Smart_Pointer<HT_Media_Size> get_size(int index) const { return m_sizes.get(index); }
    HT_Smart_Pointer<HT_Media_Size> find_size(const WCHAR* name) const;
    HT_Smart_Pointer<HT_Media_Size> add_size(const HT_Media_Size& size);

    // The size-name list. find_name answers only an element of that name (empty handle when
    // none); get_default_name the default element (empty when the list has none).
    int get_name_count() const { return m_names.count(); }
    HT_Smart_Pointer<HT_Media_Name> get_name(int index) const { return m_names.get(index); }
    HT_Smart_Pointer<HT_Media_Name> find_name(const WCHAR* name) const;
    HT_Smart_Pointer<HT_Media_Name> add_name(const HT_Media_Name& name);
    HT_Smart_Pointer<HT_Media_Name> get_default_name() const { return m_names.get(m_default); }
    int get_default_name_index() const { return m_default; }
    // An index outside the list leaves the list without a default.
    void set_default_name_index(int index) { m_default = index; }

private:
    std::vector<HT_String> m_sources;
    HT_Owned_List<HT_Media_Size> m_sizes;
    HT_Owned_List<HT_Media_Name> m_names;
    int m_default = -1;
};
