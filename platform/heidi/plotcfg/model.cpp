/*
 * Stores the values that describe a plotter model by handing each value, with the field it belongs
 * to, to a shared host helper. The setters do not depend on one another, so they need no call
 * order, and none of them checks its argument here. Each passes `__func__`, which is the bare
 * method name without the class, so renaming a setter also changes the name the helper receives.
 */
#include <heidi/model.h>

#include "host_operation.h"

void HT_Model::set_model_flags(LONG flags) {
    host_set(__func__, m_model_flags, flags);
}

void HT_Model::set_driver_flags(LONG flags) {
    host_set(__func__, m_driver_flags, flags);
}

void HT_Model::set_manufacturer(const WCHAR* text) {
    host_set(__func__, m_manufacturer, text);
}

void HT_Model::set_model_name(const WCHAR* text) {
    host_set(__func__, m_model_name, text);
}

void HT_Model::set_driver_name(const WCHAR* text) {
    host_set(__func__, m_driver_name, text);
}

void HT_Model::set_port_name(const WCHAR* text) {
    host_set(__func__, m_port_name, text);
}

void HT_Model::set_location(const WCHAR* text) {
    host_set(__func__, m_location, text);
}

void HT_Model::set_comment(const WCHAR* text) {
    host_set(__func__, m_comment, text);
}

void HT_Model::set_operating_system(const WCHAR* text) {
    host_set(__func__, m_operating_system, text);
}

void HT_Model::set_driver_locale(const WCHAR* text) {
    host_set(__func__, m_driver_locale, text);
}

void HT_Model::set_output_flags(LONG flags) {
    host_set(__func__, m_output_flags, flags);
}

void HT_Model::set_device_flags(LONG flags) {
    host_set(__func__, m_device_flags, flags);
}

// Appends rather than replaces: the same kind added twice leaves two entries, in call order.
// host_setter runs before the list changes.
void HT_Model::add_capability(LONG kind, LONG value) {
    host_setter(__func__);
    m_capabilities.emplace_back(kind, value);
}

void HT_Model::set_descriptor(const WCHAR* text) {
    host_set(__func__, m_descriptor, text);
}

void HT_Model::set_info(const WCHAR* text) {
    host_set(__func__, m_info, text);
}
