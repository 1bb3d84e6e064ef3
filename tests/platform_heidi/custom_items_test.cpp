/*
 * Checks the keyed lists behind custom capabilities and configurations. A list keeps its items in
 * the order they were added, and an item pairs a key with a handle to a string, long or boolean
 * data object. Lookups hand out the stored item itself, so a change made through one reaches the
 * list, whereas clone copies the items and their data objects too.
 */
#include <heidi/custom_items.h>

#include "census_fixture.h"

#include <memory>

namespace {

using Custom_Items_Test = Census_Test;

HT_Smart_Pointer<HT_Custom_Data> long_data(LONG value) {
    return HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Long_Custom_Data(value));
}

HT_Smart_Pointer<HT_Custom_Data> boolean_data(bool value) {
    return HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Boolean_Custom_Data(value));
}

// A failed cast is recorded and -999 returned in its place, because ASSERT macros cannot be used
// in a function that returns a value.
LONG long_value(const HT_Smart_Pointer<HT_Custom_Item>& item) {
    auto data = HT_Dynamic_Cast<HT_Std_Long_Custom_Data>(item->get_data());
    EXPECT_FALSE(data.is_null());
    return data ? data->get_value() : -999;
}

TEST_F(Custom_Items_Test, MissingKeyGivesAnEmptyHandle) {
    HT_Custom_Configuration items;
    EXPECT_TRUE(items.find_item(u"RASTER_ChangeColor").is_null());
    items.add_item(u"RASTER_ChangeColor", boolean_data(true));
    EXPECT_TRUE(items.find_item(u"RASTER_Draw2Black").is_null());
    EXPECT_TRUE(items.find_item(u"").is_null());
    EXPECT_TRUE(items.find_item(nullptr).is_null());
    // The single item has index 0, so 1 is the first index past the end.
    EXPECT_TRUE(items.get_item(1).is_null());
    EXPECT_TRUE(items.get_item(-1).is_null());
}

TEST_F(Custom_Items_Test, KeysCompareExactly) {
    HT_Custom_Capabilities items;
    items.add_item(u"GammaMode_Speed", long_data(1));
    EXPECT_FALSE(items.find_item(u"GammaMode_Speed").is_null());
    // These differ from the stored key in case, by a trailing space and by a missing last letter.
    for (const WCHAR* near_miss : {u"gammamode_speed", u"GammaMode_Speed ", u"GammaMode_Spee"})
        EXPECT_TRUE(items.find_item(near_miss).is_null());
}

TEST_F(Custom_Items_Test, ItemsEnumerateInTheOrderAdded) {
    HT_Custom_Configuration items;
    const WCHAR* keys[] = {u"Device_ID", u"CartrigeOpt", u"Color4Mode"};
    // The offset of 10 keeps the values apart from the indexes, so returning an index by mistake
    // would be noticed.
    for (LONG i = 0; i < 3; ++i)
        items.add_item(keys[i], long_data(i + 10));
    ASSERT_EQ(items.get_item_count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items.get_item(i)->get_key(), HT_String(keys[i]));
        EXPECT_EQ(long_value(items.get_item(i)), i + 10);
    }
}

TEST_F(Custom_Items_Test, AddingAnExistingKeyReplacesItsValue) {
    HT_Custom_Configuration items;
    items.add_item(u"PaperThick_Speed", long_data(1));
    // Adding returns the item now stored under the key, the same object a lookup finds, and the
    // count stays at 1.
    HT_Smart_Pointer<HT_Custom_Item> again = items.add_item(u"PaperThick_Speed", long_data(3));
    EXPECT_EQ(items.get_item_count(), 1);
    EXPECT_EQ(again.get(), items.find_item(u"PaperThick_Speed").get());
    EXPECT_EQ(long_value(again), 3);
}

