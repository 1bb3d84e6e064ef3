// The resolution / colour / memory combinations a plotter offers, and its resolutions.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/owned_part.h>
#include <heidi/res_color_mem_entry.h>

class HT_Res_Color_Mem_Capabilities : public HT_Cloneable<HT_Res_Color_Mem_Capabilities> {
public:
    HT_Res_Color_Mem_Capabilities() : HT_Cloneable("HT_Res_Color_Mem_Capabilities") {}

    // Entries and resolutions keep copies of what they are given. Getters answer an empty
    // handle for an index outside the list.
    int get_entry_count() const { return m_entries.count(); }
    HT_Smart_Pointer<HT_Res_Color_Mem_Entry> get_entry(int index) const {
        return m_entries.get(index);
    }
    HT_Smart_Pointer<HT_Res_Color_Mem_Entry> add_entry(const HT_Res_Color_Mem_Entry& entry) {
        return m_entries.add_copy(entry);
    }

    int get_resolution_count() const { return m_resolutions.count(); }
    HT_Smart_Pointer<HT_Resolution> get_resolution(int index) const {
        return m_resolutions.get(index);
    }
    HT_Smart_Pointer<HT_Resolution> add_resolution(const HT_Resolution& resolution) {
        return m_resolutions.add_copy(resolution);
    }

private:
    HT_Owned_List<HT_Res_Color_Mem_Entry> m_entries;
    HT_Owned_List<HT_Resolution> m_resolutions;
};
