/*
 * Each setter passes its own name to host_set, which can throw before the field changes.
 */
#include <heidi/family.h>

#include "host_operation.h"

void HT_Family::set_family_flags(LONG flags) {
    host_set(__func__, m_flags, flags);
}

void HT_Family::set_descriptor(const WCHAR* text) {
    host_set(__func__, m_descriptor, text);
}

void HT_Family::set_info(const WCHAR* text) {
    host_set(__func__, m_info, text);
}
