// Media sizes as the plotter capabilities list them: a named size with its printable area, and
// the elements of the size-name list.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/string.h>

// In millimetres, unless the size-name element says otherwise.
struct HT_Printable_Area {
    float min_x = 0.0f;
    float max_x = 0.0f;
    float min_y = 0.0f;
    float max_y = 0.0f;

    friend bool operator==(const HT_Printable_Area&, const HT_Printable_Area&) = default;
};

class HT_Media_Size : public HT_Cloneable<HT_Media_Size> {
public:
    HT_Media_Size() : HT_Cloneable("HT_Media_Size") {}

    const HT_String& get_name() const { return m_name; }
    const HT_Printable_Area& get_printable_area() const { return m_area; }
    // A flag the host keeps with every size and hands on with the configured one.
    bool get_size_flag() const { return m_size_flag; }

    void set_name(const WCHAR* name) { m_name.copy(name); }
    void set_printable_area(const HT_Printable_Area& area) { m_area = area; }
    void set_size_flag(bool flag) { m_size_flag = flag; }

private:
    HT_String m_name;
    HT_Printable_Area m_area;
    bool m_size_flag = false;
};

// An element of the size-name list. Its boolean property tells that the printable area of the
// size is in millimetres and scales with the device resolution.
class HT_Media_Name : public HT_Cloneable<HT_Media_Name> {
public:
    HT_Media_Name() : HT_Cloneable("HT_Media_Name") {}

    const HT_String& get_name() const { return m_name; }
    bool get_property() const { return m_property; }

    void set_name(const WCHAR* name) { m_name.copy(name); }
    void set_property(bool property) { m_property = property; }

private:
    HT_String m_name;
    bool m_property = false;
};
