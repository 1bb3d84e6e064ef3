/*
 * Reads a custom item's data as a LONG or a bool. The bool reading goes through the LONG one by
 * key, which goes through the one for a found item, so a single set of type tests decides for
 * both.
 */
#include "custom_values.h"

std::optional<LONG> custom_long(const HT_Custom_Configuration* items, const WCHAR* key) {
    if (!items)
        return std::nullopt;
    return custom_item_long(items->find_item(key));
}

std::optional<LONG> custom_item_long(const HT_Smart_Pointer<HT_Custom_Item>& item) {
    if (!item)
        return std::nullopt;
    const HT_Smart_Pointer<HT_Custom_Data> data = item->get_data();
    // A dynamic_cast of a null pointer gives null, so an item without data passes both tests and
    // ends as absent.
    if (const auto* number = dynamic_cast<const HT_Std_Long_Custom_Data*>(data.get()))
        return number->get_value();
    if (const auto* flag = dynamic_cast<const HT_Std_Boolean_Custom_Data*>(data.get()))
        return flag->get_value() ? 1 : 0;
    return std::nullopt;
}

std::optional<bool> custom_bool(const HT_Custom_Configuration* items, const WCHAR* key) {
    const std::optional<LONG> value = custom_long(items, key);
    if (!value)
        return std::nullopt;
    return *value != 0;
}
