// The model record of a plotter definition's meta capabilities. Flags and capability pairs are
// the host's to interpret; it keeps the pairs in the order they were added.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/string.h>

#include <utility>
#include <vector>

// Holds one plotter model's descriptive texts, flag words and capability pairs as plain values,
// filled through the setters and read back through the getters. No copy operations are declared,
// so the language copies the record member by member, and a new member that is a raw pointer would
// be shared between copies. HT_Meta_Capabilities::attach_model keeps a copy, so fill the record
// before attaching it: later changes to the caller's record do not reach the attached one.
class HT_Model : public HT_Cloneable<HT_Model> {
public:
    using Capability = std::pair<LONG, LONG>;

    HT_Model() : HT_Cloneable("HT_Model") {}

    // The flag getters return by value, while the text getters below return references into this
    // record, which must not outlive it.
    LONG get_model_flags() const { return m_model_flags; }
    LONG get_driver_flags() const { return m_driver_flags; }
    const HT_String& get_manufacturer() const { return m_manufacturer; }
    const HT_String& get_model_name() const { return m_model_name; }
    const HT_String& get_driver_name() const { return m_driver_name; }
    const HT_String& get_port_name() const { return m_port_name; }
    const HT_String& get_location() const { return m_location; }
    const HT_String& get_comment() const { return m_comment; }
    const HT_String& get_operating_system() const { return m_operating_system; }
    const HT_String& get_driver_locale() const { return m_driver_locale; }
    LONG get_output_flags() const { return m_output_flags; }
    LONG get_device_flags() const { return m_device_flags; }
    // Refers to the live list, not a snapshot: adding a capability while iterating over it can
    // invalidate the iterators.
    const std::vector<Capability>& get_capabilities() const { return m_capabilities; }
    const HT_String& get_descriptor() const { return m_descriptor; }
    const HT_String& get_info() const { return m_info; }

    void set_model_flags(LONG flags);
    void set_driver_flags(LONG flags);
    void set_manufacturer(const WCHAR* text);
    void set_model_name(const WCHAR* text);
    void set_driver_name(const WCHAR* text);
    void set_port_name(const WCHAR* text);
    void set_location(const WCHAR* text);
    void set_comment(const WCHAR* text);
    // "platform,major,minor" of the system the driver runs on.
    void set_operating_system(const WCHAR* text);
    // The driver module's translation list, as text.
    void set_driver_locale(const WCHAR* text);
    void set_output_flags(LONG flags);
    void set_device_flags(LONG flags);
    // The class has no call that removes or looks up a single pair; readers walk the whole list
    // from get_capabilities().
    void add_capability(LONG kind, LONG value);
    void set_descriptor(const WCHAR* text);
    void set_info(const WCHAR* text);

private:
    // Zero until set, so a reader cannot tell a flag word never set from one set to 0.
    LONG m_model_flags = 0;
    LONG m_driver_flags = 0;
    HT_String m_manufacturer;
    HT_String m_model_name;
    HT_String m_driver_name;
    HT_String m_port_name;
    HT_String m_location;
    HT_String m_comment;
    HT_String m_operating_system;
    HT_String m_driver_locale;
    LONG m_output_flags = 0;
    LONG m_device_flags = 0;
    std::vector<Capability> m_capabilities;
    HT_String m_descriptor;
    HT_String m_info;
};
