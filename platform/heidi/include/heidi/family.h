// The family record of a plotter definition's meta capabilities.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/string.h>

// Holds a flag word, zero at first, and two texts; the inherited `clone` copies all three through
// the implicit copy constructor.
class HT_Family : public HT_Cloneable<HT_Family> {
public:
    HT_Family() : HT_Cloneable("HT_Family") {}

    LONG get_family_flags() const { return m_flags; }
    // Refers to the record's own member, so it must not outlive the record.
    const HT_String& get_descriptor() const { return m_descriptor; }
    const HT_String& get_info() const { return m_info; }

    void set_family_flags(LONG flags);
    void set_descriptor(const WCHAR* text);
    void set_info(const WCHAR* text);

private:
    LONG m_flags = 0;
    HT_String m_descriptor;
    HT_String m_info;
};