TEST_F(Custom_Items_Test, NewDataObjectGivenThroughALookupReplacesTheStoredValue) {
    HT_Custom_Configuration items;
    items.add_item(u"RASTER_Draw2Black", boolean_data(false));
    // The item is changed through the handle and not added again; the next lookup must see the new
    // data object.
    items.find_item(u"RASTER_Draw2Black")->set_data(boolean_data(true));
    auto data = HT_Dynamic_Cast<HT_Std_Boolean_Custom_Data>(
        items.find_item(u"RASTER_Draw2Black")->get_data());
    ASSERT_FALSE(data.is_null());
    EXPECT_TRUE(data->get_value());

    // A value may change kind: the item holds whatever data object it was given last.
    items.find_item(u"RASTER_Draw2Black")->set_data(long_data(-1));
    EXPECT_EQ(items.find_item(u"RASTER_Draw2Black")->get_data()->kind(), HT_Custom_Data::Long_Data);
}

TEST_F(Custom_Items_Test, CloneCopiesItemsAndTheirValues) {
    HT_Custom_Configuration original;
    original.add_item(u"RASTER_RGB_Swap1_IndexColor", long_data(0xFF));
    original.add_item(u"Comment",
                      HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_String_Custom_Data(u"texte")));
    std::unique_ptr<HT_Custom_Configuration> copy(original.clone());
    // The items are indexed below, and a missing one would come back as an empty handle, so a
    // wrong count ends the test here.
    ASSERT_EQ(copy->get_item_count(), 2);
    EXPECT_NE(copy->get_item(0).get(), original.get_item(0).get());
    EXPECT_NE(copy->get_item(0)->get_data().get(), original.get_item(0)->get_data().get());

    // Different addresses show separate objects; writing through the copy then shows that the
    // values are separate too, as the original keeps 0xFF.
    HT_Dynamic_Cast<HT_Std_Long_Custom_Data>(copy->get_item(0)->get_data())->set_value(1);
    EXPECT_EQ(long_value(original.get_item(0)), 0xFF);
    auto text = HT_Dynamic_Cast<HT_Std_String_Custom_Data>(copy->get_item(1)->get_data());
    ASSERT_FALSE(text.is_null());
    EXPECT_EQ(text->get_value(), HT_String(u"texte"));
}

TEST_F(Custom_Items_Test, DataObjectsKeepTheirKindThroughClone) {
    HT_Std_String_Custom_Data text(u"a");
    HT_Std_Long_Custom_Data number(-7);
    HT_Std_Boolean_Custom_Data flag(true);
    const HT_Custom_Data* all[] = {&text, &number, &flag};
    const HT_Custom_Data::Kind kinds[] = {HT_Custom_Data::String_Data, HT_Custom_Data::Long_Data,
                                          HT_Custom_Data::Boolean_Data};
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<HT_Custom_Data> copy(all[i]->clone());
        EXPECT_EQ(copy->kind(), kinds[i]);
        // On a dereferenced polymorphic object typeid gives the actual class, so a clone of the
        // right kind but another class would still fail.
        EXPECT_EQ(typeid(*copy), typeid(*all[i]));
    }
}

TEST_F(Custom_Items_Test, ItemWithoutValueHasEmptyData) {
    HT_Custom_Capabilities items;
    // A key may be stored without a value. The lookup then returns an item whose data handle is
    // empty, unlike a missing key, where the item handle itself is empty.
    items.add_item(u"RASTER_RGB_Back_Color", HT_Smart_Pointer<HT_Custom_Data>());
    HT_Smart_Pointer<HT_Custom_Item> item = items.find_item(u"RASTER_RGB_Back_Color");
    ASSERT_FALSE(item.is_null());
    EXPECT_TRUE(item->get_data().is_null());
    std::unique_ptr<HT_Custom_Capabilities> copy(items.clone());
    // Cloning must carry the empty data handle over, as there is no data object to clone.
    EXPECT_TRUE(copy->get_item(0)->get_data().is_null());
}

} // namespace
