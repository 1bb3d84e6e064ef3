// What the plot configuration system shows of a driver: version, path, description, and copies
// of its model and family records.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/family.h>
#include <heidi/model.h>
#include <heidi/owned_part.h>
#include <heidi/string.h>

class HT_Meta_Capabilities : public HT_Cloneable<HT_Meta_Capabilities> {
public:
    HT_Meta_Capabilities() : HT_Cloneable("HT_Meta_Capabilities") {}

    // A deep copy, or null when the host is told to fail the copy.
    HT_Meta_Capabilities* clone() const override;

    const HT_String& get_driver_version() const { return m_driver_version; }
    LONG get_meta_flags() const { return m_flags; }
    const HT_String& get_driver_path() const { return m_driver_path; }
    const HT_String& get_description() const { return m_description; }
    // Empty until attached.
    HT_Smart_Pointer<HT_Model> get_model() const { return m_model.handle(); }
    HT_Smart_Pointer<HT_Family> get_family() const { return m_family.handle(); }

    void set_driver_version(const WCHAR* version);
    void set_meta_flags(LONG flags);
    void set_driver_path(const WCHAR* path);
    void set_description(const WCHAR* description);
    // Keep copies; the caller keeps its records.
    void attach_model(const HT_Model* model);
    void attach_family(const HT_Family* family);

private:
    HT_String m_driver_version;
    LONG m_flags = 0;
    HT_String m_driver_path;
    HT_String m_description;
    HT_Owned_Part<HT_Model> m_model;
    HT_Owned_Part<HT_Family> m_family;
};
