/*
 * Pairs a key with its data. Copying an item clones the data, so a change through the copy leaves
 * the source alone, while the constructor and set_data keep the very object handed in.
 */
#include <heidi/custom_item.h>

#include "host_operation.h"

namespace {

HT_Smart_Pointer<HT_Custom_Data> copy_of(const HT_Smart_Pointer<HT_Custom_Data>& data) {
    // An item without data copies to one without data.
    return data ? HT_Smart_Pointer<HT_Custom_Data>(data->clone())
                : HT_Smart_Pointer<HT_Custom_Data>();
}

} // namespace

HT_Custom_Item::HT_Custom_Item(const WCHAR* key, HT_Smart_Pointer<HT_Custom_Data> data)
    : HT_Cloneable("HT_Custom_Item"), m_key(key), m_data(std::move(data)) {}

HT_Custom_Item::HT_Custom_Item(const HT_Custom_Item& other)
    : HT_Cloneable(other), m_key(other.m_key), m_data(copy_of(other.m_data)) {}

HT_Custom_Item& HT_Custom_Item::operator=(const HT_Custom_Item& other) {
    if (this != &other) {
        m_key = other.m_key;
        m_data = copy_of(other.m_data);
    }
    return *this;
}

void HT_Custom_Item::set_data(HT_Smart_Pointer<HT_Custom_Data> data) {
    // Throws before the change, so a failed call keeps the old data.
    host_setter(__func__);
    m_data = std::move(data);
}
