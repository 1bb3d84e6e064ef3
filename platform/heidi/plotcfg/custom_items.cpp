/*
 * Looks items up by key, and adding under an existing key replaces that item's data instead of
 * making a second item.
 */
#include <heidi/custom_items.h>

HT_Smart_Pointer<HT_Custom_Item> HT_Custom_Item_Set::find_item(const WCHAR* key) const {
    // Wrapped so that the text is compared, not the pointer.
    HT_String wanted(key);
    return m_items.find_if([&](const HT_Custom_Item& item) { return item.get_key() == wanted; });
}

HT_Smart_Pointer<HT_Custom_Item>
HT_Custom_Item_Set::add_item(const WCHAR* key, HT_Smart_Pointer<HT_Custom_Data> data) {
    HT_Smart_Pointer<HT_Custom_Item> item = find_item(key);
    if (item) {
        item->set_data(std::move(data));
        return item;
    }
    return m_items.adopt(new HT_Custom_Item(key, std::move(data)));
}
