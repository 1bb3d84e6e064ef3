// The custom items of the plotter capabilities and of a plot configuration: items in the order
// they were added, keyed by name.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/custom_item.h>
#include <heidi/owned_part.h>

class HT_Custom_Item_Set {
public:
    int get_item_count() const { return m_items.count(); }
    // Empty for an index outside the set.
    HT_Smart_Pointer<HT_Custom_Item> get_item(int index) const { return m_items.get(index); }
    // The item with exactly this key; an empty handle when there is none, never an error.
    HT_Smart_Pointer<HT_Custom_Item> find_item(const WCHAR* key) const;
    // Adds an item that shares the data; when one with the key exists, it gets the data as its
    // new value instead.
    HT_Smart_Pointer<HT_Custom_Item> add_item(const WCHAR* key,
                                              HT_Smart_Pointer<HT_Custom_Data> data);

private:
    HT_Owned_List<HT_Custom_Item> m_items;
};

class HT_Custom_Capabilities : public HT_Cloneable<HT_Custom_Capabilities>,
                               public HT_Custom_Item_Set {
public:
    HT_Custom_Capabilities() : HT_Cloneable("HT_Custom_Capabilities") {}
};

class HT_Custom_Configuration : public HT_Cloneable<HT_Custom_Configuration>,
                                public HT_Custom_Item_Set {
public:
    HT_Custom_Configuration() : HT_Cloneable("HT_Custom_Configuration") {}
};
