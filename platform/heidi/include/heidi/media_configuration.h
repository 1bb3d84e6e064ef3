// The media a plot configuration selects: paper source, media size (name, printable area in
// millimetres and the size's flag) and number of copies.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/media_size.h>
#include <heidi/string.h>

class HT_Media_Configuration : public HT_Cloneable<HT_Media_Configuration> {
public:
    HT_Media_Configuration() : HT_Cloneable("HT_Media_Configuration") {}

    const HT_String& get_source_name() const { return m_source_name; }
    const HT_String& get_size_name() const { return m_size_name; }
    const HT_Printable_Area& get_printable_area() const { return m_area; }
    bool get_size_flag() const { return m_size_flag; }
    LONG get_copies() const { return m_copies; }

    void set_source_name(const WCHAR* name) { m_source_name.copy(name); }
    void set_size_name(const WCHAR* name) { m_size_name.copy(name); }
    void set_printable_area(const HT_Printable_Area& area) { m_area = area; }
    void set_size_flag(bool flag) { m_size_flag = flag; }
    void set_copies(LONG copies) { m_copies = copies; }
    // Takes name, printable area and flag of one of the capabilities' sizes.
    void select_size(const HT_Media_Size& size);

private:
    HT_String m_source_name;
    HT_String m_size_name;
    HT_Printable_Area m_area;
    bool m_size_flag = false;
    LONG m_copies = 1;
};
