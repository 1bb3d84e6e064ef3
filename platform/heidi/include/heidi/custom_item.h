// A named custom item of a plot configuration or of the plotter capabilities (where its value is
// the default). Keys are compared exactly.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/custom_data.h>
#include <heidi/smart_pointer.h>
#include <heidi/string.h>

class HT_Custom_Item : public HT_Cloneable<HT_Custom_Item> {
public:
    HT_Custom_Item(const WCHAR* key, HT_Smart_Pointer<HT_Custom_Data> data);
    // A copy gets its own copy of the value.
    HT_Custom_Item(const HT_Custom_Item& other);
    HT_Custom_Item& operator=(const HT_Custom_Item& other);

    const HT_String& get_key() const { return m_key; }
    // Empty when the item holds no value.
    HT_Smart_Pointer<HT_Custom_Data> get_data() const { return m_data; }
    // Replaces the value with the given data object, which the item now shares.
    void set_data(HT_Smart_Pointer<HT_Custom_Data> data);

private:
    HT_String m_key;
    HT_Smart_Pointer<HT_Custom_Data> m_data;
};
