/*
 * Describes a driver, with copies of the model and family attached to it. Setters can throw by
 * operation name before anything changes, whereas a failing clone reports it by returning null.
 */
#include <heidi/meta_capabilities.h>

#include "host_operation.h"

HT_Meta_Capabilities* HT_Meta_Capabilities::clone() const {
    // The operation name is plain "clone", as __func__ leaves out the class.
    if (host_copy_fails(__func__))
        return nullptr;
    return new HT_Meta_Capabilities(*this);
}

void HT_Meta_Capabilities::set_driver_version(const WCHAR* version) {
    host_set(__func__, m_driver_version, version);
}

void HT_Meta_Capabilities::set_meta_flags(LONG flags) {
    host_set(__func__, m_flags, flags);
}

void HT_Meta_Capabilities::set_driver_path(const WCHAR* path) {
    host_set(__func__, m_driver_path, path);
}

void HT_Meta_Capabilities::set_description(const WCHAR* description) {
    host_set(__func__, m_description, description);
}

void HT_Meta_Capabilities::attach_model(const HT_Model* model) {
    // Comes before the copy, so a failed call leaves the earlier model attached.
    host_setter(__func__);
    m_model.copy_from(model);
}

void HT_Meta_Capabilities::attach_family(const HT_Family* family) {
    host_setter(__func__);
    m_family.copy_from(family);
}
